// Where a second window stands beside the main window: in view on the
// screen, and off the controls a pupil needs while it is open.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

struct tfensterwunsch {
    QSize groesse; // its frame as it would like to be
    QSize mindest; // smaller than this it is shrunk no further
};

struct tplatz {
    QRect fenster; // the second window's frame
    QPoint haupt;  // where the main window's frame goes; where it stands unless it may move
};

// Frames in screen coordinates; frei: the main window's controls that stay
// in view. The window goes beside the whole main window where it fits at
// least at its smallest, shrunk to the room there: right, left, below,
// above. Else, where the main window may move (the user has not placed it),
// the main window moves just so far that the two stand side by side. Else
// it covers only the part of the main window beside its controls. Where the
// screen is too small even for that, it stands at the screen's right edge,
// over the main window's right part, as big as the screen allows.
tplatz platz_neben(const QRect& haupt, const QRect& frei, const tfensterwunsch& wunsch,
                   const QRect& bildschirm, bool beweglich);

class QWidget;

// Moves and sizes a second window to the place platz_neben finds beside
// the main window, frame included; frei empty leaves the main window free.
// gewuenscht keeps the size it was given or the user made it, before a
// small screen shrank it. Returns where the main window's frame should go,
// which is where it stands unless beweglich.
QPoint neben_stellen(QWidget& fenster, const QWidget& haupt, const QRect& frei, QSize kleinste,
                     QSize& gewuenscht, bool beweglich = false);
