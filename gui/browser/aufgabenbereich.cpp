// The results window on the page: on a canvas of its own (leinwandbereich.h).
#include "aufgabenfenster.h"
#include "aufgabenplatz.h"
#include "leinwandbereich.h"
#include "vorlesen_seite.h"

#include <algorithm>
#include <emscripten.h>

namespace {

// The page's room for the window, in CSS pixels: beside the main window,
// and the page's whole width below it.
EM_JS(int, platz_daneben, (), { return kalkulonAufgabenplatz()[0]; });
EM_JS(int, platz_darunter, (), { return kalkulonAufgabenplatz()[1]; });

// Beside the main window where the page has room for the window at its
// smallest, as wide as the window likes up to that room and as high as the
// main window; otherwise below it, as the window likes up to the page's
// width. Fixed, so that the desktop's placement (which knows no page) does
// not change it between openings.
void groesse_setzen(taufgabenfenster& f) {
    const QSize haupt = f.parentWidget() ? f.parentWidget()->frameGeometry().size() : QSize();
    const QSize rand = f.frameGeometry().size() - f.size();
    // The window's own size and smallest size on the desktop. Its size
    // hints do not serve: a label that wraps asks for 80 characters of its
    // large title font.
    const QSize mindest = QSize(360, 260) + rand;
    const QSize wunsch = QSize(560, 420) + rand;
    const int daneben = platz_daneben();
    QSize rahmen;
    if (daneben >= mindest.width())
        rahmen =
            QSize(std::min(wunsch.width(), daneben), std::max(haupt.height(), mindest.height()));
    else
        rahmen =
            QSize(std::clamp(platz_darunter(), mindest.width(), wunsch.width()), wunsch.height());
    f.setFixedSize(rahmen - rand);
}

} // namespace

void aufgabenfenster_einrichten(taufgabenfenster& fenster) {
    // The main window's canvas is its own size: it has nowhere to go.
    fenster.hauptfenster_bleibt();
    auf_eigene_leinwand(fenster, QStringLiteral("aufgabenleinwand"), "kalkulonAufgabenfenster",
                        [&fenster] { groesse_setzen(fenster); });
    seite_ergebnisse_vorlesen(fenster);
}
