// The rules of the program check, one kind of finding each, and their texts.
#include "pruefkopf.h"
#include "pruefung.h"
#include "umwandlung.h"

#include <algorithm>
#include <vector>

using namespace pruefkopf;

namespace {

// The number is the address of the line the machine stops on, not the cell it asked for, as in
// tprotokollzeile::hinweis.
QString meldung_stelle(int adresse) {
    return zitat(QStringLiteral("Keine gültige Speicherstelle in Zeile %1").arg(adresse));
}
// index is the program line that cannot be fetched: a jump target, which may be negative, or the
// number of lines when the counter runs past the last one.
QString meldung_liste(qint64 index) {
    return zitat(QStringLiteral("Listenindex außerhalb des gültigen Bereichs (%1)").arg(index));
}

// Why a two-position number field does not convert.
QString warum_keine_zahl(QStringView feld, int erste) {
    // To be called only after zahl_aus_text has refused the field. erste is the field's first
    // column counted from 1: 1 for a cell number, 8 for an operand.
    const QString spalten = QStringLiteral("Spalte %1-%2").arg(erste).arg(erste + 1);
    if (nur_blanks(feld))
        return QStringLiteral("in %1 steht nichts").arg(spalten);
    // Catches "5 " and "5x". For "5 " at column 8 the text blames the blank in column 9 and offers
    // "05" or " 5". The size test comes first because a short line can cut the field to one
    // character.
    if (feld.size() == 2 && ist_ziffer(feld[0]) && !ist_ziffer(feld[1])) {
        const QString ziffer(feld[0]);
        const QString was = feld[1] == u' ' ? QStringLiteral("ein Leerzeichen")
                                            : QStringLiteral("gleich ") + zitat(feld.mid(1));
        // The single arg fills %1; the last call then fills the other markers in one pass, so a %
        // taken from the program line is not mistaken for a marker.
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
    // Counted from 1 like all columns here; 0 means that no word was found. text is a view into
    // the line and must not outlive it.
    int von = 0;
    QStringView text;
};
twort wort_ab(QStringView zeile, int von) {
    // Column to index. A line that ends before von leaves both loops untouched and gives the empty
    // word. In "05 DEF  12", searching from column 7 gives von 9 and "12".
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

// m must be a mnemonic that liest_stelle accepts; both callers test that first. The last return
// stands for INM, so a new instruction that reads a cell needs its own branch here.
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

// Only for mnemonics that ohne_operand accepts; whatever is not INC, DEC or NEG is described as
// END.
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
    // Each hint begins with a blank, because the result is appended to a finished sentence; with
    // nothing to say it stays empty.
    QString hinweise;
    const QStringView m = kopf.feld(4, 3);
    if (schreibung == tschreibung::wie_gelesen) {
        const QString gross = gross_schreiben(m.toString());
        // "lda" differs from its upper-case form and that form is known, so it gets the hint.
        // "LDX" is upper-case already and "foo" becomes no known name; both get none.
        if (gross != m && (ist_bekannt(gross) || gross == u"DEF"))
            hinweise += QStringLiteral(" Die Maschine unterscheidet Groß- und Kleinschreibung; "
                                       "nur „Speichern“ im Editor schreibt %1 groß, eine geladene "
                                       "Datei bleibt, wie sie ist.")
                            .arg(zitat(m));
    }
    // Looks one column to either side. In "5 LDA 07" the mnemonic fills columns 3 to 5, so the
    // offset -1 finds it and the text says 3-5 instead of 4-6; the missing 0 before the 5 has
    // moved the whole line.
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

// adresse counts from 0, as the machine does; von and bis are columns from 1, both included.
void melden(std::vector<tbefund>& b, int adresse, int von, int bis, tbefundart art, QString text) {
    b.push_back({adresse, von, bis, art, std::move(text)});
}

} // namespace

void tpruefer::def_zeile(int adresse, const tkopf& kopf, QStringView zeile, tbefunde& b) const {
    const QStringView nummer_feld = kopf.feld(1, 2);
    const auto nummer = zahl_aus_text(nummer_feld);
    // Without a cell number there is no cell to speak of, and every later text names it, so the
    // value is not looked at.
    if (!nummer) {
        melden(b, adresse, 1, 2, tbefundart::ungueltige_stellennummer,
               QStringLiteral("Keine Zahl in Spalte 1-2: %1. Diese DEF-Zeile legt keine "
                              "Speicherstelle an.")
                   .arg(warum_keine_zahl(nummer_feld, 1)));
        return;
    }
    const int erste = erste_def_.finden(*nummer);
    // erste_def_ gives the first line that sets up the number. With cell 5 defined at addresses 8
    // and 10, the line at 8 finds itself and stays silent, the line at 10 is reported and names 8.
    // The value is checked in either case.
    if (erste != adresse)
        melden(b, adresse, 1, 2, tbefundart::doppelte_stelle,
               QStringLiteral("Speicherstelle %1 legt schon die DEF-Zeile an Adresse %2 "
                              "an: die Maschine liest und schreibt nur jene; die zweite, "
                              "die diese Zeile anlegt, zeigt der Datenspeicher nur an.")
                   .arg(*nummer)
                   .arg(erste));
    const QStringView wert_feld = kopf.feld(7, 2);
    const auto wert = zahl_aus_text(wert_feld);
    // The field is what the machine reads, the word is what was written, however long and wherever
    // it starts; the finding sets one against the other.
    const twort geschrieben = wort_ab(zeile, 7);
    // On a line of fewer than 9 characters this is the null character, which is neither digit nor
    // letter, so the number ends there.
    const QChar neunte = kopf.an(9);
    // Letters continue a number only after a hex prefix. In "05 DEF$1F" the field is "$1" and the
    // F in column 9 belongs to it; in "05 DEF12F" the F does not count and nothing is reported.
    const bool hex =
        wert_feld.contains(u'$') || wert_feld.contains(u'x') || wert_feld.contains(u'X');
    const bool zahl_geht_weiter =
        ist_ziffer(neunte) ||
        (hex && neunte.isLetter() && QStringLiteral("abcdefABCDEF").contains(neunte));
    // Matters only when columns 7-8 are blank: a word further right that starts like a number is
    // taken for a misplaced value, other text for a remark.
    const bool zahl_dahinter = !geschrieben.text.isEmpty() &&
                               (ist_ziffer(geschrieben.text[0]) || geschrieben.text[0] == u'-' ||
                                geschrieben.text[0] == u'+' || geschrieben.text[0] == u'$');
    // Three cases: a field that converts is wrong only if the number runs on, as in "05 DEF123",
    // where the machine takes 12; a filled field that does not convert is wrong; a blank one is
    // wrong only if a number follows. A plain "05 DEF" is thus accepted.
    bool falsch = false;
    if (wert)
        falsch = zahl_geht_weiter;
    else if (!nur_blanks(wert_feld))
        falsch = true;
    else
        falsch = zahl_dahinter;
    if (!falsch)
        return;
    QString text = QStringLiteral("Der Wert einer DEF-Zeile steht in Spalte 7-8; "
                                  "die Maschine liest dort %1")
                       .arg(zitat(wert_feld));
    // The text from the program line is filled in last, so that no later arg can replace a
    // marker-like %1 inside it.
    text += wert ? QStringLiteral(", Speicherstelle %1 beginnt mit %2, nicht mit %3.")
                       .arg(*nummer)
                       .arg(*wert)
                       .arg(geschrieben.text.toString())
                 : QStringLiteral(", keine Zahl: Speicherstelle %1 beginnt mit 0.").arg(*nummer);
    // A short value can be moved into place, so the corrected line is shown: "05 DEF  12" becomes
    // "05 DEF12". A longer one does not fit the two columns at all.
    if (geschrieben.text.size() <= 2)
        text += QStringLiteral(" Ein Wert mit zwei Zeichen beginnt direkt nach DEF: %1.")
                    .arg(zitat(kopf.feld(1, 6).toString() + geschrieben.text.toString()));
    else
        text += QStringLiteral(" Mehr als zwei Zeichen hat ein Wert nicht.");
    // Underlines the word as written, not the field: "12" from column 9 on gives 9 to 10.
    const int von = geschrieben.von > 0 ? geschrieben.von : 7;
    const int bis = geschrieben.von > 0 ? geschrieben.von + int(geschrieben.text.size()) - 1 : 8;
    melden(b, adresse, von, bis, tbefundart::def_wert, text);
}

void tpruefer::tabulatoren(int adresse, const tkopf& kopf, tbefunde& b) const {
    // 0 can mean "none yet" because positions start at 1. However many tabs there are, one finding
    // spans the first to the last: tabs in columns 3 and 7 give 3 to 7. Tabs behind column 9 are
    // ignored, since the machine reads nothing there.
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
        melden(b, adresse, erster, letzter, tbefundart::tabulator,
               QStringLiteral("Tabulator in Spalte %1: er zählt als ein Zeichen, rückt aber "
                              "weiter ein; was dahinter steht, liegt nicht in der Spalte, in "
                              "der es zu stehen scheint. Besser Leerzeichen verwenden.")
                   .arg(erster));
}

// A blank line has no character to underline: the editor marks the line.
bool tpruefer::leere_zeile(int adresse, tbefunde& b) const {
    const tzeile& z = zeilen_[static_cast<std::size_t>(adresse)];
    // The result tells whether the line is blank, not whether something was reported: a blank line
    // that is not reached returns true without a finding.
    if (!z.leer)
        return false;
    if (z.erreichbar) {
        QString text = QStringLiteral("Leere Zeile im Programm: die Maschine erreicht sie, findet "
                                      "keinen Befehl und in Spalte 8-9 keine Zahl, meldet %1 und "
                                      "bleibt auf dieser Zeile stehen. Leere Zeilen gehören "
                                      "hinter END.")
                           .arg(meldung_stelle(adresse));
        // A value of 0 or more means that this line is reached only if an earlier faulty line is
        // put right; the text must then carry that condition.
        if (z.annahme >= 0)
            text += QStringLiteral(" Die Maschine kommt erst hierher, ") + berichtigt(z.annahme);
        melden(b, adresse, 1, 1, tbefundart::leere_zeile, text);
    }
    return true;
}

void tpruefer::befehl(int adresse, const tkopf& kopf, bool operand_ok, tbefunde& b) const {
    const QStringView m = kopf.feld(4, 3);
    if (ist_bekannt(m) || m == u"DEF")
        return;
    // An unknown name that begins with J leaves the counter where it is, any other is passed over;
    // this choice decides the wording and the kind of finding. The emptiness test guards m[0] on a
    // line that ends before column 4.
    const bool sprungartig = !m.isEmpty() && m[0] == u'J';
    // With neither mnemonic nor number the machine stops on the operand, which operand() reports;
    // a second finding here would only repeat it.
    if (nur_blanks(m) && !operand_ok)
        return;
    QString text;
    if (nur_blanks(m))
        text = QStringLiteral("In Spalte 4-6 steht kein Befehl");
    else
        text = QStringLiteral("%1 in Spalte 4-6 ist kein %2 der Maschine")
                   .arg(zitat(m), sprungartig ? u"Sprungbefehl" : u"Befehl");
    // If the operand does not convert, the machine stops on this line before the mnemonic matters,
    // so nothing is said about passing over or repeating it.
    if (!operand_ok)
        text += u'.';
    else if (sprungartig)
        text += QStringLiteral(": der Befehlszähler bleibt stehen, die Maschine führt "
                               "diese Zeile wieder und wieder aus.");
    else
        text += QStringLiteral(": sie übergeht diese Zeile.");
    text += hinweise_zum_befehl(kopf, schreibung_);
    melden(b, adresse, 4, 6,
           sprungartig ? tbefundart::unbekannter_sprung : tbefundart::unbekannter_befehl, text);
}

// What the machine does with the operand it reads instead of the one meant.
QString tpruefer::was_mit_operand(QStringView m, qint32 gelesen,
                                  std::optional<qint32> gemeint) const {
    // gemeint is empty when the written number does not convert, for example because it is too
    // long; the sentence then ends without "statt".
    const QString statt = gemeint ? QStringLiteral(" statt %1").arg(*gemeint) : QString();
    // The caller has already ruled out unknown mnemonics and those without operand. What is left
    // and does not read a cell is one of the seven jumps.
    if (!liest_stelle(m))
        return QStringLiteral("%1 springt zu Adresse %2%3.").arg(m).arg(gelesen).arg(statt);
    QString text =
        QStringLiteral("%1 arbeitet mit Speicherstelle %2%3").arg(m).arg(gelesen).arg(statt);
    if (erste_def_.finden(gelesen) < 0)
        text += QStringLiteral("; keine DEF-Zeile legt Speicherstelle %1 an: %2")
                    .arg(gelesen)
                    .arg(was_bleibt_ohne_stelle(m));
    return text + u'.';
}

// A number a column off, or longer than the two positions the machine reads:
// the machine silently reads something else, so the cause is told, not only
// what follows from it.
bool tpruefer::operand_daneben(int adresse, const tkopf& kopf, QStringView zeile,
                               tbefunde& b) const {
    const QStringView m = kopf.feld(4, 3);
    if (!ist_bekannt(m) || ohne_operand(m))
        return false;
    // Index 6 is column 7, the first behind the mnemonic. The whole line is searched, because kopf
    // ends at column 9 and the number may not.
    qsizetype i = 6;
    while (i < zeile.size() && zeile[i] == u' ')
        ++i;
    qsizetype j = i;
    if (j < zeile.size() && (zeile[j] == u'-' || zeile[j] == u'+'))
        ++j;
    const qsizetype ziffern_ab = j;
    while (j < zeile.size() && ist_ziffer(zeile[j]))
        ++j;
    // No digit, at most a sign: there is no misplaced number, and operand() deals with the field.
    if (j == ziffern_ab)
        return false;
    const int von = static_cast<int>(i) + 1;
    const int bis = static_cast<int>(j);
    const QStringView geschrieben = zeile.mid(i, j - i);
    QString text;
    // Only three positions count as misplaced. "05 LDA  12" has its number in columns 9-10, so the
    // machine reads " 1" and takes 1 instead of 12; "05 LDA 123" starts correctly in column 8 but
    // is cut to 12. A number within columns 8-9 returns false.
    if (von == 7)
        text = QStringLiteral("%1 beginnt in Spalte 7, eine Spalte zu weit links: der Operand "
                              "steht in Spalte 8-9, nach einem Leerzeichen hinter dem Befehl.")
                   .arg(zitat(geschrieben));
    else if (von == 9 && bis >= 10)
        text = QStringLiteral("%1 steht in Spalte 9-%2, eine Spalte zu weit rechts: der Operand "
                              "steht in Spalte 8-9.")
                   .arg(zitat(geschrieben))
                   .arg(bis);
    else if (von == 8 && bis >= 10)
        text = QStringLiteral("%1 hat mehr als zwei Zeichen; ein Operand steht nur in Spalte 8-9.")
                   .arg(zitat(geschrieben));
    else
        return false;
    const QStringView feld = kopf.feld(8, 2);
    const auto gelesen = zahl_aus_text(feld);
    const auto gemeint = zahl_aus_text(geschrieben);
    // If the machine gets the value that was meant, the odd position does no harm and nothing is
    // reported.
    if (gelesen && gemeint && *gelesen == *gemeint)
        return false;
    // Has the same kind as the finding operand() makes for such a field, but names the cause; true
    // tells the caller that the operand has been reported.
    if (!gelesen) {
        text += QStringLiteral(" Die Maschine liest dort %1, keine Zahl: sie meldet %2 und bleibt "
                               "auf dieser Zeile stehen.")
                    .arg(zitat(feld), meldung_stelle(adresse));
        melden(b, adresse, von, bis, tbefundart::ungueltiger_operand, text);
        return true;
    }
    text += QStringLiteral(" Die Maschine liest dort %1: %2")
                .arg(zitat(feld), was_mit_operand(m, *gelesen, gemeint));
    melden(b, adresse, von, bis, tbefundart::operand_daneben, text);
    return true;
}

void tpruefer::operand(int adresse, const tkopf& kopf, bool operand_ok, tbefunde& b) const {
    const QStringView m = kopf.feld(4, 3);
    const QStringView operand_feld = kopf.feld(8, 2);
    if (!operand_ok) {
        QString text = QStringLiteral("Keine Zahl in Spalte 8-9: %1. Die Maschine meldet %2 "
                                      "und bleibt auf dieser Zeile stehen.")
                           .arg(warum_keine_zahl(operand_feld, 8), meldung_stelle(adresse));
        // DEF lines are meant to be set up, not run, so the finding first explains why an operand
        // is asked of one at all.
        if (m == u"DEF")
            text.prepend(QStringLiteral("Die Maschine erreicht diese DEF-Zeile und führt sie "
                                        "wie einen Befehl aus. "));
        melden(b, adresse, 8, 9, tbefundart::ungueltiger_operand, text);
        return;
    }
    if (ohne_operand(m)) {
        // Trimmed, so that "5 " counts as a number as well, although the field as it stands would
        // not convert.
        if (const auto ueberfluessig = zahl_aus_text(operand_feld.trimmed()))
            melden(b, adresse, 8, 9, tbefundart::ueberfluessiger_operand,
                   QStringLiteral("%1 liest keinen Operanden: die %2 in Spalte 8-9 bleibt "
                                  "ungelesen, %3.")
                       .arg(m)
                       .arg(*ueberfluessig)
                       .arg(was_ohne_operand(m)));
    }
}

void tpruefer::sprung(int adresse, const tkopf& kopf, tbefunde& b) const {
    const tzeile& z = zeilen_[static_cast<std::size_t>(adresse)];
    if (z.fluss != tfluss::sprung && z.fluss != tfluss::bedingt)
        return;
    const int n = anzahl();
    const QStringView m = kopf.feld(4, 3);
    const qint32 ziel = z.operand;
    // The address of the first line that has the target as its number in columns 1-2, or a
    // negative value. It differs from ziel when numbering and addresses have drifted apart.
    const int nummer_an = erste_nummer_.finden(ziel);
    const bool ziel_drin = ziel >= 0 && ziel < n;
    // ziel_drin must come first: it guards the index into zeilen_.
    const bool ziel_traegt_nummer = ziel_drin &&
                                    zeilen_[static_cast<std::size_t>(ziel)].hat_nummer &&
                                    zeilen_[static_cast<std::size_t>(ziel)].nummer == ziel;
    QString nummer_hinweis;
    // If numbering starts at 01, the line numbered 05 is at address 4, and a jump to 5 lands on
    // the line numbered 06: the hint appears. If the line at address 5 is numbered 05 itself, the
    // jump does what it says, even if another line has that number too.
    if (nummer_an >= 0 && nummer_an != ziel && !ziel_traegt_nummer)
        nummer_hinweis = QStringLiteral("die Zeile mit der Nummer %1 steht an Adresse %2. "
                                        "Die Maschine zählt die Zeilen ab 0 und liest die "
                                        "Nummern in Spalte 1-2 nicht.")
                             .arg(kopf.feld(8, 2).trimmed().toString())
                             .arg(nummer_an);
    if (!ziel_drin) {
        QString text = QStringLiteral("Sprungziel %1 liegt außerhalb des Programms (Adressen 0 bis "
                                      "%2): der Schritt nach dem Sprung endet mit %3.")
                           .arg(ziel)
                           .arg(n - 1)
                           .arg(meldung_liste(ziel));
        // The hint starts in lower case, since it follows a semicolon in the other finding; here
        // it begins a sentence of its own.
        if (!nummer_hinweis.isEmpty())
            text += u' ' + nummer_hinweis.at(0).toUpper() + nummer_hinweis.mid(1);
        melden(b, adresse, 8, 9, tbefundart::sprungziel_ausserhalb, text);
    } else if (!nummer_hinweis.isEmpty()) {
        melden(b, adresse, 8, 9, tbefundart::sprung_an_nummer,
               QStringLiteral("%1 springt zu Adresse %2; %3").arg(m).arg(ziel).arg(nummer_hinweis));
    }
}

void tpruefer::stelle(int adresse, const tkopf& kopf, tbefunde& b) const {
    const QStringView m = kopf.feld(4, 3);
    const qint32 nr = zeilen_[static_cast<std::size_t>(adresse)].operand;
    if (!liest_stelle(m) || erste_def_.finden(nr) >= 0)
        return;
    QString text = QStringLiteral("Keine DEF-Zeile legt Speicherstelle %1 an: %2.")
                       .arg(nr)
                       .arg(was_bleibt_ohne_stelle(m));
    // Such a line sets up no cell, so the finding stands; the addition only tells where the cause
    // probably is.
    if (const int beinahe = beinahe_def_.finden(nr); beinahe >= 0)
        text += QStringLiteral(" Die Zeile an Adresse %1 sieht aus wie eine, doch dort "
                               "steht „DEF“ nicht genau so in Spalte 4-6.")
                    .arg(beinahe);
    melden(b, adresse, 8, 9, tbefundart::undefinierte_stelle, text);
}

void tpruefer::kein_end(int adresse, tbefunde& b) const {
    const int n = anzahl();
    // An empty program has no line to hang the finding on, so it is reported once at address 0.
    if (n == 0) {
        if (adresse == 0)
            melden(b, 0, 1, 1, tbefundart::kein_end,
                   QStringLiteral("Das Programm ist leer: der erste Schritt endet mit %1.")
                       .arg(meldung_liste(0)));
        return;
    }
    // Reported at one line only. If that is the last, nothing follows it; otherwise the lines
    // behind it still run. With 10 lines and adresse 6 these are 7 to 9, and the step after them
    // fails with index 10.
    if (laeuft_hinaus_ && adresse == kein_end_an_) {
        QString text =
            adresse == n - 1
                ? end_fehlt_danach + QStringLiteral("folgt keine mehr und kein END hat den "
                                                    "Lauf beendet: der nächste Schritt endet "
                                                    "mit %1.")
                                         .arg(meldung_liste(n))
                : end_fehlt_danach + QStringLiteral("fehlt END: die Maschine führt die Zeilen "
                                                    "an Adresse %1 bis %2 danach wie "
                                                    "unbekannte Befehle aus, auch DEF-Zeilen, "
                                                    "und der Schritt nach der letzten endet "
                                                    "mit %3.")
                                         .arg(adresse + 1)
                                         .arg(n - 1)
                                         .arg(meldung_liste(n));
        if (hinaus_annahme_ >= 0)
            text += end_fehlt_vorbehalt + berichtigt(hinaus_annahme_);
        melden(b, adresse, 4, 6, tbefundart::kein_end, text);
    }
    // If the walk found no END, no way out of the program and no other stop, what remains is a
    // loop without end. It concerns the whole program, so address 0 alone reports it.
    if (adresse == 0 && !end_erreichbar_ && !laeuft_hinaus_ && !anders_beendet_)
        melden(b, 0, 4, 6, tbefundart::kein_end,
               QStringLiteral("Von Adresse 0 aus erreicht die Maschine kein END: ein Lauf hält "
                              "nie von selbst an."));
}

QString tpruefer::berichtigt(qint32 annahme) const {
    std::vector<qint32> adressen;
    // Each names the one before it; a chain never longer than the program.
    for (qint32 a = annahme; a >= 0 && adressen.size() < zeilen_.size();
         a = zeilen_[static_cast<std::size_t>(a)].annahme)
        adressen.push_back(a);
    // The result is the tail of a sentence the caller has begun, full stop included. Both callers
    // pass an annahme of 0 or more, so there is at least one address.
    if (adressen.size() == 1)
        return QStringLiteral("wenn die Zeile an Adresse %1 berichtigt ist.").arg(adressen[0]);
    // The chain runs from the last assumption back to the first; sorted, the addresses read in
    // program order.
    std::sort(adressen.begin(), adressen.end());
    // A long chain names its first lines and how many follow.
    constexpr std::size_t genannt = 4;
    QStringList teile;
    for (const qint32 a : adressen)
        teile.append(QString::number(a));
    QString letzter;
    // Five addresses are still all named, since "1 weiteren" would save nothing. Six give the
    // first four and "an 2 weiteren Adressen"; three, such as 3, 7 and 9, give "3, 7 und 9".
    if (adressen.size() > genannt + 1) {
        letzter = QStringLiteral("an %1 weiteren Adressen").arg(adressen.size() - genannt);
        teile.resize(genannt);
    } else {
        letzter = teile.takeLast();
    }
    return QStringLiteral("wenn die Zeilen an Adresse %1 und %2 berichtigt sind.")
        .arg(teile.join(QStringLiteral(", ")), letzter);
}

void tpruefer::kleinschreibung(int adresse, tbefunde& b) const {
    // The finding is about the whole program but is attached to one line, so that it appears once
    // and not at every lower-case line.
    if (adresse != erste_kleine_)
        return;
    melden(b, adresse, 4, 6, tbefundart::kleinschreibung,
           QStringLiteral("Kein Befehl dieses Programms steht in Großbuchstaben, die Maschine "
                          "kennt sie aber nur so: sie übergeht jede Zeile, und keine DEF-Zeile "
                          "legt eine Speicherstelle an. Nur „Speichern“ im Editor schreibt a bis "
                          "z groß; eine geladene Datei bleibt, wie sie ist.") +
               kleinschreibung_nachsatz);
}
