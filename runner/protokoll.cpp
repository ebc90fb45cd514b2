/*
 * Writes the recorded steps of a finished run as a CSV table, at most the newest 100'000.
 * Recording must be switched on before the run, as the rows are read from the journal afterwards.
 */
#include "protokoll.h"

#include "csvtabelle.h"
#include "protokollzeilen.h"

namespace {
// As many rows as the window's log keeps.
constexpr quint64 hoechste_zeilen = 100'000;
} // namespace

void protokoll_vorbereiten(tlauf_ohne_fenster& m) {
    m.kalko.schritte_merken(true);
}

void protokoll_schreiben(tlauf_ohne_fenster& m, const QString& pfad) {
    const tschrittbuch* buch = m.kalko.schrittbuch();
    const quint64 bis = buch->naechste_nummer();
    // With bis at 100'005, von is 5, so steps 0 to 4 are left out.
    const quint64 von = bis > hoechste_zeilen ? bis - hoechste_zeilen : 0;
    tschrittfehler fehler;
    // The fault belongs to the last step, bis - 1; at 0 the unsigned subtraction would wrap round.
    if (bis > 0 && m.ende() == tlaufende::fehler)
        fehler[bis - 1] = m.fehlertext();
    else if (bis > 0 && m.ende() == tlaufende::eingabe_zu_ende)
        fehler[bis - 1] = QStringLiteral("Keine Eingabe mehr");
    const std::vector<tprotokollzeile> zeilen = protokoll_zeilen(m.kalko, von, fehler);
    tcsvtabelle tabelle;
    tabelle.zeile(protokoll_kopf());
    for (const tprotokollzeile& z : zeilen)
        tabelle.zeile(protokoll_felder(z, z.nummer + 1), protokoll_zahlspalten());
    if (!zeilen.empty() && zeilen.front().nummer > 0)
        tabelle.zeile({weggelassen_text(zeilen.front().nummer)});
    tabelle.schreiben(pfad);
}
