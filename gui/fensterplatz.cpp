/*
 * Finds room on the screen for a second window beside the main one and puts it there.
 * neben_stellen measures both windows and adds the frame's margins to the sizes, since platz_neben
 * reckons in whole frames. platz_neben tries six strips of the screen in order of preference and
 * takes the first that holds the smallest size. Before the window is resized, the margins come off
 * again.
 */
#include "fensterplatz.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

constexpr int abstand = 8;

enum class tlage { rechts, links, unten, oben };

struct tstreifen {
    QRect flaeche;
    tlage lage;
};

// The lower bound is applied last and wins when bis lies below von, a case std::clamp does not
// allow.
int einpassen(int wert, int von, int bis) {
    return std::max(von, std::min(wert, bis));
}

} // namespace

QRect platz_neben(const QRect& haupt, const QRect& frei, const tfensterwunsch& wunsch,
                  const QRect& bildschirm) {
    const QRect& b = bildschirm;
    // QRect::right() is the last column inside, hence the 1: a window ending at column 799 gives a
    // strip from 808 on, with 800 to 807 left as the gap.
    const auto rechts_von = [&b](int x) {
        return QRect(QPoint(x + 1 + abstand, b.top()), b.bottomRight());
    };
    const auto links_von = [&b](int x) {
        return QRect(b.topLeft(), QPoint(x - 1 - abstand, b.bottom()));
    };
    const tstreifen streifen[] = {
        {rechts_von(haupt.right()), tlage::rechts},
        {links_von(haupt.left()), tlage::links},
        {QRect(QPoint(b.left(), haupt.bottom() + 1 + abstand), b.bottomRight()), tlage::unten},
        {QRect(b.topLeft(), QPoint(b.right(), haupt.top() - 1 - abstand)), tlage::oben},
        {rechts_von(frei.right()), tlage::rechts},
        {links_von(frei.left()), tlage::links},
    };
    for (const auto& [f, lage] : streifen) {
        if (f.width() < wunsch.mindest.width() || f.height() < wunsch.mindest.height())
            continue;
        const int w = std::min(wunsch.groesse.width(), f.width());
        const int h = std::min(wunsch.groesse.height(), f.height());
        // Beside the main window at its top, under or over it at its left.
        const int x = lage == tlage::rechts  ? f.left()
                      : lage == tlage::links ? f.right() + 1 - w
                                             : einpassen(haupt.left(), f.left(), f.right() + 1 - w);
        const int y = lage == tlage::unten  ? f.top()
                      : lage == tlage::oben ? f.bottom() + 1 - h
                                            : einpassen(haupt.top(), f.top(), f.bottom() + 1 - h);
        return {x, y, w, h};
    }
    // The last resort may cover the main window and go below mindest; only the screen's edges
    // still bind it.
    const int w = std::min(wunsch.groesse.width(), b.width());
    const int h = std::min(wunsch.groesse.height(), b.height());
    return {einpassen(haupt.right() + 1 + abstand, b.left(), b.right() + 1 - w),
            einpassen(haupt.top(), b.top(), b.bottom() + 1 - h), w, h};
}

void neben_stellen(QWidget& fenster, const QWidget& haupt_fenster, const QRect& frei_bitte,
                   QSize kleinste, QSize& gewuenscht) {
    const QScreen* bildschirm = haupt_fenster.screen();
    if (!bildschirm)
        return;
    const QRect haupt = haupt_fenster.frameGeometry();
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
    const QRect platz =
        platz_neben(haupt, frei, {wunsch, mindest}, bildschirm->availableGeometry());
    // Kept only the first time and before the resize, so a later call starts from the wished size
    // and not from a shrunk one.
    if (!gewuenscht.isValid())
        gewuenscht = fenster.size();
    // resize takes the size without the frame, move the corner of the frame, so only the size
    // loses the margins.
    fenster.resize(platz.size() - rand);
    fenster.move(platz.topLeft());
}
