#include "fensterplatz.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace {

constexpr int abstand = 8;

enum class tseite { rechts, links, unten, oben };
constexpr tseite seiten[] = {tseite::rechts, tseite::links, tseite::unten, tseite::oben};

int einpassen(int wert, int von, int bis) {
    return std::max(von, std::min(wert, bis));
}

// The room on the screen on one side of r, the gap left out.
QRect streifen(const QRect& r, tseite seite, const QRect& b) {
    switch (seite) {
    case tseite::rechts:
        return QRect(QPoint(r.right() + 1 + abstand, b.top()), b.bottomRight());
    case tseite::links:
        return QRect(b.topLeft(), QPoint(r.left() - 1 - abstand, b.bottom()));
    case tseite::unten:
        return QRect(QPoint(b.left(), r.bottom() + 1 + abstand), b.bottomRight());
    case tseite::oben:
        break;
    }
    return QRect(b.topLeft(), QPoint(b.right(), r.top() - 1 - abstand));
}

// The window in the room beside r, shrunk to it: next to r and level with
// the main window's top beside it, level with its left side below or above.
std::optional<QRect> daneben(const QRect& r, const QRect& haupt, tseite seite,
                             const tfensterwunsch& wunsch, const QRect& b) {
    const QRect f = streifen(r, seite, b);
    if (f.width() < wunsch.mindest.width() || f.height() < wunsch.mindest.height())
        return std::nullopt;
    const int w = std::min(wunsch.groesse.width(), f.width());
    const int h = std::min(wunsch.groesse.height(), f.height());
    const int x = seite == tseite::rechts  ? f.left()
                  : seite == tseite::links ? f.right() + 1 - w
                                           : einpassen(haupt.left(), f.left(), f.right() + 1 - w);
    const int y = seite == tseite::unten  ? f.top()
                  : seite == tseite::oben ? f.bottom() + 1 - h
                                          : einpassen(haupt.top(), f.top(), f.bottom() + 1 - h);
    return QRect(x, y, w, h);
}

// Where the main window goes so that the window fits on that side of it at
// its wished size if the screen allows, moved no further than needed and
// never off the screen.
QPoint verschoben(const QRect& haupt, tseite seite, const tfensterwunsch& wunsch, const QRect& b) {
    const int breite = wunsch.groesse.width() + abstand;
    const int hoehe = wunsch.groesse.height() + abstand;
    QPoint p = haupt.topLeft();
    switch (seite) {
    case tseite::rechts:
        p.setX(std::min(p.x(), b.right() + 1 - haupt.width() - breite));
        break;
    case tseite::links:
        p.setX(std::max(p.x(), b.left() + breite));
        break;
    case tseite::unten:
        p.setY(std::min(p.y(), b.bottom() + 1 - haupt.height() - hoehe));
        break;
    case tseite::oben:
        p.setY(std::max(p.y(), b.top() + hoehe));
        break;
    }
    return {einpassen(p.x(), b.left(), b.right() + 1 - haupt.width()),
            einpassen(p.y(), b.top(), b.bottom() + 1 - haupt.height())};
}

} // namespace

tplatz platz_neben(const QRect& haupt, const QRect& frei, const tfensterwunsch& wunsch,
                   const QRect& bildschirm, bool beweglich) {
    const QRect& b = bildschirm;
    for (const tseite seite : seiten) {
        if (const auto r = daneben(haupt, haupt, seite, wunsch, b))
            return {*r, haupt.topLeft()};
    }
    if (beweglich) {
        for (const tseite seite : seiten) {
            const QPoint p = verschoben(haupt, seite, wunsch, b);
            const QRect neu(p, haupt.size());
            if (const auto r = daneben(neu, neu, seite, wunsch, b))
                return {*r, p};
        }
    }
    // Over the main window, beside its controls: first as it stands, then
    // moved to the far side of the screen.
    for (const tseite seite : seiten) {
        if (const auto r = daneben(frei, haupt, seite, wunsch, b))
            return {*r, haupt.topLeft()};
    }
    if (beweglich) {
        for (const tseite seite : seiten) {
            const QPoint p = verschoben(haupt, seite, {b.size(), wunsch.mindest}, b);
            const QPoint weg = p - haupt.topLeft();
            if (const auto r =
                    daneben(frei.translated(weg), haupt.translated(weg), seite, wunsch, b))
                return {*r, p};
        }
    }
    const int w = std::min(wunsch.groesse.width(), b.width());
    const int h = std::min(wunsch.groesse.height(), b.height());
    return {QRect(b.right() + 1 - w, einpassen(haupt.top(), b.top(), b.bottom() + 1 - h), w, h),
            haupt.topLeft()};
}

QPoint neben_stellen(QWidget& fenster, const QWidget& haupt_fenster, const QRect& frei_bitte,
                     QSize kleinste, QSize& gewuenscht, bool beweglich) {
    const QRect haupt = haupt_fenster.frameGeometry();
    const QScreen* bildschirm = haupt_fenster.screen();
    if (!bildschirm)
        return haupt.topLeft();
    // The frame's width counts: the window ends where its frame ends. Not
    // yet shown, it will get a frame like the main window's.
    const bool sichtbar = fenster.isVisible();
    const QRect rahmen = sichtbar ? fenster.frameGeometry() : haupt;
    const QRect innen = sichtbar ? fenster.geometry() : haupt_fenster.geometry();
    const QSize rand(innen.left() - rahmen.left() + rahmen.right() - innen.right(),
                     innen.top() - rahmen.top() + rahmen.bottom() - innen.bottom());
    const QSize wunsch = (gewuenscht.isValid() ? gewuenscht : fenster.size()) + rand;
    const QSize mindest = fenster.minimumSizeHint().expandedTo(kleinste) + rand;
    const QRect frei = frei_bitte.isEmpty() ? haupt : frei_bitte;
    const tplatz platz =
        platz_neben(haupt, frei, {wunsch, mindest}, bildschirm->availableGeometry(), beweglich);
    if (!gewuenscht.isValid())
        gewuenscht = fenster.size();
    fenster.resize(platz.fenster.size() - rand);
    fenster.move(platz.fenster.topLeft());
    return platz.haupt;
}
