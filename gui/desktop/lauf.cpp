// The continuous run, its pause, and halting it.
#include "fenster.h"

#include "ansage.h"
#include "laufschritte.h"
#include "protokollfenster.h"
#include "schrittansage.h"
#include "ticks.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

void TForm1::Button4Click(QObject*) {
    if (laufebenen_ >= hoechste_laufebene)
        return;
    haltemeldung_loeschen();
    if (kalko->ende) {
        ansagen(this, schon_am_ende_ansage(aus_datei_));
        return;
    }
    if (protokoll_->lauf_verweigert())
        return;
    // The caption tells that a run is in progress until the last level
    // returns; a halt holds until then.
    struct tebene {
        TForm1& f;
        explicit tebene(TForm1& fenster) : f(fenster) {
            if (f.laufebenen_++ == 0)
                f.setWindowTitle(lauftitel());
        }
        ~tebene() {
            if (--f.laufebenen_ > 0)
                return;
            f.anhalten_ = false;
            f.setWindowTitle(anwendungstitel());
        }
    } ebene(*this);

    const qint32 pause = pause_aus_text(Edit4->text());
    qint64 letzte_runde = grobe_uhr_ms();
    bool erster = true;
    tlaufschritte schritte(*this, pause, erster);
    while (!kalko->ende && !anhalten_) {
        if (!schritte.weiter())
            break;
        if (pause > 0) {
            warten(pause);
        } else if (grobe_uhr_ms() - letzte_runde >= tlaufschritte::bild_ms) {
            schritte.nachholen();
            ereignisse_behandeln();
            letzte_runde = grobe_uhr_ms();
        }
    }
    if (laufebenen_ == 1)
        lauf_endet_ansagen();
}

void TForm1::lauf_anhalten() {
    if (!im_lauf())
        return;
    anhalten_ = true;
    for (QEventLoop* schleife : wartende)
        schleife->exit();
}

void TForm1::ereignisse_behandeln() {
    anzeige.aktualisieren();
    QCoreApplication::processEvents();
    pruefe_schliessen();
}

// Waits for events or the deadline instead of polling, so that a pause
// costs no processor time; every event is still dispatched meanwhile.
void TForm1::warten(qint32 ms) {
    if (ms <= 0)
        return;
    // With a pause the log fills as the steps come.
    protokoll_->nachziehen();
    anzeige.aktualisieren();
    const quint32 start = tick_zaehler();
    QEventLoop schleife;
    QTimer wecker;
    wecker.setSingleShot(true);
    wecker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wecker, &QTimer::timeout, &schleife, [&schleife] { schleife.exit(); });
    wartende.push_back(&schleife);
    struct tabmelden {
        std::vector<QEventLoop*>& liste;
        ~tabmelden() { liste.pop_back(); }
    } abmelden{wartende};
    for (;;) {
        pruefe_schliessen();
        const quint32 vergangen = tick_zaehler() - start;
        if (anhalten_ || vergangen >= static_cast<quint32>(ms))
            return;
        wecker.start(static_cast<int>(static_cast<quint32>(ms) - vergangen));
        schleife.exec();
    }
}
