// The machine on programs made from the fuzzer's bytes. After every step the
// data memory must hold what its rules allow and nothing else, and after every
// refresh the data list must read as if it had been rebuilt from scratch.
// Each step must also do exactly what a plain step does that takes its line
// apart afresh, while lines are replaced at random between the steps.
#include "schlichte_maschine.h"
#include "speicher_werkzeug.h"
#include "uklassen.h"
#include "umwandlung.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr int hoechste_zeilenzahl = 40;
constexpr int hoechste_schrittzahl = 600;

using tdaten = std::vector<tspeicherstelle>;

struct tstand {
    tspeicher_textfeld akku, zaehler, befehl;
    tspeicher_liste programm, datenliste;
    tspeicher_dialoge dialoge;
    tkalko kalko{&akku, &zaehler, &befehl, &programm, &datenliste, &dialoge};
};

void zeige(const char* titel, const tdaten& daten) {
    std::fprintf(stderr, "%s:", titel);
    for (const tspeicherstelle& s : daten)
        std::fprintf(stderr, " %d=%d", s.nr, s.inhalt);
    std::fprintf(stderr, "\n");
}

[[noreturn]] void fehlschlag(const char* was, const tstand& stand) {
    std::fprintf(stderr, "%s\nBefehlszeile: \"%s\", Zähler %d, Akku %d\nProgramm:\n", was,
                 stand.kalko.befehlszeile.toUtf8().constData(), stand.kalko.zaehler,
                 stand.kalko.akku);
    for (const QString& zeile : stand.programm.zeilen())
        std::fprintf(stderr, "  \"%s\"\n", zeile.toUtf8().constData());
    zeige("Datenspeicher", stand.kalko.daten);
    std::abort();
}

// A number in a two-character field, mostly as people write it.
QString zahlfeld(FuzzedDataProvider& d, int zahl) {
    switch (d.ConsumeIntegralInRange(0, 11)) {
    case 6:
        return QString::number(zahl).rightJustified(2, u' ');
    case 7:
        return u'$' + QString::number(zahl, 16).toUpper();
    case 8:
        return u'x' + QString::number(zahl % 16, 16);
    case 9:
        return u'-' + QString::number(zahl % 10);
    case 10:
        return QString::number(zahl % 10);
    case 11: {
        const std::string roh = d.ConsumeBytesAsString(2);
        return QString::fromLatin1(roh.data(), qsizetype(roh.size()));
    }
    default:
        return QString::number(zahl).rightJustified(2, u'0');
    }
}

// Cell numbers stay few, so that reads and writes meet the cells of the DEF
// lines, and now and then several cells share one.
QString zellfeld(FuzzedDataProvider& d) {
    return zahlfeld(d, d.ConsumeBool() ? d.ConsumeIntegralInRange(10, 13)
                                       : d.ConsumeIntegralInRange(0, 99));
}

QString zufallszeile(FuzzedDataProvider& d, int nr, int zeilenzahl) {
    static const char* const befehle[] = {"LDA", "STA", "ADD", "SUB", "MUL", "DIV", "INC",
                                          "DEC", "NEG", "OUT", "INM", "JMP", "JMS", "JPL",
                                          "JZE", "JNM", "JNP", "JNZ", "END"};
    const int art = d.ConsumeIntegralInRange(0, 15);
    QString zeile;
    if (art < 5) {
        zeile = zellfeld(d) + QStringLiteral(" DEF");
        if (d.ConsumeBool())
            zeile += zahlfeld(d, d.ConsumeIntegralInRange(0, 99));
    } else if (art < 15) {
        QString befehl = QString::fromLatin1(befehle[d.ConsumeIntegralInRange(0, 18)]);
        if (art == 14)
            befehl = d.ConsumeBool() ? befehl.toLower() : befehl.left(1) + QStringLiteral("XX");
        zeile = QString::number(nr).rightJustified(2, u'0') + u' ' + befehl;
        if (befehl[0] == u'J')
            zeile += u' ' + zahlfeld(d, d.ConsumeIntegralInRange(0, zeilenzahl));
        else if (!QStringList{"INC", "DEC", "NEG", "END"}.contains(befehl) || d.ConsumeBool())
            zeile += u' ' + zellfeld(d);
    } else {
        const std::string roh = d.ConsumeRandomLengthString(14);
        return QString::fromUtf8(roh.data(), qsizetype(roh.size()));
    }
    switch (d.ConsumeIntegralInRange(0, 15)) {
    case 0:
        zeile.truncate(d.ConsumeIntegralInRange(0, int(zeile.size())));
        break;
    case 1:
        zeile += QStringLiteral(" ; Kommentar");
        break;
    case 2:
        zeile += u' ';
        break;
    default:
        break;
    }
    return zeile;
}

// A counting loop, the program students write most: cell 10 counts down,
// the body and the lines after the loop read and write cells 11 to 17. It
// writes many displayed cells between two refreshes, and some only after
// many others, which random lines almost never do.
QStringList zaehlschleife(FuzzedDataProvider& d) {
    static const char* const befehle[] = {"STA", "STA", "INM", "ADD", "OUT", "INC"};
    QStringList zeilen{QStringLiteral("LDA 10"), QStringLiteral("DEC"), QStringLiteral("STA 10")};
    const auto befehl = [&] {
        const QString b = QLatin1String(befehle[d.ConsumeIntegralInRange(0, 5)]);
        return b == u"INC" ? b : b + u' ' + QString::number(d.ConsumeIntegralInRange(11, 17));
    };
    const int rumpf = d.ConsumeIntegralInRange(0, 5);
    for (int i = 0; i < rumpf; ++i)
        zeilen.append(befehl());
    zeilen.append(QStringLiteral("LDA 10"));
    zeilen.append(QStringLiteral("JNZ 00"));
    const int danach = d.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < danach; ++i)
        zeilen.append(befehl());
    zeilen.append(d.ConsumeBool() ? QStringLiteral("END") : QStringLiteral("JMP 00"));
    for (int i = 0; i < zeilen.size(); ++i)
        zeilen[i] = QString::number(i).rightJustified(2, u'0') + u' ' + zeilen[i];
    zeilen.append(QStringLiteral("10 DEF") + zahlfeld(d, d.ConsumeIntegralInRange(0, 99)));
    const int defs = d.ConsumeIntegralInRange(1, 8);
    for (int i = 0; i < defs; ++i) {
        zeilen.append(QString::number(d.ConsumeIntegralInRange(10, 17)) + QStringLiteral(" DEF") +
                      zahlfeld(d, d.ConsumeIntegralInRange(0, 99)));
    }
    return zeilen;
}

QStringList zufallsprogramm(FuzzedDataProvider& d) {
    if (d.ConsumeIntegralInRange(0, 3) == 3)
        return zaehlschleife(d);
    const int n = d.ConsumeIntegralInRange(0, hoechste_zeilenzahl);
    QStringList zeilen;
    for (int i = 0; i < n; ++i)
        zeilen.append(zufallszeile(d, i, n));
    return zeilen;
}

QString zufallsantwort(FuzzedDataProvider& d) {
    switch (d.ConsumeIntegralInRange(0, 4)) {
    case 0:
        return QString::number(d.ConsumeIntegralInRange(-20, 20));
    case 1:
        return QString::number(d.ConsumeIntegral<qint32>());
    case 2:
        return u'$' + QString::number(d.ConsumeIntegral<quint32>(), 16);
    case 3: {
        const std::string roh = d.ConsumeRandomLengthString(12);
        return QString::fromUtf8(roh.data(), qsizetype(roh.size()));
    }
    default:
        return {}; // cancelled: the prompt returns its empty default
    }
}

// The rules, written down once more, apart from the machine.
qint32 lesen(const tdaten& daten, qint32 nr) {
    for (const tspeicherstelle& s : daten) {
        if (s.nr == nr)
            return s.inhalt;
    }
    return -1;
}

void schreiben(tdaten& daten, qint32 nr, qint32 wert) {
    for (tspeicherstelle& s : daten) {
        if (s.nr == nr) {
            s.inhalt = wert;
            return;
        }
    }
}

void def_zeilen_anhaengen(tdaten& daten, const QStringList& programm) {
    for (const QString& zeile : programm) {
        const QStringView z(zeile);
        if (z.mid(3, 3) != u"DEF")
            continue;
        if (const auto nr = zahl_aus_text(z.left(2)))
            daten.push_back({*nr, zahl_aus_text(z.mid(6, 2)).value_or(0)});
    }
}

// One memcmp rather than a loop, whose every comparison the fuzzer would
// trace: the data memory is compared twice a step.
bool gleich(const tdaten& a, const tdaten& b) {
    static_assert(sizeof(tspeicherstelle) == 2 * sizeof(qint32));
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(tspeicherstelle)) == 0);
}

void pruefe_lesen(const tstand& stand, qint32 nr) {
    if (stand.kalko.operand_holen(nr) != lesen(stand.kalko.daten, nr))
        fehlschlag("Lesen trifft nicht die erste Stelle der Nummer oder -1", stand);
}

// Formatted apart from the machine's own text routine, and without a heap
// allocation per cell: the data memory can grow to thousands of cells.
void pruefe_datenliste(const tstand& stand) {
    const tdaten& daten = stand.kalko.daten;
    const QStringList& liste = stand.datenliste.zeilen();
    bool stimmt = liste.size() == qsizetype(daten.size());
    for (std::size_t i = 0; stimmt && i < daten.size(); ++i) {
        char text[32];
        const int n = std::snprintf(text, sizeof text, "Nr %d: %d", daten[i].nr, daten[i].inhalt);
        stimmt = liste[qsizetype(i)] == QLatin1String(text, n);
    }
    if (!stimmt)
        fehlschlag("Datenliste weicht vom Neuaufbau ab", stand);
}

qint32 plus(qint32 a, qint32 b) {
    return static_cast<qint32>(static_cast<quint32>(a) + static_cast<quint32>(b));
}

// Registers, cells, selection, dialogs and error of one step beside those of
// the plain step from the same state.
void vergleiche(const tstand& stand, const tschlichte_maschine& s, qsizetype meldungen_vorher,
                qsizetype eingaben_vorher, const QString& fehler) {
    const tkalko& k = stand.kalko;
    const char* was = nullptr;
    if (k.akku != s.akku || k.zaehler != s.zaehler || k.ende != s.ende)
        was = "Register weichen vom schlichten Schritt ab";
    else if (k.befehlszeile != s.befehlszeile)
        was = "Befehlsregister weicht vom schlichten Schritt ab";
    else if (!gleich(k.daten, s.daten))
        was = "Datenspeicher weicht vom schlichten Schritt ab";
    else if (stand.programm.auswahl() != s.auswahl)
        was = "Auswahl weicht vom schlichten Schritt ab";
    else if (stand.dialoge.meldungen.mid(meldungen_vorher) != s.meldungen ||
             stand.dialoge.eingaben.mid(eingaben_vorher) != s.eingaben)
        was = "Meldungen oder Eingaben weichen vom schlichten Schritt ab";
    else if (fehler != s.fehler)
        was = "Fehler weicht vom schlichten Schritt ab";
    if (was) {
        std::fprintf(stderr,
                     "schlichter Schritt: Befehlszeile \"%s\", Zähler %d, Akku %d, "
                     "Fehler \"%s\"\n",
                     s.befehlszeile.toUtf8().constData(), s.zaehler, s.akku,
                     s.fehler.toUtf8().constData());
        zeige("schlichter Datenspeicher", s.daten);
        fehlschlag(was, stand);
    }
}

// One step, with what it may do to the data memory worked out beforehand;
// when still, first as a quiet step, which must either do nothing at all or
// a step that shows, asks and raises nothing. Returns false when the step
// raised an error.
bool schritt(tstand& stand, std::optional<QString>& antwort, bool still) {
    tkalko& k = stand.kalko;
    tschlichte_maschine schlicht{
        k.akku, k.zaehler, k.ende, k.daten, k.befehlszeile, stand.programm.auswahl(), {}, {}, {}};
    const qsizetype eingaben_vorher = stand.dialoge.eingaben.size();
    tdaten erwartet = k.daten;
    const qint32 akku_vorher = k.akku;
    const qint32 zaehler_vorher = k.zaehler;
    const bool im_programm = k.zaehler >= 0 && k.zaehler < stand.programm.anzahl();
    const QString zeile = im_programm ? stand.programm.zeilen()[k.zaehler] : QString();
    if (k.zaehler == 0)
        def_zeilen_anhaengen(erwartet, stand.programm.zeilen());
    const qsizetype meldungen_vorher = stand.dialoge.meldungen.size();

    antwort.reset();
    bool geworfen = false;
    QString fehler;
    const bool still_getan = still && k.still_schreiten() > 0;
    if (still && !still_getan) {
        tschlichte_maschine unveraendert = schlicht;
        vergleiche(stand, unveraendert, meldungen_vorher, eingaben_vorher, fehler);
    }
    if (!still_getan) {
        try {
            k.schritt();
        } catch (const tfehler& f) {
            geworfen = true;
            fehler = f.text();
        }
    }
    // A quiet step leaves the register until someone looks.
    k.register_nachziehen();
    schlichter_schritt(schlicht, stand.programm.zeilen(), antwort);
    vergleiche(stand, schlicht, meldungen_vorher, eingaben_vorher, fehler);
    if (still_getan && (zaehler_vorher == 0 || !schlicht.meldungen.isEmpty() ||
                        !schlicht.eingaben.isEmpty() || !schlicht.fehler.isEmpty()))
        fehlschlag("Stiller Schritt zeigt, fragt oder scheitert", stand);
    // A failed step leaves the registers as they were, apart from the line
    // it fetched.
    if (geworfen && (k.akku != akku_vorher || k.zaehler != zaehler_vorher ||
                     (im_programm && k.befehlszeile != zeile)))
        fehlschlag("Register nach einem Fehler verändert", stand);

    const QStringView mnemonic = QStringView(zeile).mid(3, 3);
    const auto operand = zahl_aus_text(QStringView(zeile).mid(7, 2));
    const bool ausgefuehrt = im_programm && !geworfen && operand;
    if (ausgefuehrt && mnemonic == u"STA")
        schreiben(erwartet, *operand, akku_vorher);
    if (ausgefuehrt && mnemonic == u"INM" && antwort) {
        if (const auto wert = zahl_aus_text(*antwort))
            schreiben(erwartet, *operand, *wert);
    }
    if (!gleich(k.daten, erwartet)) {
        zeige("erwartet", erwartet);
        fehlschlag("Datenspeicher nach dem Schritt falsch", stand);
    }

    if (ausgefuehrt && mnemonic == u"LDA" && k.akku != lesen(erwartet, *operand))
        fehlschlag("LDA liest falsch", stand);
    if (ausgefuehrt && mnemonic == u"ADD" && k.akku != plus(akku_vorher, lesen(erwartet, *operand)))
        fehlschlag("ADD liest falsch", stand);
    if (ausgefuehrt && mnemonic == u"OUT" &&
        (stand.dialoge.meldungen.size() != meldungen_vorher + 1 ||
         stand.dialoge.meldungen.back() != QString::number(lesen(erwartet, *operand))))
        fehlschlag("OUT zeigt falsch", stand);
    return !geworfen;
}

void reset(tstand& stand) {
    stand.kalko.reset();
    const tkalko& k = stand.kalko;
    if (!k.daten.empty() || !stand.datenliste.zeilen().isEmpty() ||
        !stand.programm.zeilen().isEmpty() || k.akku != 0 || k.zaehler != 0 || k.ende ||
        !k.befehlszeile.isEmpty())
        fehlschlag("reset lässt etwas stehen", stand);
}

// Reads of one number that cells may carry and of one that a cell carries.
void lesen_stichprobe(const tstand& stand, FuzzedDataProvider& d) {
    pruefe_lesen(stand, d.ConsumeIntegralInRange(-2, 17));
    const tdaten& daten = stand.kalko.daten;
    if (!daten.empty())
        pruefe_lesen(stand, daten[d.ConsumeIntegralInRange<std::size_t>(0, daten.size() - 1)].nr);
}

// One line of the program replaced, added or set anew under the machine,
// most often the line the counter points at.
void zeile_aendern(tstand& stand, FuzzedDataProvider& d) {
    tspeicher_liste& programm = stand.programm;
    const int n = programm.anzahl();
    const int zaehler = stand.kalko.zaehler;
    int index = d.ConsumeBool() && zaehler >= 0 && zaehler < n
                    ? zaehler
                    : d.ConsumeIntegralInRange(0, std::max(n - 1, 0));
    switch (d.ConsumeIntegralInRange(0, 3)) {
    case 0:
        if (index < n)
            programm.ersetzen(index, zufallszeile(d, index, n));
        break;
    case 1:
        // The same text again: nothing may change.
        if (index < n)
            programm.ersetzen(index, QString(programm.zeile(index)));
        break;
    case 2:
        programm.hinzufuegen(zufallszeile(d, n, n + 1));
        break;
    default: {
        QStringList zeilen = programm.zeilen();
        if (index < n)
            zeilen[index] = zufallszeile(d, index, n);
        programm.alle_setzen(zeilen);
        break;
    }
    }
}

struct tmomentaufnahme {
    qint32 akku, zaehler;
    bool ende;
    tdaten daten;
    QString befehlszeile;
    int auswahl;
};

tmomentaufnahme aufnahme(tstand& stand) {
    stand.kalko.register_nachziehen();
    const tkalko& k = stand.kalko;
    return {k.akku, k.zaehler, k.ende, k.daten, k.befehlszeile, stand.programm.auswahl()};
}

bool gleich(const tmomentaufnahme& a, const tmomentaufnahme& b) {
    return a.akku == b.akku && a.zaehler == b.zaehler && a.ende == b.ende &&
           gleich(a.daten, b.daten) && a.befehlszeile == b.befehlszeile && a.auswahl == b.auswahl;
}

// k steps forward, then k back through the same states, then forward again
// with the same answers: the same states, messages and questions. The DEF
// scan's cells come and go with the steps that appended them.
void hin_und_zurueck(tstand& stand, FuzzedDataProvider& d) {
    tkalko& k = stand.kalko;
    const int n = d.ConsumeIntegralInRange(1, 24);
    std::vector<bool> still;
    for (int i = 0; i < n; ++i)
        still.push_back(d.ConsumeBool());
    QStringList antworten;
    int naechste = 0;
    bool wiederholen = false;
    const auto alt = stand.dialoge.bei_eingabe;
    stand.dialoge.bei_eingabe = [&] {
        if (wiederholen)
            return naechste < antworten.size() ? antworten[naechste++] : QString();
        antworten.append(zufallsantwort(d));
        return antworten.back();
    };
    const auto vor = [&](int i) {
        if (still[std::size_t(i)] && k.still_schreiten() > 0)
            return;
        try {
            k.schritt();
        } catch (const tfehler&) {
        }
    };
    const qsizetype meldungen_vorher = stand.dialoge.meldungen.size();
    const qsizetype eingaben_vorher = stand.dialoge.eingaben.size();
    std::vector<tmomentaufnahme> staende{aufnahme(stand)};
    for (int i = 0; i < n; ++i) {
        vor(i);
        staende.push_back(aufnahme(stand));
    }
    const QStringList meldungen = stand.dialoge.meldungen.mid(meldungen_vorher);
    const QStringList eingaben = stand.dialoge.eingaben.mid(eingaben_vorher);
    for (int i = n; i > 0; --i) {
        if (!k.schritt_zurueck())
            fehlschlag("Schritt zurück fehlt", stand);
        if (!gleich(aufnahme(stand), staende[std::size_t(i - 1)])) {
            const tmomentaufnahme& s = staende[std::size_t(i - 1)];
            std::fprintf(stderr,
                         "davor (%d von %d): Befehlszeile \"%s\", Zähler %d, Akku %d, "
                         "Ende %d, Auswahl %d (jetzt %d)\n",
                         i, n, s.befehlszeile.toUtf8().constData(), s.zaehler, s.akku, int(s.ende),
                         s.auswahl, stand.programm.auswahl());
            zeige("Datenspeicher davor", s.daten);
            fehlschlag("Schritt zurück gibt nicht den Stand davor", stand);
        }
        if (d.ConsumeBool()) {
            k.daten_anzeigen();
            pruefe_datenliste(stand);
        }
    }
    wiederholen = true;
    const qsizetype meldungen_mitte = stand.dialoge.meldungen.size();
    const qsizetype eingaben_mitte = stand.dialoge.eingaben.size();
    for (int i = 0; i < n; ++i) {
        vor(i);
        if (!gleich(aufnahme(stand), staende[std::size_t(i + 1)]))
            fehlschlag("Wieder vorwärts gibt einen anderen Stand", stand);
    }
    if (stand.dialoge.meldungen.mid(meldungen_mitte) != meldungen ||
        stand.dialoge.eingaben.mid(eingaben_mitte) != eingaben)
        fehlschlag("Wieder vorwärts zeigt oder fragt anderes", stand);
    stand.dialoge.bei_eingabe = alt;
    k.daten_anzeigen();
    pruefe_datenliste(stand);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t anzahl) {
    FuzzedDataProvider d(bytes, anzahl);
    tstand stand;
    stand.kalko.schritte_merken(true);
    stand.programm.alle_setzen(zufallsprogramm(d));
    std::optional<QString> antwort;
    stand.dialoge.bei_eingabe = [&] {
        antwort = zufallsantwort(d);
        return *antwort;
    };

    // The steps end with the bytes, at the bound, or after an error when the
    // bytes say so.
    int schritte = 0;
    const auto ein_schritt = [&](bool anzeigen) {
        ++schritte;
        const bool ok = schritt(stand, antwort, d.ConsumeBool());
        lesen_stichprobe(stand, d);
        if (!ok)
            return d.ConsumeIntegralInRange(0, 7) != 7;
        if (anzeigen) {
            stand.kalko.daten_anzeigen();
            pruefe_datenliste(stand);
            stand.kalko.reg_anzeigen();
        }
        return true;
    };
    bool weiter = true;
    while (weiter && schritte < hoechste_schrittzahl && d.remaining_bytes() > 0) {
        const int aktion = d.ConsumeIntegralInRange(0, 75);
        if (aktion < 54) {
            // Mostly like the window: a step, then both refreshes.
            weiter = ein_schritt(aktion < 48);
        } else if (aktion < 59) {
            // Many writes between two refreshes.
            const int n = d.ConsumeIntegralInRange(1, 300);
            for (int i = 0; i < n && weiter && schritte < hoechste_schrittzahl; ++i)
                weiter = ein_schritt(false);
        } else if (aktion == 59) {
            stand.kalko.daten_anzeigen();
            pruefe_datenliste(stand);
        } else if (aktion < 62) {
            // "Neu", with or without its refresh, and a program typed anew.
            reset(stand);
            if (aktion == 60) {
                stand.kalko.daten_anzeigen();
                pruefe_datenliste(stand);
            }
            stand.programm.alle_setzen(zufallsprogramm(d));
        } else if (aktion < 64) {
            // A new program under the running machine, as the editor does it.
            stand.programm.alle_setzen(zufallsprogramm(d));
        } else if (aktion >= 72) {
            hin_und_zurueck(stand, d);
            schritte += 8;
        } else {
            zeile_aendern(stand, d);
        }
    }
    stand.kalko.daten_anzeigen();
    pruefe_datenliste(stand);
    return 0;
}
