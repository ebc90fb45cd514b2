/*
 * Drives one program to its end without a window. weiter lets still_laufen take the silent
 * stretches and runs the other steps singly; a message raised within such a step lands in meldung,
 * which sets a flag that weiter checks right after the step. The first end reached is kept in
 * ende_, and later calls return it without running on.
 */
#include "lauf_ohne_fenster.h"

#include <cstdint>

void tdialoge_ohne_fenster::meldung(const QString& text) {
    if (text.startsWith(meldung_keine_speicherstelle)) {
        speicherstelle_fehlt = true;
        hinweis(text);
    } else if (text == meldung_ungueltiger_wert) {
        hinweis(text);
    } else {
        ausgabe(text);
    }
}

tlauf_ohne_fenster::tlauf_ohne_fenster(const QStringList& zeilen, tdialoge_ohne_fenster& dialoge,
                                       qint64 grenze)
    : kalko(&akku, &zaehler, &befehl, &programm, &datenliste, &dialoge), dialoge_(dialoge),
      grenze_(grenze) {
    programm.alle_setzen(zeilen);
}

tlaufende tlauf_ohne_fenster::weiter(qint64 hoechstens, const tspur& spur) {
    if (ende_ != tlaufende::laeuft)
        return ende_;
    // The smaller amount is taken before adding, so a huge hoechstens cannot overflow: at step 90
    // of 100, 50 more give bis = 100.
    const qint64 bis = schritte_ + std::min(hoechstens, grenze_ - schritte_);
    try {
        while (!kalko.ende) {
            // Tested before bis: at the limit both are equal, and laeuft would be wrong.
            if (schritte_ == grenze_)
                return ende_ = tlaufende::schrittgrenze;
            if (schritte_ == bis)
                return tlaufende::laeuft;
            // Steps that show, ask and raise nothing, in one stretch; the
            // trace wants every step's line.
            if (!spur) {
                const qint64 stille = kalko.still_laufen(bis - schritte_, SIZE_MAX).schritte;
                schritte_ += stille;
                if (stille > 0)
                    continue;
            }
            const qint32 zaehler_vorher = kalko.zaehler;
            kalko.schritt();
            ++schritte_;
            if (spur)
                spur(schritte_, zaehler_vorher);
            if (dialoge_.speicherstelle_fehlt)
                return ende_ = tlaufende::keine_speicherstelle;
        }
    } catch (const tfehler& fehler) {
        fehlertext_ = fehler.text();
        return ende_ = tlaufende::fehler;
    } catch (const teingaben_erschoepft&) {
        return ende_ = tlaufende::eingabe_zu_ende;
    }
    return ende_ = tlaufende::end;
}
