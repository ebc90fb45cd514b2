// What the page around the window asks of the program, and what it tells
// the page (gui/browser/kalkulon.html.in).
#include "browser_seite.h"

#include "aufgabenfenster.h"
#include "editortext.h"
#include "fenster.h"
#include "protokollfenster.h"
#include "qt_listenfeld.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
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

// The keys go to Qt's active window whichever canvas the browser gives
// them to; the page keeps the focus on the canvas of the active window
// (kalkulonAktiveLeinwand in kalkulon.html.in, the one place of that rule).
EM_JS(void, seite_leinwand_fokus, (const char* name), {
    if (typeof kalkulonAktiveLeinwand == "function")
        kalkulonAktiveLeinwand(UTF8ToString(name));
});

// A box opened while the page is scrolled away from it (to the results
// below the window) comes into view, its place given on its canvas.
EM_JS(void, seite_in_sicht, (const char* name, int links, int oben, int breite, int hoehe), {
    if (typeof kalkulonInSicht == "function")
        kalkulonInSicht(UTF8ToString(name), links, oben, breite, hoehe);
});

void box_in_sicht(const QWidget& box) {
    const QScreen* bildschirm = box.screen();
    if (!bildschirm)
        return;
    const QRect ort = box.frameGeometry().translated(-bildschirm->geometry().topLeft());
    seite_in_sicht(bildschirm->name().toUtf8().constData(), ort.left(), ort.top(), ort.width(),
                   ort.height());
}

EM_JS(void, seite_ungesichert_melden, (int ungesichert), {
    if (typeof kalkulonUngesichert == "function")
        kalkulonUngesichert(!!ungesichert);
});

QPointer<TForm1> seitenfenster;
QString geladen;

bool ungesichert() {
    return seitenfenster && seitenfenster->ungesichert();
}

// The page asks before it is left only when something would be lost. It
// cannot ask the program while a box is open, so the program tells it
// whenever the program list or the editor changes, once per turn of the
// event loop.
void ungesichert_melden() {
    static bool vorgemerkt = false;
    if (vorgemerkt)
        return;
    vorgemerkt = true;
    QTimer::singleShot(0, [] {
        vorgemerkt = false;
        seite_ungesichert_melden(ungesichert());
    });
}

// A box closed in the browser leaves no window active, and the keys go
// nowhere until a click: the window, or a box still open, gets them back.
// A click on another window while a box is open activates that window in
// Qt 6.4, which then gets the keys and ignores them: the box stays in
// front with the keys, as a modal box does on the desktop.
class tfokus_zurueck : public QObject {
  public:
    explicit tfokus_zurueck(QObject* eltern) : QObject(eltern) {
        connect(qApp, &QGuiApplication::focusWindowChanged, this,
                [this](QWindow* fenster) { fokus_gewechselt(fenster); });
    }

  protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override {
        auto* widget = qobject_cast<QWidget*>(ziel);
        if (ereignis->type() == QEvent::Hide && widget && widget->isWindow() &&
            widget != seitenfenster)
            QTimer::singleShot(0, this, [] { aktivieren(); });
        // Maximised, the window would fill the page without its title bar
        // and its ×, with no way back but a reload.
        if (ereignis->type() == QEvent::WindowStateChange && widget && widget == seitenfenster &&
            (widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            QTimer::singleShot(0, this, [] {
                if (seitenfenster)
                    seitenfenster->showNormal();
            });
        return false;
    }

  private:
    void fokus_gewechselt(QWindow* fenster) {
        if (!fenster)
            return;
        if (QScreen* bildschirm = fenster->screen())
            seite_leinwand_fokus(bildschirm->name().toUtf8().constData());
        QPointer<QWidget> box = QApplication::activeModalWidget();
        if (box && fenster == box->windowHandle())
            box_in_sicht(*box);
        if (!box || fenster == box->windowHandle() || fenster->type() == Qt::Popup ||
            fenster->type() == Qt::ToolTip)
            return;
        QTimer::singleShot(0, this, [box] {
            if (box && box->isVisible()) {
                box->raise();
                box->activateWindow();
            }
        });
    }

    static void aktivieren() {
        QWidget* ziel = QApplication::activeModalWidget();
        if (!ziel)
            ziel = seitenfenster;
        if (ziel && ziel->isVisible() && QGuiApplication::focusWindow() != ziel->windowHandle())
            ziel->activateWindow();
    }
};

// The page's buttons do what F8, F9, Esc, Ctrl+T and the results window's
// "Andere Aufgabe …" do: nothing while a box is open, except that "Lauf
// anhalten" is then the box's Esc. Run from the event loop, not inside the
// page's click, so that a box may open.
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
        } else if (box) {
            return;
        } else if (knopf == 0 || knopf == 1) {
            (knopf == 0 ? seitenfenster->Button3 : seitenfenster->Button4)->click();
        } else if (knopf == 3) {
            // The keys go with the results, as with Ctrl+T on the desktop: a
            // pupil who hears the tally reads the rows with the arrow keys,
            // and Esc brings the keys back to the window.
            seitenfenster->aufgabe_testen();
        } else if (knopf == 4) {
            taufgabenfenster& aufgabe = seitenfenster->aufgabenfenster_holen();
            aufgabe.aufgabe_waehlen([&aufgabe] { aufgabe.testen(); });
        } else if (knopf == 5) {
            // Browsers keep Ctrl+L for the address bar. The keys go with
            // the log, as with the results.
            seitenfenster->protokoll_zeigen();
        }
    });
}

} // namespace

EMSCRIPTEN_BINDINGS(kalkulon_seite) {
    emscripten::function("kalkulonKnopf", &seitenknopf);
}

void seite_einrichten(TForm1& fenster) {
    seitenfenster = &fenster;
    fenster.gesichert_merken();
    qApp->installEventFilter(new tfokus_zurueck(qApp));
    QObject::connect(fenster.Memo2, &QPlainTextEdit::textChanged, &fenster, ungesichert_melden);
    const QAbstractItemModel* liste = fenster.programmliste().modell();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        QObject::connect(liste, signal, &fenster, ungesichert_melden);
    QObject::connect(liste, &QAbstractItemModel::dataChanged, &fenster, ungesichert_melden);
    QObject::connect(liste, &QAbstractItemModel::modelReset, &fenster, ungesichert_melden);
    const tprotokollfenster& protokoll = fenster.protokoll();
    for (QLineEdit* feld :
         {protokoll.vorhersage_akku, protokoll.vorhersage_zaehler, protokoll.vorhersage_zellen})
        QObject::connect(feld, &QLineEdit::textChanged, &fenster, ungesichert_melden);
    QObject::connect(protokoll.test_schalter, &QCheckBox::toggled, &fenster, ungesichert_melden);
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
    ungesichert_melden();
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
