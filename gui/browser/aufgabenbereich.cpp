// The results window on the page: on a canvas of its own (leinwandbereich.h).
#include "aufgabenfenster.h"
#include "aufgabenplatz.h"
#include "leinwandbereich.h"

void aufgabenfenster_einrichten(taufgabenfenster& fenster) {
    // The main window's canvas is its own size: it has nowhere to go.
    fenster.hauptfenster_bleibt();
    auf_eigene_leinwand(fenster, QStringLiteral("aufgabenleinwand"), "kalkulonAufgabenfenster");
}
