#include "leinwandbereich.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

class tleinwandbereich : public QObject {
  public:
    tleinwandbereich(QWidget& fenster, QScreen& leinwand, void (*melden)(int, int))
        : QObject(&fenster), f(fenster), l(leinwand), melden_(melden) {
        f.installEventFilter(this);
        connect(&l, &QScreen::geometryChanged, this, [this] { hinstellen(); });
    }

  protected:
    bool eventFilter(QObject*, QEvent* ereignis) override {
        switch (ereignis->type()) {
        case QEvent::Show:
        case QEvent::Resize:
            melden();
            break;
        case QEvent::Hide:
            melden_(0, 0);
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
        melden_(rahmen.width(), rahmen.height());
        hinstellen();
    }

    void hinstellen() {
        if (f.isVisible() && f.frameGeometry().topLeft() != l.geometry().topLeft())
            f.move(l.geometry().topLeft());
    }

    QWidget& f;
    QScreen& l;
    void (*melden_)(int, int);
};

} // namespace

bool auf_eigene_leinwand(QWidget& fenster, const QString& leinwand, void (*melden)(int, int)) {
    QScreen* bildschirm = nullptr;
    for (QScreen* s : QGuiApplication::screens()) {
        if (s->name() == leinwand)
            bildschirm = s;
    }
    if (!bildschirm)
        return false;
    fenster.setScreen(bildschirm);
    // The canvas is the window's place: nothing to maximise into.
    fenster.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    new tleinwandbereich(fenster, *bildschirm, melden);
    return true;
}
