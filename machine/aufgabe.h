// Exercises: a task text and tests that a program must pass, written by a
// teacher as "Schlüssel: Wert" lines in a NAME.aufgabe file.
#pragma once

#include "werkzeug.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

struct taufgabentest {
    QString name;
    std::vector<qint32> eingaben;
    // Empty optional: the outputs are not checked.
    std::optional<std::vector<qint32>> ausgaben;
    std::optional<qint32> akku;
    // "Akku: beliebig": the accumulator does not matter, and filling in
    // from a sample solution leaves it so.
    bool akku_beliebig = false;
    // Cell number and the content expected at END, in the file's order.
    std::vector<std::pair<qint32, qint32>> zellen;
    qint64 schritte = 0;
    // "Höchstens Schritte": a solution that needs more fails all the same.
    std::optional<qint64> hoechstens_schritte;
    // "Test (verdeckt)": the pupil sees the verdict only, the teacher all.
    bool verdeckt = false;
    // The file's lines, from 1: the test's "Test:" line and its last key
    // line, where a filled-in expectation goes.
    qsizetype kopfzeile = 0;
    qsizetype letzte_zeile = 0;
};

struct taufgabe {
    static constexpr qint64 vorgabe_schritte = 1'000'000;

    QString titel;
    QStringList beschreibung;
    std::vector<taufgabentest> tests;
    // "Schreibtischtest: ja": the exercise is a desk check, switched on
    // with it.
    bool schreibtischtest = false;
};

// A fault of the file's content, "AUFGABE:ZEILE: TEXT", as compilers write
// it, so that editors jump there.
class taufgabenfehler : public tfehler {
  public:
    using tfehler::tfehler;
};

// Raises taufgabenfehler "AUFGABE:ZEILE: TEXT" for the first fault; name is what
// stands for AUFGABE. UTF-8 with or without a byte-order mark.
taufgabe aufgabe_zerlegen(QByteArrayView bytes, const QString& name);

// Raises tfehler "Datei %s kann nicht geöffnet werden. %s" or the faults of
// aufgabe_zerlegen, naming the file as given.
taufgabe aufgabe_lesen(const QString& pfad);
