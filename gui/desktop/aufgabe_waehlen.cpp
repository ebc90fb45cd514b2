#include "aufgabe_waehlen.h"

#include <QFileDialog>

void aufgabe_datei_waehlen(QWidget* eltern, const QString& ordner,
                           std::function<void(const tgewaehlte_aufgabe&)> gewaehlt) {
    QString pfad;
    {
        QFileDialog dialog(eltern);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(
            {QStringLiteral("Aufgaben (*.aufgabe)"), QStringLiteral("Alle Dateien (*)")});
        if (!ordner.isEmpty())
            dialog.setDirectory(ordner);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            pfad = dialog.selectedFiles().constFirst();
    }
    if (!pfad.isEmpty())
        gewaehlt({pfad, std::nullopt});
}
