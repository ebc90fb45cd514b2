/*
 * Turns the step journal back into the rows of the step log and makes their texts.
 * protokoll_bereich clips the wanted steps to those the journal still keeps; protokoll_fuellen
 * then starts from the machine's present registers and cells and undoes one step after the other,
 * filling each row from the state on both sides of its step. The text methods need only a finished
 * row, not the machine. Column numbers 0 to 7 tie the header, the fields and the number columns
 * together.
 */
#include "protokollzeilen.h"

#include "umwandlung.h"
#include "zeilenform.h"

#include <algorithm>
#include <unordered_map>

namespace {

std::size_t stellen_von(const tschrittlage& lage) {
    return lage.stellen_und_ende & ~tschrittlage::ende_bit;
}

// The first cell numbered nr among the first n, as the machine looks it up.
std::size_t stelle_suchen(const std::vector<tspeicherstelle>& daten, std::size_t n, qint32 nr) {
    // Where a number occurs twice the lower index wins, and n itself stands for not found, so
    // callers compare the result with n.
    for (std::size_t i = 0; i < n; ++i) {
        if (daten[i].nr == nr)
            return i;
    }
    return n;
}

} // namespace

QStringList zellen_aenderung(std::size_t stellen_vorher, std::size_t stellen_nachher,
                             const std::vector<tspeicherstelle>& geschrieben) {
    QStringList teile;
    // One added cell gives no size message, because geschrieben lists it: 3 to 4 gives none, 3 to
    // 5 gives "mit 5 Stellen", 3 to 0 gives "leer". The bound is a sum because the unsigned
    // difference would wrap when cells are lost.
    if (stellen_nachher == 0 && stellen_vorher > 0)
        teile.append(QStringLiteral("Datenspeicher leer"));
    else if (stellen_nachher < stellen_vorher || stellen_nachher > stellen_vorher + 1)
        teile.append(QStringLiteral("Datenspeicher mit %1 Stellen").arg(stellen_nachher));
    for (const tspeicherstelle& s : geschrieben)
        teile.append(stelle_als_text(s));
    return teile;
}

QString tprotokollzeile::zellen() const {
    if (anzahl_geschrieben == 0 && stellen_nachher == stellen_vorher)
        return {};
    return zellen_aenderung(stellen_vorher, stellen_nachher,
                            {geschrieben, geschrieben + anzahl_geschrieben})
        .join(QStringLiteral(", "));
}

QString tprotokollzeile::ein_aus() const {
    switch (art) {
    case tart::ausgabe:
        return QStringLiteral("Ausgabe ") + zahl_als_text(wert);
    case tart::eingabe:
        return QStringLiteral("Eingabe ") + zahl_als_text(wert);
    case tart::eingabe_ohne_stelle:
        return QStringLiteral("Eingabe (keine Speicherstelle %1)").arg(zahl_als_text(wert));
    default:
        return {};
    }
}

QString tprotokollzeile::hinweis() const {
    switch (art) {
    case tart::ungueltig:
        return meldung_ungueltiger_wert;
    case tart::ohne_operand:
        return meldung_keine_speicherstelle + zahl_als_text(adresse);
    case tart::fehler:
        return fehler;
    default:
        return {};
    }
}

// From the newest step back: the machine as it stands is the state after
// the newest, and each entry tells the state before its step, so a cell's
// content after a step is what the next step that wrote it found there.
tprotokollbereich protokoll_bereich(const tkalko& kalko, quint64 von) {
    const tschrittbuch* buch = kalko.schrittbuch();
    if (!buch)
        return {von, von};
    // bis is exclusive, and the outer min keeps von from passing it. With steps 5 to 11 kept, bis
    // is 12: von 2 gives 5 to 12, von 20 the empty range 12 to 12. So bis - von cannot wrap.
    const quint64 bis = buch->naechste_nummer();
    return {std::min(std::max(von, buch->erste_nummer()), bis), bis};
}

std::vector<tprotokollzeile> protokoll_zeilen(tkalko& kalko, quint64 von,
                                              const tschrittfehler& fehler) {
    const tprotokollbereich b = protokoll_bereich(kalko, von);
    std::vector<tprotokollzeile> zeilen(static_cast<std::size_t>(b.bis - b.von));
    protokoll_fuellen(kalko, b, fehler, [&](quint64 n) -> tprotokollzeile& {
        return zeilen[static_cast<std::size_t>(n - b.von)];
    });
    return zeilen;
}

// bereich.bis must be the journal's next number, as protokoll_bereich gives it, because the walk
// starts from the machine as it is now. platz must give a fresh row: art is set only in some
// cases, and anzahl_geschrieben counts up from what it holds.
void protokoll_fuellen(tkalko& kalko, tprotokollbereich bereich, const tschrittfehler& fehler,
                       const std::function<tprotokollzeile&(quint64 nummer)>& platz) {
    const tschrittbuch* buch = kalko.schrittbuch();
    if (!buch || bereich.von >= bereich.bis)
        return;
    kalko.register_nachziehen();
    // By index in daten: the content a cell had after the step in hand, for cells that a newer
    // step wrote. If the newest step changed a cell from 7 to 9 and the one before it from 5 to 7,
    // the rows show 9, then 7.
    std::unordered_map<std::size_t, qint32> spaeter;
    const auto inhalt = [&](std::size_t i) {
        const auto da = spaeter.find(i);
        return da != spaeter.end() ? da->second : kalko.daten[i].inhalt;
    };
    using tart = tprotokollzeile::tart;
    qint32 akku = kalko.akku;
    qint32 zaehler = kalko.zaehler;
    std::size_t stellen = kalko.daten.size();
    QString befehl = kalko.befehlszeile;
    // With von 5 and bis 8 the body sees 7, 6, 5; von 0 ends the loop too, although n is unsigned.
    for (quint64 n = bereich.bis; n-- > bereich.von;) {
        const tschritteintrag& e = buch->eintrag(n);
        const tschrittlage lage = buch->lage_vor(n);
        const std::size_t stellen_vorher = stellen_von(lage);
        tprotokollzeile& z = platz(n);
        z.nummer = n;
        z.adresse = e.zaehler;
        z.akku = akku;
        z.zaehler = zaehler;
        z.befehl = std::move(befehl);
        z.stellen_vorher = static_cast<quint32>(stellen_vorher);
        z.stellen_nachher = static_cast<quint32>(stellen);
        if (e.zelle < stellen_vorher && e.zelle < stellen)
            z.geschrieben[z.anzahl_geschrieben++] = {kalko.daten[e.zelle].nr, inhalt(e.zelle)};
        // The added cell sits at the index equal to the old size. The condition above wants an
        // index below that size, so no cell is listed twice and two places suffice.
        if (stellen == stellen_vorher + 1)
            z.geschrieben[z.anzahl_geschrieben++] = {kalko.daten[stellen_vorher].nr,
                                                     inhalt(stellen_vorher)};

        const auto fehlt = fehler.empty() ? fehler.end() : fehler.find(n);
        // zaehler is still the counter after the step. If it did not move, INM counts as having
        // refused its value and OUT gets no output entry.
        const bool weiter = zaehler != e.zaehler;
        if (fehlt != fehler.end()) {
            z.art = tart::fehler;
            z.fehler = fehlt->second;
            // A counter outside the program fetched no line.
            if (e.zaehler < 0 || e.zaehler >= kalko.progspeicher->anzahl())
                z.befehl.clear();
        } else if (!z.befehl.isEmpty()) {
            const tzeilenform form = zeile_zerlegen(z.befehl);
            if (form.operand_fehlt) {
                z.art = tart::ohne_operand;
            } else if (form.befehl == tbefehl::out && weiter) {
                // Looked up among as many cells as existed after this step, so a cell added later
                // is not found; the value is then -1.
                const std::size_t i = stelle_suchen(kalko.daten, stellen, form.operand);
                z.art = tart::ausgabe;
                z.wert = i < stellen ? inhalt(i) : -1;
            } else if (form.befehl == tbefehl::inm && !weiter) {
                z.art = tart::ungueltig;
            } else if (form.befehl == tbefehl::inm && e.zelle < stellen) {
                z.art = tart::eingabe;
                z.wert = inhalt(e.zelle);
            } else if (form.befehl == tbefehl::inm) {
                z.art = tart::eingabe_ohne_stelle;
                z.wert = form.operand;
            }
        }

        // Back to the state before the step, which is the state after the
        // one before.
        if (e.zelle != tschritteintrag::keine_zelle)
            spaeter[e.zelle] = e.alt;
        akku = e.akku;
        zaehler = e.zaehler;
        stellen = stellen_vorher;
        // With no line, or an epoch the journal does not have, the older row gets an empty befehl
        // and, unless fehler names its step, keeps art nichts.
        befehl = lage.zeile >= 0 && buch->hat_epoche(lage.epoche)
                     ? buch->zeile(lage.epoche, lage.zeile)
                     : QString();
    }
}

// The order is the column number that protokoll_feld switches on and protokoll_zahlspalten
// follows; a new column changes all three and protokoll_spalten.
QStringList protokoll_kopf() {
    return {QStringLiteral("Schritt"),         QStringLiteral("Adresse"),
            QStringLiteral("Befehlsregister"), QStringLiteral("Akkumulator"),
            QStringLiteral("Befehlszähler"),   QStringLiteral("Datenspeicher"),
            QStringLiteral("Ein-/Ausgabe"),    QStringLiteral("Hinweis")};
}

QString protokoll_feld(const tprotokollzeile& zeile, quint64 schritt, int spalte) {
    switch (spalte) {
    case 0:
        return QString::number(schritt);
    case 1:
        return zahl_als_text(zeile.adresse);
    case 2:
        return zeile.befehl;
    case 3:
        return zahl_als_text(zeile.akku);
    case 4:
        return zahl_als_text(zeile.zaehler);
    case 5:
        return zeile.zellen();
    case 6:
        return zeile.ein_aus();
    case 7:
        return zeile.hinweis();
    default:
        return {};
    }
}

QStringList protokoll_felder(const tprotokollzeile& zeile, quint64 schritt) {
    QStringList f;
    for (int s = 0; s < protokoll_spalten; ++s)
        f.append(protokoll_feld(zeile, schritt, s));
    return f;
}

QList<bool> protokoll_zahlspalten() {
    return {true, true, false, true, true, false, false, false};
}

QString weggelassen_text(quint64 anzahl) {
    return anzahl == 1 ? QStringLiteral("Der erste Schritt steht nicht mehr im Protokoll: es "
                                        "hält die letzten 100 000 Schritte.")
                       : QStringLiteral("Die ersten %1 Schritte stehen nicht mehr im Protokoll: "
                                        "es hält die letzten 100 000 Schritte.")
                             .arg(anzahl);
}
