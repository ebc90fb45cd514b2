/*
 * Lets the user pick a task file in the desktop's file dialog and names the shortcut for testing
 * it.
 */
#include "aufgabe_waehlen.h"
#include "aufgabenplatz.h"

#include "dateidialog.h"

void aufgabe_datei_waehlen(QWidget* eltern, const QString& ordner,
                           std::function<void(const tgewaehlte_aufgabe&)> gewaehlt) {
    const QString pfad = datei_erfragen(
        eltern, QFileDialog::AcceptOpen,
        {QStringLiteral("Aufgaben (*.aufgabe)"), QStringLiteral("Alle Dateien (*)")}, ordner);
    // An empty path means the dialog was cancelled: gewaehlt is then not called.
    if (!pfad.isEmpty())
        gewaehlt({pfad, std::nullopt});
}

QString aufgabe_testen_befehl() {
    return QStringLiteral("Strg+T");
}

// The desktop's window manager keeps both windows reachable.
void aufgabenfenster_einrichten(taufgabenfenster&) {}
