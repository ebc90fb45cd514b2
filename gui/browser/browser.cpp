// Kalkulon as a web page: what the browser does differently from the
// desktop, whose counterparts are desktop/main.cpp, lauf.cpp and dateien.cpp.
#include "ansage.h"
#include "browser_seite.h"
#include "editortext.h"
#include "fenster.h"
#include "laufschritte.h"
#include "protokollfenster.h"
#include "schrittansage.h"
#include "seitenadresse.h"
#include "sprache.h"
#include "vorlesen_seite.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

// Qt's screen is the page's canvas, which the page makes as big as the
// window's frame; the window stands in its middle, and returns there when
// the canvas changes its size.
QPoint mitte(const QWidget& fenster) {
    const QRect flaeche = fenster.screen()->availableGeometry();
    QRect rahmen = fenster.frameGeometry();
    rahmen.moveCenter(flaeche.center());
    // The title bar stays on the page even when the page is too small.
    return {std::max(rahmen.left(), flaeche.left()), std::max(rahmen.top(), flaeche.top())};
}

void mittig_stellen(QWidget& fenster) {
    fenster.move(mitte(fenster));
}

// A drag on the title bar would move the window within its canvas, off the
// page's controls beside it and with its own controls cut off: it goes
// back to its place.
class tfester_platz : public QObject {
  public:
    explicit tfester_platz(QWidget& fenster) : QObject(&fenster), f(fenster) {
        f.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Move && f.isVisible() &&
            f.frameGeometry().topLeft() != mitte(f))
            QTimer::singleShot(0, this, [this] { mittig_stellen(f); });
        return false;
    }

  private:
    QWidget& f;
};

// Qt 6.4 draws a window's title with its frame but asks for no new frame
// when the title changes: without WebGL, where nothing else draws, the
// old title would stay until a click.
void titel_setzen(QWidget& fenster, const QString& titel) {
    fenster.setWindowTitle(titel);
    if (QWindow* fenster_ = fenster.windowHandle())
        fenster_->requestUpdate();
}

} // namespace

// The run. With ASYNCIFY the browser allows one waiting loop at a time, and
// a box opened during a pause would need a second one beside the pause's.
// So each stretch of steps is a timer callback, the pause its interval, and
// every command during a pause runs at the top level. "Run!" during a run
// goes on at once with the pause read anew, as the desktop's inner run does.
class tlauf_im_browser : public QObject {
  public:
    explicit tlauf_im_browser(TForm1& fenster) : QObject(&fenster), f(fenster) {
        takt.setSingleShot(true);
        takt.setTimerType(Qt::PreciseTimer);
        connect(&takt, &QTimer::timeout, this, [this] { f.befehl([this] { weiter(); }); });
    }

    void run() {
        // A finished program waits for "Neu"; during the run's last pause
        // the run simply ends after it.
        if (f.kalko->ende) {
            if (!f.im_lauf())
                ansagen(&f, schon_am_ende_ansage(f.aus_datei_));
            return;
        }
        if (f.protokoll_->lauf_verweigert())
            return;
        f.haltemeldung_loeschen();
        if (!f.im_lauf()) {
            f.laufebenen_ = 1;
            titel_setzen(f, lauftitel());
            seite_lauf(true);
        }
        takt.stop();
        pause = TForm1::pause_aus_text(f.Edit4->text());
        erster = true;
        weiter();
    }

    void anhalten() {
        if (!f.im_lauf())
            return;
        f.anhalten_ = true;
        // In a step the run ends once the step is done.
        if (takt.isActive())
            beenden();
    }

  private:
    // Steps until the next pause, or for one frame without pause. Ends the
    // run unless it continues, an error included.
    void weiter() {
        struct tsonst_ende {
            tlauf_im_browser& lauf;
            ~tsonst_ende() {
                if (!lauf.takt.isActive())
                    lauf.beenden();
            }
        } sonst_ende{*this};
        tlaufschritte schritte(f, pause, erster);
        QElapsedTimer frist;
        frist.start();
        while (!f.kalko->ende && !f.anhalten_) {
            if (!schritte.weiter())
                return;
            if (pause > 0) {
                // With a pause the log fills as the steps come.
                f.protokoll_->nachziehen();
                takt.start(pause);
                return;
            }
            if (frist.elapsed() >= tlaufschritte::bild_ms) {
                takt.start(0);
                return;
            }
        }
    }

    void beenden() {
        takt.stop();
        f.laufebenen_ = 0;
        f.anhalten_ = false;
        titel_setzen(f, anwendungstitel());
        seite_lauf(false);
        f.lauf_endet_ansagen();
    }

    TForm1& f;
    QTimer takt;
    qint32 pause = 1000;
    // Each Run!'s first step passes a breakpoint.
    bool erster = true;
};

namespace {
// The page has one window.
tlauf_im_browser& lauf_von(TForm1& fenster) {
    static tlauf_im_browser* lauf = new tlauf_im_browser(fenster);
    return *lauf;
}
} // namespace

void TForm1::Button4Click(QObject*) {
    lauf_von(*this).run();
}

void TForm1::lauf_anhalten() {
    lauf_von(*this).anhalten();
}

// A page cannot open a path: "Laden" opens the browser's file picker and
// reads the bytes with the same reader. The browser does not tell when the
// picker is cancelled, so the editor takes the program list now, and again
// once a file has been read. With the panel open (a key) the typed text
// stays until a file replaces it.
void TForm1::Button1Click(QObject*) {
    if (!Panel1->isVisible())
        editortext_setzen(Memo2, liste_programm->zeilen());
    QPointer<TForm1> fenster(this);
    QFileDialog::getOpenFileContent(
        QString(), [fenster](const QString& name, const QByteArray& inhalt) {
            if (!fenster || name.isEmpty())
                return;
            // Read at the top level, not inside the picker's callback.
            QTimer::singleShot(0, fenster, [fenster, name, inhalt] {
                fenster->befehl([&] {
                    tprogrammtext text = programm_dekodieren(inhalt);
                    fenster->liste_programm->alle_setzen(text.zeilen);
                    fenster->programm_kodierung = text.kodierung;
                    fenster->aus_datei_ = true;
                    fenster->haltepunkte_entfernen();
                    fenster->protokoll_->neu_beginnen();
                    editortext_setzen(fenster->Memo2, fenster->liste_programm->zeilen());
                    seite_datei_geladen(name);
                    seite_gesichert(*fenster);
                });
            });
        });
}

// "Speichern" hands the bytes of the same writer to the browser's download,
// named after the file loaded last. The browser does not tell whether the
// download was kept; handed over counts as saved.
void TForm1::Button2Click(QObject*) {
    tkodierung kodierung = programm_kodierung;
    QFileDialog::saveFileContent(programm_kodieren(liste_programm->zeilen(), kodierung),
                                 seite_dateiname());
    seite_gesichert(*this);
}

// "Schließen" asks as in the window; the page asks by the same rule before
// it is left (browser_seite.cpp), until the program has ended.
bool TForm1::schliessen_fragt() {
    return true;
}

int main(int argc, char* argv[]) {
    QApplication anwendung(argc, argv);
    sprache_einrichten(anwendung);
    // A page cannot close its tab: the program ends and the page says so.
    // The event loop goes on, idle, until the page is left: returning from
    // it would destroy the application under callbacks that the browser
    // still delivers, and trap.
    anwendung.setQuitOnLastWindowClosed(false);
    QObject::connect(&anwendung, &QGuiApplication::lastWindowClosed, [] { seite_beendet(); });
    auto* Form1 = new TForm1;
    // No maximise button: maximised, the window would fill the page without
    // its title bar.
    Form1->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Qt would fill the page with it.
    Form1->showNormal();
    mittig_stellen(*Form1);
    new tfester_platz(*Form1);
    QObject::connect(Form1->screen(), &QScreen::availableGeometryChanged, Form1,
                     [Form1] { mittig_stellen(*Form1); });
    seite_einrichten(*Form1);
    seite_vorlesen_einrichten(*Form1);
    seitenaufgabe_laden(*Form1);
    return anwendung.exec();
}
