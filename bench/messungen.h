// The two figures the benchmark prints.
#pragma once

#include <QString>

// Steps per second of schritt on the in-memory controls, beside an
// interpreter of the same loop that decodes its lines beforehand; prints
// both figures and their ratio.
void kern_messen(int laeufe);

// Wall time of whole kalkulon-lauf processes; prints its figures.
void lauf_messen(const QString& programm, int laeufe);

// Wall time of kalkulon-lauf --aufgabe grading a class; prints it.
void aufgaben_messen(const QString& programm, int laeufe);

// kalkulon-lauf against the pre-decoded loop on the ten-line loop: time and
// instructions per step, and the cost of the step journal in the core.
void laeufer_messen(const QString& lauf, int laeufe);

// The pre-decoded loop alone for so many steps, for callgrind to count.
void vorzerlegt_allein(qint64 schritte);
