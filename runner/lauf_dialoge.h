// The machine's message boxes and input prompt, for a run without a window:
// OUT values go to standard output, the machine's own messages to standard
// error, INM reads the --eingabe values and then standard input.
#pragma once

#include "werkzeug.h"

#include <QStringList>
#include <cstdio>

class tausgabe;

// Raised from the prompt when no value is left; ends the run.
struct teingaben_erschoepft {};

class tlauf_dialoge : public tdialoge {
  public:
    tlauf_dialoge(tausgabe& aus, QStringList eingaben, std::FILE* standard_eingabe);

    void meldung(const QString& text) override;
    QString eingabe(const QString& titel, const QString& aufforderung,
                    const QString& vorgabe) override;

    // Set by the message about a line without a valid operand; the window
    // would repeat that line for ever, so the run ends.
    bool speicherstelle_fehlt = false;

  private:
    tausgabe& aus_;
    QStringList eingaben_;
    qsizetype naechste_ = 0;
    std::FILE* standard_eingabe_;
    bool eingabe_terminal_;
};
