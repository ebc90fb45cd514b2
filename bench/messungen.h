// The two figures the benchmark prints.
#pragma once

#include <QString>

// Steps per second of schritt on the in-memory controls; prints its figures.
void kern_messen(int laeufe);

// Wall time of whole kalkulon-lauf processes; prints its figures.
void lauf_messen(const QString& programm, int laeufe);
