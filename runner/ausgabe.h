// Standard output and standard error for a run that may print millions of
// lines: each stream collects its bytes and writes them in large pieces.
#pragma once

#include "konsole.h"

#include <QByteArrayView>
#include <QStringView>
#include <cstdio>
#include <string>

class tausgabe {
  public:
    tausgabe();
    ~tausgabe();
    tausgabe(const tausgabe&) = delete;
    tausgabe& operator=(const tausgabe&) = delete;

    // One line each, "\n" appended, UTF-8.
    void zeile(QStringView text);
    // With the program's name in front, as a message for the user.
    void meldung(QStringView text);
    void roh(QByteArrayView bytes);
    void roh_fehler(QByteArrayView bytes);

    // Everything collected so far reaches the streams.
    void leeren();

  private:
    struct tkanal {
        std::FILE* datei;
        bool terminal;
        std::string puffer;
    };
    void schreiben(tkanal& kanal, tkanal& anderer, QByteArrayView bytes);
    void schreiben(tkanal& kanal, tkanal& anderer, QStringView text);
    void fertig(tkanal& kanal);
    static void ausschuetten(tkanal& kanal);

    tkanal aus_;
    tkanal fehler_;
};
