/*
 * Asks for a path and writes the log there; a cancelled dialog writes nothing.
 */
#include "protokollplatz.h"

#include "csvtabelle.h"
#include "dateidialog.h"

#include <QFileInfo>

// The window manager keeps both windows reachable.
void protokollfenster_einrichten(tprotokollfenster&) {}

void protokoll_ablegen(QWidget* eltern, const std::function<QByteArray(const QString&)>& bytes) {
    QString pfad = datei_erfragen(eltern, QFileDialog::AcceptSave,
                                  {QStringLiteral("Tabelle (*.csv)"),
                                   QStringLiteral("Arbeitsblatt zum Drucken (*.html *.htm)")});
    if (pfad.isEmpty())
        return;
    // Must come before bytes is called, which chooses the format by the name: "test" becomes
    // "test.csv" and gives a table, "test.html" stays as it is.
    if (QFileInfo(pfad).suffix().isEmpty())
        pfad += QStringLiteral(".csv");
    datei_schreiben(pfad, bytes(pfad));
}
