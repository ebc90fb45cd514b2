/*
 * Builds the line number and breakpoint texts; address 9 becomes 09, 100 stays 100.
 */
#include "laufmeldung.h"

QString zeilennummer(int adresse) {
    return QStringLiteral("%1").arg(adresse, 2, 10, QLatin1Char('0'));
}

QString haltepunkt_meldung(int adresse) {
    return QStringLiteral("Angehalten vor Haltepunkt in Zeile %1 – Run! läuft weiter")
        .arg(zeilennummer(adresse));
}
