/*
 * Reads an exercise, gathers the line ranges of its hidden tests and writes its bytes without them
 * to standard output. If reading fails or all tests are hidden, no copy is written.
 */
#include "schuelerkopie.h"

#include "aufgabe.h"
#include "ausgabe.h"
#include "bewerten.h"
#include "bytezeilen.h"
#include "lauf.h"
#include "programmdatei.h"
#include "werkzeug.h"

int schuelerkopie_schreiben(const QString& aufgabe_pfad, tausgabe& aus) {
    const QString name = systempfad(aufgabe_pfad);
    QByteArray bytes;
    taufgabe aufgabe;
    const bool gelesen =
        aufgabe_einlesen(aus, [&] { bytes = aufgabe_bytes_lesen(aufgabe_pfad, aufgabe); });
    if (!gelesen)
        return status_aufruf;
    const tprogrammtext text = programm_dekodieren(bytes);
    std::vector<std::pair<qsizetype, qsizetype>> verdeckte;
    for (const taufgabentest& test : aufgabe.tests) {
        if (!test.verdeckt)
            continue;
        // The comment right above a test is the teacher's note on it.
        qsizetype erste = test.kopfzeile;
        // Lines count from 1 but the list from 0, so erste - 2 is the line above erste. With a
        // test head at 8 and comments on 6 and 7, erste ends at 6; a blank line stops it.
        while (erste > 1 && text.zeilen.value(erste - 2).trimmed().startsWith(u'#'))
            --erste;
        verdeckte.emplace_back(erste, test.letzte_zeile);
    }
    if (verdeckte.size() == aufgabe.tests.size()) {
        aus.meldung(QStringLiteral("%1: alle Tests sind verdeckt; die Kopie für Schüler hätte "
                                   "keinen Test.")
                        .arg(name));
        return status_aufruf;
    }
    aus.roh(tbytezeilen(bytes, text.kodierung).ohne(verdeckte));
    return status_end;
}
