#include "pruefung.h"

#include "umwandlung.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Positions 1 to 9, all the machine ever reads of a line, as it will read
// them.
class tkopf {
  public:
    tkopf(QStringView zeile, tschreibung schreibung) {
        n_ = std::min<qsizetype>(zeile.size(), 9);
        for (qsizetype i = 0; i < n_; ++i) {
            char16_t c = zeile[i].unicode();
            if (schreibung == tschreibung::editor && c >= u'a' && c <= u'z')
                c = char16_t(c - u'a' + u'A');
            puffer_[i] = c;
        }
    }
    // Characters von..von+anzahl-1, only those that exist.
    QStringView feld(qsizetype von, qsizetype anzahl) const {
        const qsizetype start = von - 1;
        if (start >= n_)
            return {};
        return QStringView(puffer_.data() + start, std::min(anzahl, n_ - start));
    }
    qsizetype laenge() const { return n_; }
    QChar an(qsizetype pos) const { return pos <= n_ ? QChar(puffer_[pos - 1]) : QChar(); }

  private:
    std::array<char16_t, 9> puffer_{};
    qsizetype n_;
};

// A mnemonic as one number, so that the pass over millions of lines
// compares integers.
constexpr quint64 code(const char (&m)[4]) {
    return (quint64(quint8(m[0])) << 32) | (quint64(quint8(m[1])) << 16) | quint64(quint8(m[2]));
}
quint64 code_von(QStringView m) {
    if (m.size() != 3)
        return 0;
    return (quint64(m[0].unicode()) << 32) | (quint64(m[1].unicode()) << 16) |
           quint64(m[2].unicode());
}

constexpr std::array<QStringView, 19> bekannte = {
    u"LDA", u"STA", u"ADD", u"SUB", u"MUL", u"DIV", u"INC", u"DEC", u"NEG", u"OUT",
    u"INM", u"JMP", u"JMS", u"JPL", u"JZE", u"JNM", u"JNP", u"JNZ", u"END"};

bool ist_bekannt(QStringView m) {
    return std::find(bekannte.begin(), bekannte.end(), m) != bekannte.end();
}
bool ohne_operand(QStringView m) {
    return m == u"INC" || m == u"DEC" || m == u"NEG" || m == u"END";
}
bool liest_stelle(QStringView m) {
    return m == u"LDA" || m == u"STA" || m == u"ADD" || m == u"SUB" || m == u"MUL" || m == u"DIV" ||
           m == u"OUT" || m == u"INM";
}

bool ist_ziffer(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool nur_blanks(QStringView s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u' '; });
}

QString zitat(QStringView s) {
    return QChar(u'„') + s.toString() + QChar(u'“');
}

QString meldung_stelle(int adresse) {
    return zitat(QStringLiteral("Keine gültige Speicherstelle in Zeile %1").arg(adresse));
}
QString meldung_liste(qint64 index) {
    return zitat(QStringLiteral("Listenindex außerhalb des gültigen Bereichs (%1)").arg(index));
}

// Why a two-position number field does not convert.
QString warum_keine_zahl(QStringView feld, int erste) {
    const QString spalten = QStringLiteral("Spalte %1-%2").arg(erste).arg(erste + 1);
    if (nur_blanks(feld))
        return QStringLiteral("in %1 steht nichts").arg(spalten);
    if (feld.size() == 2 && ist_ziffer(feld[0]) && !ist_ziffer(feld[1])) {
        const QString ziffer(feld[0]);
        const QString was = feld[1] == u' ' ? QStringLiteral("ein Leerzeichen")
                                            : QStringLiteral("gleich ") + zitat(feld.mid(1));
        return QStringLiteral("nach der einstelligen Zahl folgt in Spalte %1 %2; eine einstellige "
                              "Zahl steht als %3 oder %4 in %5")
            .arg(erste + 1)
            .arg(was, zitat(QString(u'0') + ziffer), zitat(QString(u' ') + ziffer), spalten);
    }
    if (std::any_of(feld.begin(), feld.end(), [](QChar c) { return c.isLetter(); }))
        return QStringLiteral("in %1 steht %2, keine Zahl (Buchstaben zählen nur nach $ oder 0x "
                              "als Ziffern)")
            .arg(spalten, zitat(feld));
    return QStringLiteral("in %1 steht %2, keine Zahl").arg(spalten, zitat(feld));
}

// What stands from position von on, without the blanks before it: start
// and text up to the next blank.
struct twort {
    int von = 0;
    QStringView text;
};
twort wort_ab(QStringView zeile, int von) {
    qsizetype i = von - 1;
    while (i < zeile.size() && zeile[i] == u' ')
        ++i;
    qsizetype ende = i;
    while (ende < zeile.size() && zeile[ende] != u' ')
        ++ende;
    if (i >= zeile.size())
        return {};
    return {static_cast<int>(i + 1), zeile.mid(i, ende - i)};
}

QString was_bleibt_ohne_stelle(QStringView m) {
    if (m == u"LDA")
        return QStringLiteral("LDA lädt -1");
    if (m == u"ADD")
        return QStringLiteral("ADD addiert -1");
    if (m == u"SUB")
        return QStringLiteral("SUB subtrahiert -1");
    if (m == u"MUL")
        return QStringLiteral("MUL multipliziert mit -1");
    if (m == u"DIV")
        return QStringLiteral("DIV teilt durch -1");
    if (m == u"OUT")
        return QStringLiteral("OUT zeigt -1");
    if (m == u"STA")
        return QStringLiteral("STA speichert nichts");
    return QStringLiteral("INM fragt nach einem Wert und speichert ihn nicht");
}

QString was_ohne_operand(QStringView m) {
    if (m == u"INC")
        return QStringLiteral("INC erhöht den Akkumulator um 1");
    if (m == u"DEC")
        return QStringLiteral("DEC verringert den Akkumulator um 1");
    if (m == u"NEG")
        return QStringLiteral("NEG kehrt das Vorzeichen des Akkumulators um");
    return QStringLiteral("END beendet das Programm");
}

// Hints for a mnemonic the machine does not know.
QString hinweise_zum_befehl(const tkopf& kopf, tschreibung schreibung) {
    QString hinweise;
    const QStringView m = kopf.feld(4, 3);
    if (schreibung == tschreibung::wie_gelesen) {
        const QString gross = gross_schreiben(m.toString());
        if (gross != m && (ist_bekannt(gross) || gross == u"DEF"))
            hinweise += QStringLiteral(" Die Maschine unterscheidet Groß- und Kleinschreibung; "
                                       "nur „Speichern“ im Editor schreibt %1 groß, eine geladene "
                                       "Datei bleibt, wie sie ist.")
                            .arg(zitat(m));
    }
    for (const int versatz : {-1, 1}) {
        const QStringView daneben = kopf.feld(4 + versatz, 3);
        if (daneben.size() == 3 && (ist_bekannt(daneben) || daneben == u"DEF")) {
            hinweise +=
                QStringLiteral(" %1 steht eine Spalte zu weit %2, in Spalte %3-%4 statt 4-6")
                    .arg(zitat(daneben), versatz < 0 ? u"links" : u"rechts")
                    .arg(4 + versatz)
                    .arg(6 + versatz);
            hinweise += versatz < 0 ? QStringLiteral("; meist fehlt einer einstelligen "
                                                     "Zeilennummer die führende 0.")
                                    : QStringLiteral(".");
        }
    }
    return hinweise;
}

// The cell number of a line meant as a DEF line but not one: "DEF" a
// position off, or not in capitals. Runs for every line, so it compares
// characters before anything else.
std::optional<qint32> beinahe_def(const tkopf& kopf) {
    const auto ist = [](QChar c, char16_t gross) {
        return c.unicode() == gross || c.unicode() == gross + 0x20;
    };
    for (const int von : {3, 4, 5}) {
        if (!ist(kopf.an(von), u'D') || !ist(kopf.an(von + 1), u'E') ||
            !ist(kopf.an(von + 2), u'F'))
            continue;
        if (von == 4 && kopf.feld(4, 3) == u"DEF")
            return std::nullopt;
        return zahl_aus_text(kopf.feld(1, von - 2).trimmed());
    }
    return std::nullopt;
}

} // namespace

void tpruefer::hinzufuegen(QStringView zeile) {
    const int adresse = anzahl();
    const tkopf kopf(zeile, schreibung_);
    const quint64 m = code_von(kopf.feld(4, 3));
    tzeile z{tfluss::weiter, false, false, 0, 0};
    const auto nummer = zahl_aus_text(kopf.feld(1, 2));
    if (m == code("DEF")) {
        if (nummer)
            erste_def_.merken(*nummer, adresse);
    } else {
        if (nummer) {
            z.hat_nummer = true;
            z.nummer = *nummer;
            erste_nummer_.merken(*nummer, adresse);
        }
        if (const auto nr = beinahe_def(kopf))
            beinahe_def_.merken(*nr, adresse);
    }
    if (m == code("END")) {
        z.fluss = tfluss::ende;
    } else if (m != code("INC") && m != code("DEC") && m != code("NEG")) {
        const auto operand = zahl_aus_text(kopf.feld(8, 2));
        if (!operand) {
            z.fluss = tfluss::steht;
        } else {
            z.operand = *operand;
            switch (m) {
            case code("JMP"):
                z.fluss = tfluss::sprung;
                break;
            case code("JMS"):
            case code("JPL"):
            case code("JZE"):
            case code("JNM"):
            case code("JNP"):
            case code("JNZ"):
                z.fluss = tfluss::bedingt;
                break;
            default:
                if (kopf.an(4) == u'J')
                    z.fluss = tfluss::steht;
            }
        }
    }
    zeilen_.push_back(z);
}

void tpruefer::abschliessen() {
    const qint64 n = anzahl();
    std::vector<int> offen;
    const auto besuchen = [&](qint64 adresse) {
        if (adresse < 0 || adresse >= n) {
            anders_beendet_ = true;
            return;
        }
        tzeile& zeile = zeilen_[static_cast<std::size_t>(adresse)];
        if (zeile.erreichbar)
            return;
        zeile.erreichbar = true;
        offen.push_back(static_cast<int>(adresse));
    };
    // Only a fall-through runs past the last line; a jump there is a jump
    // target outside the program, told at the jump.
    const auto weiter = [&](int adresse) {
        if (adresse + 1 == n)
            laeuft_hinaus_ = true;
        else
            besuchen(adresse + 1);
    };
    if (n > 0)
        besuchen(0);
    while (!offen.empty()) {
        const int a = offen.back();
        offen.pop_back();
        const tzeile& z = zeilen_[a];
        switch (z.fluss) {
        case tfluss::weiter:
            weiter(a);
            break;
        case tfluss::bedingt:
            weiter(a);
            besuchen(z.operand);
            break;
        case tfluss::sprung:
            besuchen(z.operand);
            break;
        case tfluss::ende:
            end_erreichbar_ = true;
            break;
        case tfluss::steht:
            anders_beendet_ = true;
            break;
        }
    }
}

std::vector<tbefund> tpruefer::befunde(int adresse, QStringView zeile) const {
    std::vector<tbefund> b;
    const int n = anzahl();
    const auto melden = [&](int von, int bis, tbefundart art, QString text) {
        b.push_back({adresse, von, bis, art, std::move(text)});
    };
    if (n == 0) {
        if (adresse == 0)
            melden(1, 1, tbefundart::kein_end,
                   QStringLiteral("Das Programm ist leer: der erste Schritt endet mit %1.")
                       .arg(meldung_liste(0)));
        return b;
    }
    if (adresse < 0 || adresse >= n)
        return b;

    const tkopf kopf(zeile, schreibung_);
    const QStringView m = kopf.feld(4, 3);
    const bool def = m == u"DEF";
    const tzeile& z = zeilen_[adresse];

    if (def) {
        const QStringView nummer_feld = kopf.feld(1, 2);
        const auto nummer = zahl_aus_text(nummer_feld);
        if (!nummer) {
            melden(1, 2, tbefundart::ungueltige_stellennummer,
                   QStringLiteral("Keine Zahl in Spalte 1-2: %1. Diese DEF-Zeile legt keine "
                                  "Speicherstelle an.")
                       .arg(warum_keine_zahl(nummer_feld, 1)));
        } else {
            const int erste = erste_def_.finden(*nummer);
            if (erste != adresse)
                melden(1, 2, tbefundart::doppelte_stelle,
                       QStringLiteral("Speicherstelle %1 legt schon die DEF-Zeile an Adresse %2 "
                                      "an: die Maschine liest und schreibt nur jene; die zweite, "
                                      "die diese Zeile anlegt, zeigt der Datenspeicher nur an.")
                           .arg(*nummer)
                           .arg(erste));
            const QStringView wert_feld = kopf.feld(7, 2);
            const auto wert = zahl_aus_text(wert_feld);
            const twort geschrieben = wort_ab(zeile, 7);
            const QChar neunte = kopf.an(9);
            const bool hex =
                wert_feld.contains(u'$') || wert_feld.contains(u'x') || wert_feld.contains(u'X');
            const bool zahl_geht_weiter =
                ist_ziffer(neunte) ||
                (hex && neunte.isLetter() && QStringLiteral("abcdefABCDEF").contains(neunte));
            const bool zahl_dahinter =
                !geschrieben.text.isEmpty() &&
                (ist_ziffer(geschrieben.text[0]) || geschrieben.text[0] == u'-' ||
                 geschrieben.text[0] == u'+' || geschrieben.text[0] == u'$');
            bool falsch = false;
            if (wert)
                falsch = zahl_geht_weiter;
            else if (!nur_blanks(wert_feld))
                falsch = true;
            else
                falsch = zahl_dahinter;
            if (falsch) {
                QString text = QStringLiteral("Der Wert einer DEF-Zeile steht in Spalte 7-8; "
                                              "die Maschine liest dort %1")
                                   .arg(zitat(wert_feld));
                text += wert ? QStringLiteral(", Speicherstelle %1 beginnt mit %2, nicht mit %3.")
                                   .arg(*nummer)
                                   .arg(*wert)
                                   .arg(geschrieben.text.toString())
                             : QStringLiteral(", keine Zahl: Speicherstelle %1 beginnt mit 0.")
                                   .arg(*nummer);
                if (geschrieben.text.size() <= 2)
                    text +=
                        QStringLiteral(" Ein Wert mit zwei Zeichen beginnt direkt nach DEF: "
                                       "%1.")
                            .arg(zitat(kopf.feld(1, 6).toString() + geschrieben.text.toString()));
                else
                    text += QStringLiteral(" Mehr als zwei Zeichen hat ein Wert nicht.");
                const int von = geschrieben.von > 0 ? geschrieben.von : 7;
                const int bis =
                    geschrieben.von > 0 ? geschrieben.von + int(geschrieben.text.size()) - 1 : 8;
                melden(von, bis, tbefundart::def_wert, text);
            }
        }
    }

    if (def || z.erreichbar) {
        int erster = 0;
        int letzter = 0;
        for (int pos = 1; pos <= kopf.laenge(); ++pos) {
            if (kopf.an(pos) == u'\t') {
                if (erster == 0)
                    erster = pos;
                letzter = pos;
            }
        }
        if (erster > 0)
            melden(erster, letzter, tbefundart::tabulator,
                   QStringLiteral("Tabulator in Spalte %1: er zählt als ein Zeichen, rückt aber "
                                  "weiter ein; was dahinter steht, liegt nicht in der Spalte, in "
                                  "der es zu stehen scheint. Besser Leerzeichen verwenden.")
                       .arg(erster));
    }

    if (z.erreichbar) {
        const QStringView operand_feld = kopf.feld(8, 2);
        const bool braucht_operand = !ohne_operand(m);
        const bool operand_ok = !braucht_operand || z.fluss != tfluss::steht ||
                                (!m.isEmpty() && m[0] == u'J' && !ist_bekannt(m) &&
                                 zahl_aus_text(operand_feld).has_value());
        if (!ist_bekannt(m) && !def) {
            const bool sprungartig = !m.isEmpty() && m[0] == u'J';
            QString text;
            if (nur_blanks(m))
                text = QStringLiteral("In Spalte 4-6 steht kein Befehl");
            else
                text = QStringLiteral("%1 in Spalte 4-6 ist kein %2 der Maschine")
                           .arg(zitat(m), sprungartig ? u"Sprungbefehl" : u"Befehl");
            if (!operand_ok)
                text += u'.';
            else if (sprungartig)
                text += QStringLiteral(": der Befehlszähler bleibt stehen, die Maschine führt "
                                       "diese Zeile wieder und wieder aus.");
            else
                text += QStringLiteral(": sie übergeht diese Zeile.");
            text += hinweise_zum_befehl(kopf, schreibung_);
            if (!(nur_blanks(m) && !operand_ok))
                melden(4, 6,
                       sprungartig ? tbefundart::unbekannter_sprung
                                   : tbefundart::unbekannter_befehl,
                       text);
        }
        if (!operand_ok) {
            QString text = QStringLiteral("Keine Zahl in Spalte 8-9: %1. Die Maschine meldet %2 "
                                          "und bleibt auf dieser Zeile stehen.")
                               .arg(warum_keine_zahl(operand_feld, 8), meldung_stelle(adresse));
            if (def)
                text.prepend(QStringLiteral("Die Maschine erreicht diese DEF-Zeile und führt sie "
                                            "wie einen Befehl aus. "));
            melden(8, 9, tbefundart::ungueltiger_operand, text);
        } else if (!braucht_operand) {
            const auto ueberfluessig = zahl_aus_text(operand_feld.trimmed());
            if (ueberfluessig)
                melden(8, 9, tbefundart::ueberfluessiger_operand,
                       QStringLiteral("%1 liest keinen Operanden: die %2 in Spalte 8-9 bleibt "
                                      "ungelesen, %3.")
                           .arg(m)
                           .arg(*ueberfluessig)
                           .arg(was_ohne_operand(m)));
        }
        if (operand_ok && (z.fluss == tfluss::sprung || z.fluss == tfluss::bedingt)) {
            const qint32 ziel = z.operand;
            const int nummer_an = erste_nummer_.finden(ziel);
            const bool ziel_drin = ziel >= 0 && ziel < n;
            const bool ziel_traegt_nummer =
                ziel_drin && zeilen_[ziel].hat_nummer && zeilen_[ziel].nummer == ziel;
            QString nummer_hinweis;
            if (nummer_an >= 0 && nummer_an != ziel && !ziel_traegt_nummer)
                nummer_hinweis = QStringLiteral("die Zeile mit der Nummer %1 steht an Adresse %2. "
                                                "Die Maschine zählt die Zeilen ab 0 und liest die "
                                                "Nummern in Spalte 1-2 nicht.")
                                     .arg(operand_feld.trimmed().toString())
                                     .arg(nummer_an);
            if (!ziel_drin) {
                QString text =
                    QStringLiteral("Sprungziel %1 liegt außerhalb des Programms (Adressen 0 bis "
                                   "%2): der Schritt nach dem Sprung endet mit %3.")
                        .arg(ziel)
                        .arg(n - 1)
                        .arg(meldung_liste(ziel));
                if (!nummer_hinweis.isEmpty())
                    text += u' ' + nummer_hinweis.at(0).toUpper() + nummer_hinweis.mid(1);
                melden(8, 9, tbefundart::sprungziel_ausserhalb, text);
            } else if (!nummer_hinweis.isEmpty()) {
                melden(8, 9, tbefundart::sprung_an_nummer,
                       QStringLiteral("%1 springt zu Adresse %2; %3")
                           .arg(m)
                           .arg(ziel)
                           .arg(nummer_hinweis));
            }
        }
        if (operand_ok && liest_stelle(m) && erste_def_.finden(z.operand) < 0) {
            QString text = QStringLiteral("Keine DEF-Zeile legt Speicherstelle %1 an: %2.")
                               .arg(z.operand)
                               .arg(was_bleibt_ohne_stelle(m));
            if (const int beinahe = beinahe_def_.finden(z.operand); beinahe >= 0)
                text += QStringLiteral(" Die Zeile an Adresse %1 sieht aus wie eine, doch dort "
                                       "steht „DEF“ nicht genau so in Spalte 4-6.")
                            .arg(beinahe);
            melden(8, 9, tbefundart::undefinierte_stelle, text);
        }
        if (adresse == n - 1 && laeuft_hinaus_ && z.fluss != tfluss::sprung &&
            z.fluss != tfluss::ende && z.fluss != tfluss::steht)
            melden(4, 6, tbefundart::kein_end,
                   QStringLiteral("Nach dieser Zeile folgt keine mehr und kein END hat den Lauf "
                                  "beendet: der nächste Schritt endet mit %1.")
                       .arg(meldung_liste(n)));
    }
    if (adresse == 0 && !end_erreichbar_ && !laeuft_hinaus_ && !anders_beendet_)
        melden(4, 6, tbefundart::kein_end,
               QStringLiteral("Von Adresse 0 aus erreicht die Maschine kein END: ein Lauf hält "
                              "nie von selbst an."));

    std::stable_sort(b.begin(), b.end(),
                     [](const tbefund& x, const tbefund& y) { return x.von < y.von; });
    return b;
}

std::vector<tbefund> programm_pruefen(const QStringList& zeilen, tschreibung schreibung) {
    tpruefer pruefer(schreibung);
    for (const QString& zeile : zeilen)
        pruefer.hinzufuegen(zeile);
    pruefer.abschliessen();
    std::vector<tbefund> alle;
    if (zeilen.isEmpty())
        return pruefer.befunde(0, {});
    for (int a = 0; a < pruefer.anzahl(); ++a) {
        std::vector<tbefund> b = pruefer.befunde(a, zeilen[a]);
        alle.insert(alle.end(), std::make_move_iterator(b.begin()),
                    std::make_move_iterator(b.end()));
    }
    return alle;
}
