// The yardstick for the machine core: the same machine as an interpreter
// that takes every line apart once before the run and then only switches
// over the decoded lines. It follows the same rules for the data memory
// (linear search, first cell of a number) and stops at END.
#pragma once

#include <QStringList>

struct tvorzerlegt_ergebnis {
    qint64 schritte;
    qint32 akku;
    qint32 zelle_10;
};

// Runs the program to its END, with eingabe as the answer of every INM, or
// for hoechstens steps when that is not negative.
tvorzerlegt_ergebnis vorzerlegt_laufen(const QStringList& programm, qint32 eingabe,
                                       qint64 hoechstens = -1);
