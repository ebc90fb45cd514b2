#include "laufmeldung.h"

QString zeilennummer(int adresse) {
    return QStringLiteral("%1").arg(adresse, 2, 10, QLatin1Char('0'));
}

// The list marks the line that ran last; the stop is before the one that
// runs next, which the words say, so the two are not taken for one.
QString haltepunkt_meldung(int adresse) {
    return QStringLiteral("Angehalten vor Haltepunkt in Zeile %1, die als Nächste läuft – Run! "
                          "läuft weiter")
        .arg(zeilennummer(adresse));
}
