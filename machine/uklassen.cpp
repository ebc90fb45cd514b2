#include "uklassen.h"

#include "umwandlung.h"

#include <limits>

namespace {

// A mnemonic as one number, so that the dispatch is a plain switch.
constexpr quint64 code(char16_t a, char16_t b, char16_t c) {
    return (quint64(a) << 32) | (quint64(b) << 16) | quint64(c);
}
constexpr quint64 code(const char (&m)[4]) {
    return code(m[0], m[1], m[2]);
}

quint64 mnemonic_code(QStringView m) {
    if (m.size() != 3)
        return 0;
    return code(m[0].unicode(), m[1].unicode(), m[2].unicode());
}

qint32 plus(qint32 a, qint32 b) {
    return static_cast<qint32>(quint32(a) + quint32(b));
}
qint32 minus(qint32 a, qint32 b) {
    return static_cast<qint32>(quint32(a) - quint32(b));
}
qint32 mal(qint32 a, qint32 b) {
    return static_cast<qint32>(quint32(a) * quint32(b));
}

constexpr std::size_t hoechstens_geaendert = 64;

} // namespace

// Written into a buffer on the stack: a run formats a line at almost every
// STA.
tstellentext::tstellentext(const tspeicherstelle& stelle) {
    puffer[0] = u'N';
    puffer[1] = u'r';
    puffer[2] = u' ';
    n = 3;
    const auto zahl = [this](qint32 wert) {
        quint32 betrag = wert < 0 ? 0u - quint32(wert) : quint32(wert);
        if (wert < 0)
            puffer[n++] = u'-';
        char16_t ziffern[10];
        std::size_t k = 0;
        do {
            ziffern[k++] = char16_t(u'0' + betrag % 10);
            betrag /= 10;
        } while (betrag != 0);
        while (k > 0)
            puffer[n++] = ziffern[--k];
    };
    zahl(stelle.nr);
    puffer[n++] = u':';
    puffer[n++] = u' ';
    zahl(stelle.inhalt);
}

QString stelle_als_text(const tspeicherstelle& stelle) {
    return tstellentext(stelle).text().toString();
}

tkalko::tkalko(ttextfeld* eda, ttextfeld* edz, ttextfeld* edb, tlistenfeld* ps, tlistenfeld* ds,
               tdialoge* dlg)
    : progspeicher(ps), datspeicher(ds), ed_akku(eda), ed_zaehler(edz), ed_befehl(edb),
      dialoge(dlg) {}

void tkalko::defs_einrichten() {
    // Collected first, so that a scan that would pass the bound adds nothing.
    std::vector<tspeicherstelle> neue;
    const int n = progspeicher->anzahl();
    for (int i = 0; i < n; ++i) {
        const QString& zeile = progspeicher->zeile(i);
        if (zeichen(zeile, 4, 3) != u"DEF")
            continue;
        const auto nr = zahl_aus_text(zeichen(zeile, 1, 2));
        if (!nr)
            continue;
        neue.push_back({*nr, zahl_aus_text(zeichen(zeile, 7, 2)).value_or(0)});
    }
    if (neue.size() > hoechste_stellenzahl - daten.size())
        throw tfehler(QStringLiteral("Datenspeicher voll: höchstens %1 Speicherstellen")
                          .arg(hoechste_stellenzahl));
    daten.insert(daten.end(), neue.begin(), neue.end());
}

qint32 tkalko::operand_holen(qint32 st) const {
    for (const tspeicherstelle& stelle : daten) {
        if (stelle.nr == st)
            return stelle.inhalt;
    }
    return -1;
}

void tkalko::daten_speichern(qint32 dat, qint32 st) {
    for (std::size_t i = 0; i < daten.size(); ++i) {
        if (daten[i].nr != st)
            continue;
        daten[i].inhalt = dat;
        if (i < angezeigt && !alles_neu) {
            if (geaendert.size() >= hoechstens_geaendert)
                alles_neu = true;
            else if (geaendert.empty() || geaendert.back() != i)
                geaendert.push_back(i);
        }
        return;
    }
}

void tkalko::daten_anzeigen() {
    // Called after every step of a run; most steps change no cell.
    if (!alles_neu && geaendert.empty() && angezeigt == daten.size() &&
        datspeicher->anzahl() == static_cast<int>(angezeigt))
        return;
    // The list ends up exactly as if it were cleared and refilled.
    if (daten.size() < angezeigt || datspeicher->anzahl() != static_cast<int>(angezeigt))
        alles_neu = true;
    if (alles_neu) {
        datspeicher->leeren();
        angezeigt = 0;
    } else {
        for (std::size_t i : geaendert)
            datspeicher->ersetzen(static_cast<int>(i), tstellentext(daten[i]).text());
    }
    geaendert.clear();
    alles_neu = false;
    for (; angezeigt < daten.size(); ++angezeigt)
        datspeicher->hinzufuegen(stelle_als_text(daten[angezeigt]));
}

void tkalko::reg_anzeigen() {
    ed_akku->setze_zahl(akku);
    ed_befehl->setze_text(befehlszeile);
    ed_zaehler->setze_zahl(zaehler);
}

void tkalko::reset() {
    progspeicher->leeren();
    datspeicher->leeren();
    daten.clear();
    angezeigt = 0;
    geaendert.clear();
    alles_neu = false;
    akku = 0;
    zaehler = 0;
    befehlszeile.clear();
    ende = false;
}

void tkalko::schritt() {
    if (zaehler == 0)
        defs_einrichten();
    progspeicher->auswaehlen(zaehler);
    befehlszeile = progspeicher->zeile(zaehler);

    const quint64 befehl = mnemonic_code(zeichen(befehlszeile, 4, 3));
    // at(), not [], which would copy the line the register shares with the list.
    const bool sprung = befehlszeile.size() >= 4 && befehlszeile.at(3) == u'J';

    qint32 operand = 0;
    if (befehl != code("DEC") && befehl != code("INC") && befehl != code("END") &&
        befehl != code("NEG")) {
        const auto wert = zahl_aus_text(zeichen(befehlszeile, 8, 2));
        if (!wert) {
            dialoge->meldung(meldung_keine_speicherstelle + zahl_als_text(zaehler));
            return;
        }
        operand = *wert;
    }

    const auto springe_wenn = [&](bool bedingung) {
        zaehler = bedingung ? operand : plus(zaehler, 1);
    };
    switch (befehl) {
    case code("JMP"):
        zaehler = operand;
        break;
    case code("JMS"):
        springe_wenn(akku < 0);
        break;
    case code("JPL"):
        springe_wenn(akku > 0);
        break;
    case code("JZE"):
        springe_wenn(akku == 0);
        break;
    case code("JNM"):
        springe_wenn(akku >= 0);
        break;
    case code("JNP"):
        springe_wenn(akku <= 0);
        break;
    case code("JNZ"):
        springe_wenn(akku != 0);
        break;
    case code("END"):
        ende = true;
        zaehler = 0;
        return;
    default:
        break;
    }

    switch (befehl) {
    case code("LDA"):
        akku = operand_holen(operand);
        break;
    case code("STA"):
        daten_speichern(akku, operand);
        break;
    case code("ADD"):
        akku = plus(akku, operand_holen(operand));
        break;
    case code("SUB"):
        akku = minus(akku, operand_holen(operand));
        break;
    case code("INC"):
        akku = plus(akku, 1);
        break;
    case code("DEC"):
        akku = minus(akku, 1);
        break;
    case code("NEG"):
        akku = minus(0, akku);
        break;
    case code("MUL"):
        akku = mal(akku, operand_holen(operand));
        break;
    case code("DIV"): {
        const qint32 teiler = operand_holen(operand);
        if (teiler == 0)
            throw tfehler(QStringLiteral("Division durch Null"));
        if (teiler == -1 && akku == std::numeric_limits<qint32>::min())
            throw tfehler(QStringLiteral("Integerüberlauf"));
        akku /= teiler;
        break;
    }
    case code("OUT"):
        dialoge->meldung(zahl_als_text(operand_holen(operand)));
        break;
    case code("INM"): {
        const QString antwort = dialoge->eingabe(QStringLiteral("Eingabe"),
                                                 QStringLiteral("Bitte Wert eingeben:"), QString());
        const auto wert = zahl_aus_text(antwort);
        if (!wert) {
            dialoge->meldung(meldung_ungueltiger_wert);
            return;
        }
        daten_speichern(*wert, operand);
        break;
    }
    default:
        break;
    }

    if (!sprung)
        zaehler = plus(zaehler, 1);
}
