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
};

// A test in pieces, so that a window stays responsive during a long one.
class ttestlauf {
  public:
    ttestlauf(const QStringList& programm, const taufgabentest& test);
    ~ttestlauf();
    ttestlauf(const ttestlauf&) = delete;
    ttestlauf& operator=(const ttestlauf&) = delete;

    // At most hoechstens further steps; the result once the run has ended.
    std::optional<ttestergebnis> weiter(qint64 hoechstens);

  private:
    ttestergebnis bewerten() const;

    class tantworten;
    const taufgabentest& test_;
    std::unique_ptr<tantworten> dialoge_;
    std::unique_ptr<tlauf_ohne_fenster> lauf_;
};

ttestergebnis test_ausfuehren(const QStringList& programm, const taufgabentest& test);
