// The command line of kalkulon-lauf.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class tausgabe;

struct tlaufoptionen {
    QStringList eingaben;
    qint64 hoechste_schritte = 1'000'000;
    bool zustand = false;
    bool spur = false;
    // Where the run's step log goes; empty for none.
    QString protokoll;
    QString datei;
    // Check the files instead of running one.
    bool pruefen = false;
    QStringList dateien;
    // Test the files against this exercise instead; csv: the class table.
    QString aufgabe;
    QString csv;
    // With aufgabe: what a pupil may see of hidden tests.
    bool schueler = false;
    // Fill in this exercise's expectations from the sample solution datei.
    QString fuellen;
    // With fuellen: "Akku:" into every test, outputs or not.
    bool mit_akku = false;
    // Write this exercise's copy for pupils instead.
    QString schuelerkopie;
};

struct toptionen_ergebnis {
    // Empty when there is nothing to run: help, version or bad usage, each
    // already written, and status is the exit status to end with.
    std::optional<tlaufoptionen> optionen;
    int status = 0;
};

toptionen_ergebnis optionen_lesen(const QStringList& argumente, tausgabe& aus);
