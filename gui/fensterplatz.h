// Where a second window stands beside the main window: in view on the
// screen, and off the controls a pupil needs while it is open.
#pragma once

#include <QRect>
#include <QSize>

struct tfensterwunsch {
    QSize groesse; // its frame as it would like to be
    QSize mindest; // smaller than this it is shrunk no further
};

// Frames in screen coordinates. The first place that leaves the main window
// free, then one that leaves its controls (frei) free, where the window fits
// at least at its smallest, shrunk to the room there: right of the main
// window, left of it, below, above, right of the controls, left of them.
// Where none fits, the window stands on the screen as big as it may.
QRect platz_neben(const QRect& haupt, const QRect& frei, const tfensterwunsch& wunsch,
                  const QRect& bildschirm);

class QWidget;

// Moves and sizes a second window to the place platz_neben finds beside
// the main window, frame included; frei empty leaves the main window free.
// gewuenscht keeps the size it was given or the user made it, before a
// small screen shrank it.
void neben_stellen(QWidget& fenster, const QWidget& haupt, const QRect& frei, QSize kleinste,
                   QSize& gewuenscht);
