// Why a run stopped, in the words the window shows and the screen reader
// speaks: one place for both, so they never drift apart.
#pragma once

#include <QString>

// „Angehalten vor Haltepunkt in Zeile 09, die als Nächste läuft – Run! läuft
// weiter“
QString haltepunkt_meldung(int adresse);
// A line's address as the program list shows it: two digits at least.
QString zeilennummer(int adresse);
