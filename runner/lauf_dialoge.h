// The machine's message boxes and input prompt, for a run without a window:
// OUT values go to standard output, the machine's own messages to standard
// error, INM reads the --eingabe values and then standard input.
#pragma once

#include "lauf_ohne_fenster.h"

#include <QStringList>
#include <cstdio>

class tausgabe;

class tlauf_dialoge : public tdialoge_ohne_fenster {
  public:
    tlauf_dialoge(tausgabe& aus, QStringList eingaben, std::FILE* standard_eingabe);

    QString eingabe(const QString& titel, const QString& aufforderung,
                    const QString& vorgabe) override;

  protected:
    void ausgabe(const QString& wert) override;
    void hinweis(const QString& text) override;

  private:
    tausgabe& aus_;
    QStringList eingaben_;
    qsizetype naechste_ = 0;
    std::FILE* standard_eingabe_;
    bool eingabe_terminal_;
};
