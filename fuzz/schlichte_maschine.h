// The machine once more, written as plainly as its rules read: every step
// cuts and converts its line afresh from the list as it stands. The fuzzer
// holds the real machine, which keeps what it took apart, to this one.
#pragma once

#include "uklassen.h"

#include <QStringList>
#include <optional>
#include <vector>

struct tschlichte_maschine {
    qint32 akku = 0;
    qint32 zaehler = 0;
    bool ende = false;
    std::vector<tspeicherstelle> daten;
    QString befehlszeile;
    int auswahl = -1;
    // What one step showed, asked and raised.
    QStringList meldungen;
    QStringList eingaben;
    QString fehler;
};

// One step on the program; antwort is what the prompt returns, none for a
// cancelled one.
void schlichter_schritt(tschlichte_maschine& m, const QStringList& programm,
                        const std::optional<QString>& antwort);
