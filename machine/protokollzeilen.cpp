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
    if (stellen_nachher < stellen_vorher || stellen_nachher > stellen_vorher + 1)
        teile.append(QStringLiteral("Datenspeicher mit %1 Stellen").arg(stellen_nachher));
    for (const tspeicherstelle& s : geschrieben)
        teile.append(stelle_als_text(s));
    return teile;
}

// From the newest step back: the machine as it stands is the state after
// the newest, and each entry tells the state before its step, so a cell's
// content after a step is what the next step that wrote it found there.
std::vector<tprotokollzeile> protokoll_zeilen(tkalko& kalko, quint64 von,
                                              const tschrittfehler& fehler) {
    const tschrittbuch* buch = kalko.schrittbuch();
    if (!buch)
        return {};
    const quint64 bis = buch->naechste_nummer();
    von = std::max(von, buch->erste_nummer());
    if (von >= bis)
        return {};
    kalko.register_nachziehen();
    std::vector<tprotokollzeile> zeilen(bis - von);
    std::unordered_map<std::size_t, qint32> spaeter;
    const auto inhalt = [&](std::size_t i) {
        const auto da = spaeter.find(i);
        return da != spaeter.end() ? da->second : kalko.daten[i].inhalt;
    };
    qint32 akku = kalko.akku;
    qint32 zaehler = kalko.zaehler;
    std::size_t stellen = kalko.daten.size();
    QString befehl = kalko.befehlszeile;
    for (quint64 n = bis; n-- > von;) {
        const tschritteintrag& e = buch->eintrag(n);
        const tschrittlage lage = buch->lage_vor(n);
        const std::size_t stellen_vorher = stellen_von(lage);
        tprotokollzeile& z = zeilen[n - von];
        z.nummer = n;
        z.adresse = e.zaehler;
        z.akku = akku;
        z.zaehler = zaehler;
        z.befehl = befehl;
        const auto fehlt = fehler.find(n);
        if (fehlt != fehler.end()) {
            z.hinweis = fehlt->second;
            // A counter outside the program fetched no line.
            if (e.zaehler < 0 || e.zaehler >= kalko.progspeicher->anzahl())
                z.befehl.clear();
        }

        std::vector<tspeicherstelle> geschrieben;
        if (e.zelle < stellen_vorher && e.zelle < stellen)
            geschrieben.push_back({kalko.daten[e.zelle].nr, inhalt(e.zelle)});
        if (stellen == stellen_vorher + 1)
            geschrieben.push_back({kalko.daten[stellen_vorher].nr, inhalt(stellen_vorher)});
        z.zellen =
            zellen_aenderung(stellen_vorher, stellen, geschrieben).join(QStringLiteral(", "));

        const bool weiter = zaehler != e.zaehler;
        const tzeilenform form = zeile_zerlegen(z.befehl);
        if (!z.hinweis.isEmpty() || z.befehl.isEmpty()) {
        } else if (form.operand_fehlt) {
            z.hinweis = meldung_keine_speicherstelle + zahl_als_text(e.zaehler);
        } else if (form.befehl == tbefehl::out && weiter) {
            const std::size_t i = stelle_suchen(kalko.daten, stellen, form.operand);
            z.ein_aus = QStringLiteral("Ausgabe ") + zahl_als_text(i < stellen ? inhalt(i) : -1);
        } else if (form.befehl == tbefehl::inm) {
            if (!weiter)
                z.hinweis = meldung_ungueltiger_wert;
            else if (e.zelle < stellen)
                z.ein_aus = QStringLiteral("Eingabe ") + zahl_als_text(inhalt(e.zelle));
            else
                z.ein_aus = QStringLiteral("Eingabe (keine Speicherstelle %1)")
                                .arg(zahl_als_text(form.operand));
        }

        // Back to the state before the step, which is the state after the
        // one before.
        if (e.zelle != tschritteintrag::keine_zelle)
            spaeter[e.zelle] = e.alt;
        akku = e.akku;
        zaehler = e.zaehler;
        stellen = stellen_vorher;
        befehl = lage.zeile >= 0 && buch->hat_epoche(lage.epoche)
                     ? buch->zeile(lage.epoche, lage.zeile)
                     : QString();
    }
    return zeilen;
}

QStringList protokoll_kopf() {
    return {QStringLiteral("Schritt"),         QStringLiteral("Adresse"),
            QStringLiteral("Befehlsregister"), QStringLiteral("Akkumulator"),
            QStringLiteral("Befehlszähler"),   QStringLiteral("Datenspeicher"),
            QStringLiteral("Ein-/Ausgabe"),    QStringLiteral("Hinweis")};
}

QStringList protokoll_felder(const tprotokollzeile& zeile, quint64 schritt) {
    return {QString::number(schritt),
            zahl_als_text(zeile.adresse),
            zeile.befehl,
            zahl_als_text(zeile.akku),
            zahl_als_text(zeile.zaehler),
            zeile.zellen,
            zeile.ein_aus,
            zeile.hinweis};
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
