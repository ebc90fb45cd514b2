// "Laden" and "Speichern" below the program list.
#include "editortext.h"
#include "fenster.h"
#include "qt_zustand.h"
#include "start.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

namespace {

// A long load shows the wait cursor.
struct twartezeiger {
    twartezeiger() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~twartezeiger() { QApplication::restoreOverrideCursor(); }
};

// Qt's own dialog opens small and squeezes its columns to "Ver…nis" and
// "22 Dec…": it opens large enough, and each folder's columns fit what it
// shows. A native dialog sizes itself.
void gross_genug(QFileDialog& dialog) {
    const QFontMetrics masse(dialog.font());
    QSize groesse(masse.averageCharWidth() * 120, masse.height() * 30);
    if (const QScreen* bildschirm = dialog.screen())
        groesse = groesse.boundedTo(bildschirm->availableGeometry().size() * 9 / 10);
    dialog.resize(groesse);
    auto* ansicht = dialog.findChild<QTreeView*>();
    auto* modell = dialog.findChild<QFileSystemModel*>();
    if (!ansicht || !modell)
        return;
    QObject::connect(modell, &QFileSystemModel::directoryLoaded, ansicht, [ansicht] {
        for (int spalte = 0; spalte < ansicht->header()->count(); ++spalte)
            ansicht->resizeColumnToContents(spalte);
    });
}

} // namespace

void TForm1::Button1Click(QObject*) {
    // Only a key reaches "Laden" while the panel covers it; the typed text
    // then stays unless a file replaces it.
    const bool editor_offen = Panel1->isVisible();
    anzeige.aktualisieren();
    QString pfad;
    {
        const tqt_zustand_beiseite beiseite;
        QFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        gross_genug(dialog);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            pfad = dialog.selectedFiles().constFirst();
    }
    pruefe_schliessen();
    if (!pfad.isEmpty())
        programm_laden(pfad);
    else if (editor_offen)
        return;
    editortext_setzen(Memo2, liste_programm->zeilen());
}

void TForm1::programm_laden(const QString& pfad) {
    twartezeiger zeiger;
    tprogrammtext text = programm_lesen(pfad);
    liste_programm->alle_setzen(text.zeilen);
    programm_kodierung = text.kodierung;
    haltepunkte_entfernen();
}

void TForm1::befehlszeile_ausfuehren(const tstart& start) {
    befehl([&] {
        if (!start.fehler.isEmpty())
            throw tfehler(start.fehler);
        if (start.datei.isEmpty())
            return;
        programm_laden(start.datei);
        editortext_setzen(Memo2, liste_programm->zeilen());
    });
    if (start.fehler.isEmpty() && !start.aufgabe.isEmpty())
        aufgabe_oeffnen(start.aufgabe);
}

void TForm1::Button2Click(QObject*) {
    anzeige.aktualisieren();
    QString pfad;
    {
        const tqt_zustand_beiseite beiseite;
        QFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        gross_genug(dialog);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            pfad = dialog.selectedFiles().constFirst();
    }
    pruefe_schliessen();
    if (pfad.isEmpty())
        return;
    twartezeiger zeiger;
    programm_schreiben(pfad, liste_programm->zeilen(), programm_kodierung);
}
