// What the page around the window asks of the program, and what it tells
// the page (gui/browser/kalkulon.html.in).
#include "browser_seite.h"

#include "editortext.h"
#include "fenster.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <emscripten.h>
#include <emscripten/bind.h>

namespace {

EM_JS(void, seite_beendet_melden, (), {
    if (typeof kalkulonBeendet == "function")
        kalkulonBeendet();
});

EM_JS(void, seite_lauf_melden, (int laeuft), {
    if (typeof kalkulonLauf == "function")
        kalkulonLauf(!!laeuft);
});

// The window's frame size, and where its client area lies in the frame.
// The page sizes its canvas to it; Qt's screen follows once this call has
// returned.
EM_JS(void, seite_fenster_melden, (int breite, int hoehe, int links, int oben), {
    if (typeof kalkulonFenster != "function")
        return;
    const leinwand = kalkulonFenster(breite, hoehe, links, oben);
    setTimeout(function() { Module.qtResizeContainerElement(leinwand); });
});

QPointer<TForm1> seitenfenster;
QString geladen;

bool ungesichert() {
    return seitenfenster && seitenfenster->ungesichert();
}

// A box closed in the browser leaves no window active, and the keys go
// nowhere until a click: the window, or a box still open, gets them back.
class tfokus_zurueck : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override {
        auto* widget = qobject_cast<QWidget*>(ziel);
        if (ereignis->type() == QEvent::Hide && widget && widget->isWindow() &&
            widget != seitenfenster)
            QTimer::singleShot(0, this, [] { aktivieren(); });
        return false;
    }

  private:
    static void aktivieren() {
        QWidget* ziel = QApplication::activeModalWidget();
        if (!ziel)
            ziel = seitenfenster;
        if (ziel && ziel->isVisible() && QGuiApplication::focusWindow() != ziel->windowHandle())
            ziel->activateWindow();
    }
};

// The page's buttons do what F8, F9 and Esc do: nothing while a box is
// open, except that "Lauf anhalten" is then the box's Esc. Run from the
// event loop, not inside the page's click, so that a box may open.
void seitenknopf(int knopf) {
    QTimer::singleShot(0, seitenfenster, [knopf] {
        if (!seitenfenster || !seitenfenster->isVisible())
            return;
        QWidget* box = QApplication::activeModalWidget();
        if (knopf == 2) {
            if (box) {
                QWidget* ziel = box->focusWidget() ? box->focusWidget() : box;
                for (QEvent::Type art : {QEvent::KeyPress, QEvent::KeyRelease})
                    QCoreApplication::postEvent(ziel,
                                                new QKeyEvent(art, Qt::Key_Escape, Qt::NoModifier));
            } else {
                seitenfenster->lauf_anhalten();
            }
        } else if (!box) {
            (knopf == 0 ? seitenfenster->Button3 : seitenfenster->Button4)->click();
        }
    });
}

} // namespace

EMSCRIPTEN_BINDINGS(kalkulon_seite) {
    emscripten::function("kalkulonKnopf", &seitenknopf);
    emscripten::function("kalkulonUngesichert", &ungesichert);
}

void seite_einrichten(TForm1& fenster) {
    seitenfenster = &fenster;
    fenster.gesichert_merken();
    qApp->installEventFilter(new tfokus_zurueck(qApp));
    const QRect rahmen = fenster.frameGeometry();
    const QRect innen = fenster.geometry();
    seite_fenster_melden(rahmen.width(), rahmen.height(), innen.left() - rahmen.left(),
                         innen.top() - rahmen.top());
}

void seite_lauf(bool laeuft) {
    seite_lauf_melden(laeuft);
}

void seite_gesichert(TForm1& fenster) {
    fenster.gesichert_merken();
}

void seite_beendet() {
    seite_beendet_melden();
}

void seite_datei_geladen(const QString& name) {
    geladen = name;
}

QString seite_dateiname() {
    return geladen.isEmpty() ? QStringLiteral("programm.txt") : geladen;
}
