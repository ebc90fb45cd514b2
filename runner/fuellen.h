// kalkulon-lauf --aufgabe-fuellen: an exercise's expected outputs and
// accumulator computed by running the sample solution on each test's
// inputs, written into the exercise beside what the teacher wrote.
#pragma once

#include <QString>

class tausgabe;

// The exit status: 0 when the exercise was written (or had nothing to add),
// 5 when an expectation already written differs from the sample solution's
// result, 1 when the sample solution fails a test's run, 2 for a file that
// cannot be read or written or a faulty exercise. Only 0 writes the file.
// "Ausgabe:" goes into every test without one, "Akku:" only into those whose
// run writes nothing, or with mit_akku into every test, but never where the
// teacher wrote "Akku: beliebig".
int aufgabe_fuellen(const QString& aufgabe, const QString& muster, bool mit_akku, tausgabe& aus);
