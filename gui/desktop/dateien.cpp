// "Laden" and "Speichern" below the program list.
#include "ansage.h"
#include "dateidialog.h"
#include "editortext.h"
#include "fenster.h"
#include "protokollfenster.h"
#include "start.h"

#include <QApplication>

namespace {

// A long load shows the wait cursor.
struct twartezeiger {
    // The cursor goes onto Qt's stack of override cursors, and the destructor takes it off again,
    // also when reading or writing throws.
    twartezeiger() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~twartezeiger() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void TForm1::Button1Click(QObject*) {
    // Only a key reaches "Laden" while the panel covers it; the typed text
    // then stays unless a file replaces it.
    const bool editor_offen = Panel1->isVisible();
    anzeige.aktualisieren();
    const QString pfad = datei_erfragen(this, QFileDialog::AcceptOpen);
    pruefe_schliessen();
    if (!pfad.isEmpty()) {
        programm_laden(pfad);
        ansagen(this, QStringLiteral("Programm geladen, %1 Zeilen.").arg(liste_programm->anzahl()));
    } else if (editor_offen)
        return;
    // Cancelling with the panel hidden also comes here: the editor then takes the current program
    // list again, but nothing is marked as saved.
    editortext_setzen(Memo2, liste_programm->zeilen());
    if (!pfad.isEmpty())
        gesichert_merken();
}

void TForm1::programm_laden(const QString& pfad) {
    twartezeiger zeiger;
    // Reading comes first, so that an exception here leaves the list, the encoding and the
    // breakpoints as they were.
    tprogrammtext text = programm_lesen(pfad);
    liste_programm->alle_setzen(text.zeilen);
    // Kept for Button2Click, which writes the file in the encoding it was read in.
    programm_kodierung = text.kodierung;
    aus_datei_ = true;
    haltepunkte_entfernen();
    protokoll_->neu_beginnen();
}

void TForm1::befehlszeile_ausfuehren(const tstart& start) {
    befehl([&] {
        if (!start.fehler.isEmpty())
            throw tfehler(start.fehler);
        // This leaves only the lambda: an exercise named without a program file is still opened
        // below.
        if (start.datei.isEmpty())
            return;
        programm_laden(start.datei);
        editortext_setzen(Memo2, liste_programm->zeilen());
        gesichert_merken();
    });
    if (start.fehler.isEmpty() && !start.aufgabe.isEmpty())
        aufgabe_oeffnen(start.aufgabe);
}

bool TForm1::schliessen_fragt() {
    return true;
}

void TForm1::Button2Click(QObject*) {
    anzeige.aktualisieren();
    const QString pfad = datei_erfragen(this, QFileDialog::AcceptSave);
    pruefe_schliessen();
    if (pfad.isEmpty())
        return;
    twartezeiger zeiger;
    programm_schreiben(pfad, liste_programm->zeilen(), programm_kodierung);
    // Reached only when writing has not thrown, so a failed save does not count as saved.
    gesichert_merken();
}
