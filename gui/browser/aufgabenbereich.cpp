// The results window on the page: on a canvas of its own beside or below
// the main window's (kalkulon.html.in), so that a click on the main window
// can never hide it. The page sizes the canvas to the window's frame; the
// window stands at the canvas' top left corner.
#include "aufgabenfenster.h"
#include "aufgabenplatz.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <emscripten.h>

namespace {

// 0 × 0 when the window is closed: the page then hides its part. The
// canvases move with it, and Qt's screens follow once this has returned.
EM_JS(void, bereich_melden, (int breite, int hoehe), {
    if (typeof kalkulonAufgabenfenster != "function")
        return;
    const leinwaende = kalkulonAufgabenfenster(breite, hoehe);
    setTimeout(function() {
        for (const leinwand of leinwaende)
            Module.qtResizeContainerElement(leinwand);
    });
});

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

QScreen* eigene_leinwand() {
    for (QScreen* bildschirm : QGuiApplication::screens()) {
        if (bildschirm->name() == QStringLiteral("aufgabenleinwand"))
            return bildschirm;
    }
    return nullptr;
}

class taufgabenbereich : public QObject {
  public:
    taufgabenbereich(taufgabenfenster& fenster, QScreen& leinwand)
        : QObject(&fenster), f(fenster), l(leinwand) {
        f.installEventFilter(this);
        connect(&l, &QScreen::geometryChanged, this, [this] { hinstellen(); });
    }

  protected:
    bool eventFilter(QObject*, QEvent* ereignis) override {
        switch (ereignis->type()) {
        case QEvent::Show:
            groesse_setzen(f);
            melden();
            break;
        case QEvent::Resize:
            melden();
            break;
        case QEvent::Hide:
            bereich_melden(0, 0);
            break;
        // The desktop's place beside the main window, or a drag on the
        // title bar, would move it off its canvas.
        case QEvent::Move:
            if (f.isVisible() && f.frameGeometry().topLeft() != l.geometry().topLeft())
                QTimer::singleShot(0, this, [this] { hinstellen(); });
            break;
        // No state without the title bar and its ×.
        case QEvent::WindowStateChange:
            if (f.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
                QTimer::singleShot(0, this, [this] { f.showNormal(); });
            break;
        default:
            break;
        }
        return false;
    }

  private:
    void melden() {
        if (!f.isVisible())
            return;
        const QSize rahmen = f.frameGeometry().size();
        bereich_melden(rahmen.width(), rahmen.height());
        hinstellen();
    }

    void hinstellen() {
        if (f.isVisible() && f.frameGeometry().topLeft() != l.geometry().topLeft())
            f.move(l.geometry().topLeft());
    }

    taufgabenfenster& f;
    QScreen& l;
};

} // namespace

void aufgabenfenster_einrichten(taufgabenfenster& fenster) {
    QScreen* leinwand = eigene_leinwand();
    if (!leinwand)
        return;
    fenster.setScreen(leinwand);
    // The canvas is the window's place: nothing to maximise into.
    fenster.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    new taufgabenbereich(fenster, *leinwand);
}
