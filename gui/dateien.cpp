// "Laden" and "Speichern" below the program list.
#include "fenster.h"

#include <QApplication>
#include <QFileDialog>
#include <QPlainTextEdit>

namespace {

// A long load shows the wait cursor.
struct twartezeiger {
    twartezeiger() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~twartezeiger() { QApplication::restoreOverrideCursor(); }
};

QString als_editortext(const QStringList& zeilen) {
    if (zeilen.isEmpty())
        return {};
    return zeilen.join(u'\n') + u'\n';
}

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
        tprogrammtext text = programm_lesen(pfad);
        liste_programm->alle_setzen(text.zeilen);
        programm_kodierung = text.kodierung;
    }
    Memo2->setPlainText(als_editortext(liste_programm->zeilen()));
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
    if (pfad.isEmpty())
        return;
    twartezeiger zeiger;
    programm_schreiben(pfad, liste_programm->zeilen(), programm_kodierung);
}
