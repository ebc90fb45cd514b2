// The results window on the page: on a canvas of its own (leinwandbereich.h).
#include "aufgabenfenster.h"
#include "aufgabenplatz.h"
#include "leinwandbereich.h"

#include <emscripten.h>

namespace {

// The canvases move with it, and Qt's screens follow once this has
// returned.
EM_JS(void, bereich_melden, (int breite, int hoehe), {
    if (typeof kalkulonAufgabenfenster != "function")
        return;
    const leinwaende = kalkulonAufgabenfenster(breite, hoehe);
    setTimeout(function() {
        for (const leinwand of leinwaende)
            Module.qtResizeContainerElement(leinwand);
    });
});

} // namespace

void aufgabenfenster_einrichten(taufgabenfenster& fenster) {
    auf_eigene_leinwand(fenster, QStringLiteral("aufgabenleinwand"), bereich_melden);
}
