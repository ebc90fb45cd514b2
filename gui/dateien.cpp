// "Laden" and "Speichern" below the program list.
#include "editortext.h"
#include "fenster.h"

#include <QApplication>
#include <QFileDialog>

namespace {

// A long load shows the wait cursor.
struct twartezeiger {
    twartezeiger() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // Runs on every way out of the scope, an exception included, so the wait cursor does not stay
    // behind.
    ~twartezeiger() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void TForm1::Button1Click(QObject*) {
    anzeige.aktualisieren();
    QString pfad;
    {
        QFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            pfad = dialog.selectedFiles().constFirst();
    }
    pruefe_schliessen();
    if (!pfad.isEmpty()) {
        twartezeiger zeiger;
        // Read before anything is replaced: should this throw, the list and its encoding still
        // belong together.
        tprogrammtext text = programm_lesen(pfad);
        liste_programm->alle_setzen(text.zeilen);
        // Button2Click hands this encoding to the writer.
        programm_kodierung = text.kodierung;
    }
    // Also after a cancelled dialog: the editor then shows the unchanged program list again, in
    // place of what was typed.
    editortext_setzen(Memo2, liste_programm->zeilen());
}

void TForm1::Button2Click(QObject*) {
    anzeige.aktualisieren();
    QString pfad;
    {
        QFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            pfad = dialog.selectedFiles().constFirst();
    }
    pruefe_schliessen();
    // A cancelled dialog leaves the path empty, and nothing is written.
    if (pfad.isEmpty())
        return;
    twartezeiger zeiger;
    programm_schreiben(pfad, liste_programm->zeilen(), programm_kodierung);
}
