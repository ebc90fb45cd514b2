/*
 * Lets the user pick an exercise file in a dialog and passes its path to the callback. After a
 * cancelled dialog the path is empty and the callback is not called.
 */
#include "aufgabe_waehlen.h"
#include "aufgabenplatz.h"

#include "dateidialog.h"

void aufgabe_datei_waehlen(QWidget* eltern, const QString& ordner,
                           std::function<void(const tgewaehlte_aufgabe&)> gewaehlt) {
    const QString pfad = datei_erfragen(
        eltern, QFileDialog::AcceptOpen,
        {QStringLiteral("Aufgaben (*.aufgabe)"), QStringLiteral("Alle Dateien (*)")}, ordner);
    if (!pfad.isEmpty())
        gewaehlt({pfad, std::nullopt});
}

// The desktop's window manager keeps both windows reachable.
void aufgabenfenster_einrichten(taufgabenfenster&) {}
