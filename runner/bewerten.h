// kalkulon-lauf --aufgabe: every submitted program against the tests of an
// exercise, one line per submission and one per failed test, and the class
// table for a spreadsheet.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class tausgabe;
struct taufgabe;

// The exit status: 0 when every submission passes every test, 5 when any
// fails or cannot be read, 2 for an exercise that cannot be read or is
// faulty and for a table that cannot be written.
struct tbewertung {
    QString aufgabe;
    // The class table, when not empty.
    QString csv;
    // Output for a pupil: a hidden test's name and verdict, nothing else.
    bool schueler = false;
    // A last line with how many of the files were graded, for a folder, a
    // pattern or more than one file.
    bool zaehlen = false;
};

int abgaben_bewerten(const tbewertung& bewertung, const QStringList& dateien, tausgabe& aus);

// Runs what reads an exercise (and its companions); a faulty or unreadable
// one is reported as the runner reports every file. False then.
bool aufgabe_einlesen(tausgabe& aus, const std::function<void()>& lesen);

// The exercise file's bytes as they are, for writing it anew, and what they
// say; raises what aufgabe_lesen raises.
QByteArray aufgabe_bytes_lesen(const QString& pfad, taufgabe& aufgabe);
