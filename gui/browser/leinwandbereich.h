// A second window on the page, on a canvas of its own beside or below the
// main window's (kalkulon.html.in), so that a click on the main window can
// never hide it. The page sizes the canvas to the window's frame; the
// window stands at the canvas' top left corner.
#pragma once

#include <functional>

class QString;
class QWidget;

// The page's function seitenfunktion(breite, hoehe) is told the window's
// frame, 0 × 0 when it is closed; it shows or hides the canvas' part and
// returns the canvases that moved. beim_zeigen may size the window as it
// shows, before its frame is told. False where the page has no such canvas.
bool auf_eigene_leinwand(QWidget& fenster, const QString& leinwand, const char* seitenfunktion,
                         std::function<void()> beim_zeigen = {});
