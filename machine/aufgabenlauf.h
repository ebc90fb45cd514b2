// One test of an exercise: the program run from a fresh machine with the
// test's inputs, its outputs and final state compared with the expected.
#pragma once

#include "aufgabe.h"
#include "lauf_ohne_fenster.h"

#include <memory>
#include <optional>

struct ttestergebnis {
    bool bestanden = false;
    // Why it failed: the first difference, in German.
    QString grund;
    // Steps taken, END included.
    qint64 schritte = 0;
    // Whether the run reached END, and what it left, for filling in an
    // exercise's expectations.
    bool end = false;
    qint32 akku = 0;
    std::vector<qint32> ausgaben;
};

// A test in pieces, so that a window stays responsive during a long one.
class ttestlauf {
  public:
    // alle_ausgaben: every OUT value is kept, not only as many as the test
    // expects.
    ttestlauf(const QStringList& programm, const taufgabentest& test, bool alle_ausgaben = false);
    ~ttestlauf();
    ttestlauf(const ttestlauf&) = delete;
    ttestlauf& operator=(const ttestlauf&) = delete;

    // At most hoechstens further steps; the result once the run has ended.
    std::optional<ttestergebnis> weiter(qint64 hoechstens);

  private:
    ttestergebnis bewerten() const;

    class tantworten;
    ttestergebnis ergebnis() const;

    const taufgabentest& test_;
    QStringList programm_;
    std::unique_ptr<tantworten> dialoge_;
    std::unique_ptr<tlauf_ohne_fenster> lauf_;
};

ttestergebnis test_ausfuehren(const QStringList& programm, const taufgabentest& test,
                              bool alle_ausgaben = false);

// The first line (from 0) that holds a control character, as a picture or
// a document handed in as .txt does; -1 for text.
int steuerzeichen_zeile(const QStringList& programm);

// A reason for a machine error at zaehler: the program check's finding that
// explains it first, in its words, then the machine's message; the
// message alone where the check has nothing to say.
QString grund_mit_befund(const QStringList& programm, qint32 zaehler, const QString& meldung);
