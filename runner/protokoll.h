// --protokoll: the run's step log as the window's log would save it.
#pragma once

#include "lauf_ohne_fenster.h"

// Before the run: the journal the rows are read from.
void protokoll_vorbereiten(tlauf_ohne_fenster& m);
// After it; raises tfehler when the file cannot be written.
void protokoll_schreiben(tlauf_ohne_fenster& m, const QString& pfad);
