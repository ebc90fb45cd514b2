/*
 * Completes an exercise file with the results its sample solution produces. Each test runs twice:
 * once without expectations to obtain the values, once as written to check those already there.
 * New lines are collected per line number and inserted in one go by tbytezeilen after the last
 * test. A sample solution that fails to end, or a single deviating expectation, leaves the file
 * untouched.
 */
#include "fuellen.h"

#include "aufgabe.h"
#include "aufgabenlauf.h"
#include "ausgabe.h"
#include "bewerten.h"
#include "bytezeilen.h"
#include "lauf.h"
#include "programmdatei.h"
#include "umwandlung.h"
#include "werkzeug.h"

#include <QSaveFile>

namespace {

QString test_name(std::size_t i, const taufgabentest& test) {
    return QStringLiteral("Test %1 „%2“").arg(QString::number(i + 1), test.name);
}

QString zahlen_text(const std::vector<qint32>& zahlen) {
    QStringList t;
    for (const qint32 z : zahlen)
        t.append(zahl_als_text(z));
    return t.join(u' ');
}

// The blanks in front of the test's key lines, so that a new line lines up.
QString einzug(const QStringList& zeilen, qsizetype nummer) {
    // value gives an empty text for a number outside the list, and so no indentation.
    const QString& zeile = zeilen.value(nummer - 1);
    qsizetype n = 0;
    while (n < zeile.size() && (zeile[n] == u' ' || zeile[n] == u'\t'))
        ++n;
    return zeile.left(n);
}

} // namespace

int aufgabe_fuellen(const QString& aufgabe_pfad, const QString& muster_pfad, bool mit_akku,
                    tausgabe& aus) {
    const QString name = systempfad(aufgabe_pfad);
    QByteArray bytes;
    taufgabe aufgabe;
    tprogrammtext muster;
    const bool gelesen = aufgabe_einlesen(aus, [&] {
        bytes = aufgabe_bytes_lesen(aufgabe_pfad, aufgabe);
        muster = programm_lesen(muster_pfad);
    });
    if (!gelesen)
        return status_aufruf;
    // Decoded from the same bytes the exercise was parsed from: the lines serve for the
    // indentation, the encoding for inserting.
    const tprogrammtext text = programm_dekodieren(bytes);

    std::map<qsizetype, QStringList> einschuebe;
    bool abweichung = false;
    int ergaenzt = 0;
    for (std::size_t i = 0; i < aufgabe.tests.size(); ++i) {
        const taufgabentest& test = aufgabe.tests[i];
        // The sample solution's run, nothing expected, every output kept.
        taufgabentest frei = test;
        // Only the copy loses its expectations and its step limit; test keeps them for the second
        // run.
        frei.ausgaben.reset();
        frei.akku.reset();
        frei.zellen.clear();
        frei.hoechstens_schritte.reset();
        const ttestergebnis lauf = test_ausfuehren(muster.zeilen, frei, true);
        // Without a regular end there are no values to take over, so this stops at the first such
        // test. Deviations below are gathered instead, so that one call names them all.
        if (!lauf.end) {
            aus.meldung(QStringLiteral("%1: die Musterlösung %2 besteht ihn nicht: %3. Nichts "
                                       "geschrieben.")
                            .arg(test_name(i, test), systempfad(muster_pfad), lauf.grund));
            return status_programmfehler;
        }
        const ttestergebnis geprueft = test_ausfuehren(muster.zeilen, test);
        if (!geprueft.bestanden) {
            aus.zeile(QStringLiteral("%1: weicht von der Musterlösung ab: %2")
                          .arg(test_name(i, test), geprueft.grund));
            abweichung = true;
        }
        // This creates the entry even if nothing will be added; it is erased again below when it
        // stays empty.
        QStringList& neu = einschuebe[test.letzte_zeile];
        const QString vorne = einzug(
            text.zeilen, test.letzte_zeile == test.kopfzeile ? test.kopfzeile : test.letzte_zeile);
        // Only a missing expectation is added. Outputs 3 and 4 give "Ausgabe: 3 4"; a run without
        // outputs gives a bare "Ausgabe:".
        if (!test.ausgaben) {
            const QString werte = zahlen_text(lauf.ausgaben);
            neu.append(vorne + QStringLiteral("Ausgabe:") +
                       (werte.isEmpty() ? QString() : u' ' + werte));
            ++ergaenzt;
        }
        // Where the outputs tell the result, the accumulator is a means: a
        // right solution may leave another value in it.
        if (!test.akku && !test.akku_beliebig && (mit_akku || lauf.ausgaben.empty())) {
            neu.append(vorne + QStringLiteral("Akku: ") + zahl_als_text(lauf.akku));
            ++ergaenzt;
        }
        // Keeps einschuebe.empty() meaning that there is nothing to write. neu refers into the
        // entry and must not be used after this.
        if (neu.isEmpty())
            einschuebe.erase(test.letzte_zeile);
    }
    if (abweichung) {
        aus.meldung(QStringLiteral("%1: nichts geschrieben, erst die abweichenden Erwartungen "
                                   "oder die Musterlösung berichtigen.")
                        .arg(name));
        return status_durchgefallen;
    }
    if (!einschuebe.empty()) {
        const QByteArray neu = tbytezeilen(bytes, text.kodierung).mit(einschuebe);
        // QSaveFile writes to a temporary file and replaces the exercise only in commit, so a
        // failed write leaves the old file whole.
        QSaveFile datei(aufgabe_pfad);
        if (!datei.open(QIODevice::WriteOnly) || datei.write(neu) != neu.size() ||
            !datei.commit()) {
            aus.meldung(fehlerbox_text(QStringLiteral("Datei %1 kann nicht erstellt werden. %2")
                                           .arg(name, datei.errorString())));
            return status_aufruf;
        }
    }
    // Also reached when nothing was missing: the file is then not written, and the line reports 0
    // additions.
    aus.zeile(QStringLiteral("%1: %2 Erwartungen ergänzt, %3 Tests geprüft")
                  .arg(name)
                  .arg(ergaenzt)
                  .arg(aufgabe.tests.size()));
    return status_end;
}
