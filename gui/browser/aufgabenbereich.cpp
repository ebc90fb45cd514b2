// The results window on the page: on a canvas of its own (leinwandbereich.h).
#include "aufgabenfenster.h"
#include "aufgabenplatz.h"
#include "leinwandbereich.h"

void aufgabenfenster_einrichten(taufgabenfenster& fenster) {
    auf_eigene_leinwand(fenster, QStringLiteral("aufgabenleinwand"), "kalkulonAufgabenfenster");
}
