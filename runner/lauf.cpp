/*
 * Builds a machine without a window, runs the program on it and turns the way it ended into an
 * exit status. tmaschine supplies text fields, lists and dialogs held in memory in place of a
 * window's. schritte_ausfuehren alternates between long silent stretches and single steps, or goes
 * step by step when a trace is wanted. The final state can be printed after any outcome, and the
 * output is flushed last.
 */
#include "lauf.h"

#include "ausgabe.h"
#include "lauf_dialoge.h"
#include "optionen.h"
#include "speicher_werkzeug.h"
#include "uklassen.h"
#include "umwandlung.h"

#include <cstdint>

namespace {

// kalko is given the addresses of the other members, so it has to stay the last one: it is then
// constructed after them and destroyed before them.
struct tmaschine {
    tspeicher_textfeld akku, zaehler, befehl;
    tspeicher_liste programm, datenliste;
    tlauf_dialoge dialoge;
    tkalko kalko{&akku, &zaehler, &befehl, &programm, &datenliste, &dialoge};

    tmaschine(const QStringList& zeilen, tausgabe& aus, const QStringList& eingaben,
              std::FILE* standard_eingabe)
        : dialoge(aus, eingaben, standard_eingabe) {
        programm.alle_setzen(zeilen);
    }
};

// Step number, counter before the step, program line and accumulator after it, separated by tabs.
void spur_zeile(tausgabe& aus, qint64 schritt, qint32 zaehler_vorher, const tkalko& kalko) {
    const QString zeile = QString::number(schritt) + u'\t' + zahl_als_text(zaehler_vorher) + u'\t' +
                          kalko.befehlszeile + u'\t' + zahl_als_text(kalko.akku) + u'\n';
    aus.roh_fehler(zeile.toUtf8());
}

int schritte_ausfuehren(tmaschine& m, const tlaufoptionen& optionen, tausgabe& aus) {
    tkalko& kalko = m.kalko;
    qint64 schritte = 0;
    try {
        while (!kalko.ende) {
            // Checked before a step is taken, so that a program whose END is exactly the last
            // permitted step still ends normally.
            if (schritte == optionen.hoechste_schritte) {
                aus.meldung(QStringLiteral("Schrittgrenze von %1 erreicht, kein END ausgeführt")
                                .arg(schritte));
                return status_schrittgrenze;
            }
            // Steps that show, ask and raise nothing, in one stretch; the
            // trace wants every step's line.
            if (!optionen.spur) {
                // Only the steps still left are granted: with a limit of 1000 and 400 done, 600.
                // After a stretch the loop starts over, to check for the end and the limit again;
                // a stretch of 0 means that the next step needs schritt().
                const qint64 stille =
                    kalko.still_laufen(optionen.hoechste_schritte - schritte, SIZE_MAX).schritte;
                schritte += stille;
                if (stille > 0)
                    continue;
            }
            // Kept because the step itself may change the counter, and the trace shows where the
            // step began.
            const qint32 zaehler_vorher = kalko.zaehler;
            kalko.schritt();
            ++schritte;
            if (optionen.spur)
                spur_zeile(aus, schritte, zaehler_vorher, kalko);
            // This failure arrives as a flag of the dialogs and not as an exception, so it has to
            // be asked for after each single step.
            if (m.dialoge.speicherstelle_fehlt)
                return status_programmfehler;
        }
    } catch (const tfehler& fehler) {
        aus.meldung(fehlerbox_text(fehler.text()));
        return status_programmfehler;
    } catch (const teingaben_erschoepft&) {
        aus.meldung(QStringLiteral("Keine Eingabe mehr für INM in Zeile %1").arg(kalko.zaehler));
        return status_programmfehler;
    }
    return status_end;
}

// As the window's displays would show the machine at the end.
void zustand_ausgeben(tmaschine& m, tausgabe& aus) {
    // The text fields and the list read below are filled by these two calls.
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
    tmaschine m(zeilen, aus, optionen.eingaben, standard_eingabe);
    const int status = schritte_ausfuehren(m, optionen, aus);
    if (optionen.zustand)
        zustand_ausgeben(m, aus);
    aus.leeren();
    return status;
}
