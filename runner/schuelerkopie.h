// kalkulon-lauf --aufgabe-fuer-schueler: the copy of an exercise that pupils
// get, without its hidden tests, so that the file they hold tells none of
// their inputs and expectations.
#pragma once

#include <QString>

class tausgabe;

// The copy on standard output, byte for byte the exercise without the lines
// of its hidden tests. The exit status: 0 written, 2 for a file that cannot
// be read, a faulty exercise or one whose tests are all hidden.
int schuelerkopie_schreiben(const QString& aufgabe, tausgabe& aus);
