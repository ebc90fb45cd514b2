/*
 * Runs one program on a machine without a window and turns the way it ended into an exit status.
 * programm_laufen builds the dialogs and the machine, lets schritte_ausfuehren run it, and then
 * writes the step log and the final state where the options ask for them. The dialogs, the trace
 * and the closing messages share one tausgabe.
 */
#include "lauf.h"

#include "ausgabe.h"
#include "lauf_dialoge.h"
#include "lauf_ohne_fenster.h"
#include "optionen.h"
#include "protokoll.h"
#include "umwandlung.h"

namespace {

// One trace line, separated by tabs: step number, counter before the step, then command line and
// accumulator as kalko holds them at the call. It goes to standard error, apart from the OUT
// values.
void spur_zeile(tausgabe& aus, qint64 schritt, qint32 zaehler_vorher, const tkalko& kalko) {
    const QString zeile = QString::number(schritt) + u'\t' + zahl_als_text(zaehler_vorher) + u'\t' +
                          kalko.befehlszeile + u'\t' + zahl_als_text(kalko.akku) + u'\n';
    aus.roh_fehler(zeile.toUtf8());
}

int schritte_ausfuehren(tlauf_ohne_fenster& m, const tlaufoptionen& optionen, tausgabe& aus) {
    tlauf_ohne_fenster::tspur spur;
    // The lambda holds m and aus by reference, so spur is good only within this call.
    if (optionen.spur)
        spur = [&](qint64 schritt, qint32 zaehler_vorher) {
            spur_zeile(aus, schritt, zaehler_vorher, m.kalko);
        };
    switch (m.ganz(spur)) {
    case tlaufende::schrittgrenze:
        aus.meldung(
            QStringLiteral("Schrittgrenze von %1 erreicht, kein END ausgeführt").arg(m.schritte()));
        return status_schrittgrenze;
    case tlaufende::fehler:
        aus.meldung(fehlerbox_text(m.fehlertext()));
        return status_programmfehler;
    case tlaufende::eingabe_zu_ende:
        aus.meldung(QStringLiteral("Keine Eingabe mehr für INM in Zeile %1").arg(m.kalko.zaehler));
        return status_programmfehler;
    case tlaufende::keine_speicherstelle:
        // Its message is already written.
        return status_programmfehler;
    case tlaufende::laeuft:
    case tlaufende::end:
        break;
    }
    return status_end;
}

// As the window's displays would show the machine at the end.
void zustand_ausgeben(tlauf_ohne_fenster& m, tausgabe& aus) {
    m.kalko.daten_anzeigen();
    m.kalko.reg_anzeigen();
    aus.zeile(QStringLiteral("Akkumulator: ") + m.akku.text());
    aus.zeile(QStringLiteral("Befehlszähler: ") + m.zaehler.text());
    aus.zeile(QStringLiteral("Befehlsregister: ") + m.befehl.text());
    aus.zeile(u"Datenspeicher:");
    for (const QString& zeile : m.datenliste.zeilen())
        aus.zeile(zeile);
}

} // namespace

int programm_laufen(const tlaufoptionen& optionen, const QStringList& zeilen, tausgabe& aus,
                    std::FILE* standard_eingabe) {
    tlauf_dialoge dialoge(aus, optionen.eingaben, standard_eingabe);
    tlauf_ohne_fenster m(zeilen, dialoge, optionen.hoechste_schritte);
    if (!optionen.protokoll.isEmpty())
        protokoll_vorbereiten(m);
    int status = schritte_ausfuehren(m, optionen, aus);
    if (!optionen.protokoll.isEmpty()) {
        // The log is written after a failed run too. If writing fails, 2 replaces the run's own
        // status, so a 0 or 3 is lost, but the state below is still printed.
        try {
            protokoll_schreiben(m, optionen.protokoll);
        } catch (const tfehler& fehler) {
            aus.meldung(fehlerbox_text(fehler.text()));
            status = status_aufruf;
        }
    }
    if (optionen.zustand)
        zustand_ausgeben(m, aus);
    aus.leeren();
    return status;
}
