/*
 * Puts a window on a canvas of its own and keeps it there. auf_eigene_leinwand finds the canvas as
 * a Qt screen by its name and hangs an event filter on the window. The filter passes showing,
 * resizing and hiding on to a named function of the page. When the page has resized its canvases
 * and the screen's geometry changes, or the window itself is moved, the window goes back to the
 * screen's top left corner.
 */
#include "leinwandbereich.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <emscripten.h>

namespace {

// The canvases move with it, and Qt's screens follow once this has
// returned.
EM_JS(void, bereich_melden, (const char* funktion, int breite, int hoehe), {
    const melden = globalThis[UTF8ToString(funktion)];
    if (typeof melden != "function")
        return;
    const leinwaende = melden(breite, hoehe);
    setTimeout(function() {
        // The page's function must return something iterable, an empty array when no canvas moved.
        for (const leinwand of leinwaende)
            Module.qtResizeContainerElement(leinwand);
    });
});

class tleinwandbereich : public QObject {
  public:
    tleinwandbereich(QWidget& fenster, QScreen& leinwand, const char* seitenfunktion,
                     std::function<void()> beim_zeigen)
        : QObject(&fenster), f(fenster), l(leinwand), funktion_(seitenfunktion),
          beim_zeigen_(std::move(beim_zeigen)) {
        f.installEventFilter(this);
        connect(&l, &QScreen::geometryChanged, this, [this] { hinstellen(); });
    }

  protected:
    bool eventFilter(QObject*, QEvent* ereignis) override {
        switch (ereignis->type()) {
        case QEvent::Show:
            if (beim_zeigen_)
                beim_zeigen_();
            melden();
            break;
        case QEvent::Resize:
            melden();
            break;
        case QEvent::Hide:
            // Sent directly, since melden() skips a window that is no longer visible.
            bereich_melden(funktion_, 0, 0);
            break;
        // The desktop's place beside the main window, or a drag on the
        // title bar, would move it off its canvas.
        case QEvent::Move:
            // Moving back sends a Move event too; the comparison ends the circle. With the screen
            // at (1000, 0), a drag to (1040, 30) queues one move, and the Move event of that one
            // finds both corners equal.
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
        bereich_melden(funktion_, rahmen.width(), rahmen.height());
        hinstellen();
    }

    void hinstellen() {
        if (f.isVisible() && f.frameGeometry().topLeft() != l.geometry().topLeft())
            f.move(l.geometry().topLeft());
    }

    QWidget& f;
    QScreen& l;
    // Only the pointer is kept: the name must live as long as the window, as a string literal
    // does.
    const char* funktion_;
    std::function<void()> beim_zeigen_;
};

} // namespace

bool auf_eigene_leinwand(QWidget& fenster, const QString& leinwand, const char* seitenfunktion,
                         std::function<void()> beim_zeigen) {
    QScreen* bildschirm = nullptr;
    for (QScreen* s : QGuiApplication::screens()) {
        if (s->name() == leinwand)
            bildschirm = s;
    }
    // Tested before the window is touched, so on false it keeps its screen and flags.
    if (!bildschirm)
        return false;
    fenster.setScreen(bildschirm);
    // The canvas is the window's place: nothing to maximise into.
    fenster.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Owned by the window and deleted with it.
    new tleinwandbereich(fenster, *bildschirm, seitenfunktion, std::move(beim_zeigen));
    return true;
}
