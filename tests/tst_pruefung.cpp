// The program check: each kind of finding at its address and positions, and
// sound programs without any.
#include "programmdatei.h"
#include "pruefung.h"

#include <QDir>
#include <QTest>

// QTest keeps each cell of a data table as a typed value looked up through Qt's meta type system.
// This makes tschreibung known there, so that it can be a column and be fetched again. It has to
// stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(tschreibung)

namespace {

// One finding as address:from-to:kind, so that a mismatch reads plainly.
QString kurz(const tbefund& b) {
    // The text of the finding is left out on purpose: these keys compare place and kind, and the
    // wording is checked separately. The kind appears as its enumerator's number, so reordering
    // tbefundart changes the printed keys but not the outcome, as both sides are built here.
    return QStringLiteral("%1:%2-%3:%4").arg(b.adresse).arg(b.von).arg(b.bis).arg(int(b.art));
}
// Builds an expected key through the same formatter as the actual one, so the two can't drift
// apart in format. The last member stays empty because the formatter doesn't read it.
QString kurz(int adresse, int von, int bis, tbefundart art) {
    return kurz(tbefund{adresse, von, bis, art, {}});
}

// Keeps the order of the findings, so a comparison of two such lists also fails on a missing,
// extra or reordered finding.
QStringList kurz(const std::vector<tbefund>& befunde) {
    QStringList k;
    for (const tbefund& b : befunde)
        k.append(kurz(b));
    return k;
}

// One text per line: a single search covers all the findings, and a fragment without a line break
// can't match across the end of one text and the start of the next.
QString alle_texte(const std::vector<tbefund>& befunde) {
    QStringList t;
    for (const tbefund& b : befunde)
        t.append(b.text);
    return t.join(u'\n');
}

} // namespace

// QTest runs the private slots as tests and feeds each one from the slot of the same name ending
// in _data, once per row. The last two slots have no table and run once.
class tst_pruefung : public QObject {
    Q_OBJECT
  private slots:
    void befunde_data();
    void befunde();
    void operand_gruende_data();
    void operand_gruende();
    void ohne_befund_data();
    void ohne_befund();
    void beispiele_ohne_befund();
    void zeilenweise_wie_im_ganzen();
};

// Each row gives a program, how its letters are to be taken, the exact findings in order, and a
// fragment that must occur in one of their texts. An address is the index in the list, counted
// from 0, whatever number the line itself carries; columns count from 1.
void tst_pruefung::befunde_data() {
    // The values streamed into a row must follow the order and types of these columns; QTest
    // checks that only when the test runs.
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<tschreibung>("schreibung");
    QTest::addColumn<QStringList>("erwartet");
    QTest::addColumn<QString>("im_text");
    const auto wie = tschreibung::wie_gelesen;
    using a = tbefundart;

    // Just one line is in lower case here, so the finding belongs to that line. A program without
    // a single command in capitals gets one finding for the whole instead, see the rows on „alles
    // klein“.
    QTest::newRow("Kleinbuchstaben aus der Datei")
        << QStringList{"00 LDA 10", "01 add 11", "02 OUT 10", "03 END", "10 DEF 1", "11 DEF 2"}
        << wie << QStringList{kurz(1, 4, 6, a::unbekannter_befehl)}
        << "nur „Speichern“ im Editor schreibt „add“ groß";
    // The marked columns are 4-6, where a command is expected, not 3-5, where OUT stands. In "5
    // OUT 10" columns 4-6 hold "UT ".
    QTest::newRow("Befehl eine Spalte zu weit links")
        << QStringList{"00 LDA 10", "5 OUT 10", "02 END", "10 DEF 1"} << wie
        << QStringList{kurz(1, 4, 6, a::unbekannter_befehl)}
        << "„OUT“ steht eine Spalte zu weit links, in Spalte 3-5 statt 4-6; meist fehlt einer "
           "einstelligen Zeilennummer die führende 0.";
    // The second blank pushes LDA into columns 5-7, so columns 4-6 hold " LD".
    QTest::newRow("Befehl eine Spalte zu weit rechts")
        << QStringList{"00  LDA 10", "01 END", "10 DEF 1"} << wie
        << QStringList{kurz(0, 4, 6, a::unbekannter_befehl)}
        << "„LDA“ steht eine Spalte zu weit rechts, in Spalte 5-7 statt 4-6.";
    // An unknown jump is a kind of its own because of what follows from it: the program counter
    // doesn't move on.
    QTest::newRow("unbekannter Sprung")
        << QStringList{"00 LDA 10", "01 JNZ 03", "02 JXX 00", "03 END", "10 DEF 1"} << wie
        << QStringList{kurz(2, 4, 6, a::unbekannter_sprung)}
        << "der Befehlszähler bleibt stehen, die Maschine führt diese Zeile wieder und wieder aus";
    // Columns 8-9 hold "1 ", and a digit followed by a blank isn't a number, whereas " 1" would be
    // one. The line number in the quoted message is the address.
    QTest::newRow("Operand ungültig") << QStringList{"00 LDA 10", "01 OUT 1 ", "02 END", "10 DEF 1"}
                                      << wie << QStringList{kurz(1, 8, 9, a::ungueltiger_operand)}
                                      << "meldet „Keine gültige Speicherstelle in Zeile 1“";
    QTest::newRow("Operand bei INC")
        << QStringList{"00 LDA 10", "01 INC 10", "02 STA 10", "03 END", "10 DEF 1"} << wie
        << QStringList{kurz(1, 8, 9, a::ueberfluessiger_operand)}
        << "INC liest keinen Operanden: die 10 in Spalte 8-9 bleibt ungelesen, INC erhöht den "
           "Akkumulator um 1.";
    // With two lines the valid addresses are 0 and 1. END at address 1 is never reached, yet the
    // bad target is the only finding and no missing END is added.
    QTest::newRow("Sprungziel außerhalb")
        << QStringList{"00 JMP 99", "01 END"} << wie
        << QStringList{kurz(0, 8, 9, a::sprungziel_ausserhalb)}
        << "endet mit „Listenindex außerhalb des gültigen Bereichs (99)“";
    // The finding sits on the operand that uses the cell, since no line exists that could be
    // blamed for the missing DEF.
    QTest::newRow("Speicherstelle ohne DEF")
        << QStringList{"00 LDA 10", "01 STA 11", "02 END", "10 DEF 1"} << wie
        << QStringList{kurz(1, 8, 9, a::undefinierte_stelle)}
        << "Keine DEF-Zeile legt Speicherstelle 11 an: STA speichert nichts.";
    // "5 DEF 3" has DEF in columns 3-5, so it creates no cell. The line itself gets no finding as
    // it stands behind END; the text of the finding at address 0 points to it instead.
    QTest::newRow("DEF eine Spalte zu weit links")
        << QStringList{"00 LDA 05", "01 END", "5 DEF 3"} << wie
        << QStringList{kurz(0, 8, 9, a::undefinierte_stelle)}
        << "Keine DEF-Zeile legt Speicherstelle 5 an: LDA lädt -1. Die Zeile an Adresse 2 sieht "
           "aus wie eine, doch dort steht „DEF“ nicht genau so in Spalte 4-6.";
    QTest::newRow("def klein aus der Datei")
        << QStringList{"00 OUT 10", "01 END", "10 def 3"} << wie
        << QStringList{kurz(0, 8, 9, a::undefinierte_stelle)} << "Adresse 2 sieht aus wie eine";
    // Here DEF does stand in columns 4-6, but columns 1-2 hold "5 ", which is no number. That
    // gives two findings: one at the LDA that misses cell 5 and one at the DEF line itself.
    QTest::newRow("Zellnummer ungültig")
        << QStringList{"00 LDA 05", "01 END", "5  DEF 3"} << wie
        << QStringList{kurz(0, 8, 9, a::undefinierte_stelle),
                       kurz(2, 1, 2, a::ungueltige_stellennummer)}
        << "nach der einstelligen Zahl folgt in Spalte 2 ein Leerzeichen";
    // A DEF value is read from columns 7-8, one column further left than an operand. "10 DEF 100"
    // therefore yields " 1", while the mark covers the whole number in columns 8-10.
    QTest::newRow("DEF-Wert zu lang")
        << QStringList{"00 LDA 10", "01 END", "10 DEF 100"} << wie
        << QStringList{kurz(2, 8, 10, a::def_wert)}
        << "die Maschine liest dort „ 1“, Speicherstelle 10 beginnt mit 1, nicht mit 100.";
    // Columns 7-8 hold " -", so the 5 is cut off and nothing numeric is left. Without the blank,
    // "-5" fills exactly these two columns.
    QTest::newRow("DEF-Wert negativ nach Leerzeichen")
        << QStringList{"00 LDA 10", "01 END", "10 DEF -5"} << wie
        << QStringList{kurz(2, 8, 9, a::def_wert)}
        << "keine Zahl: Speicherstelle 10 beginnt mit 0. Ein Wert mit zwei Zeichen beginnt "
           "direkt nach DEF: „10 DEF-5“.";
    // The 7 stands in column 9, just behind the two columns that are read, and both of those are
    // blank.
    QTest::newRow("DEF-Wert zu weit rechts")
        << QStringList{"00 LDA 10", "01 END", "10 DEF  7"} << wie
        << QStringList{kurz(2, 9, 9, a::def_wert)} << "Speicherstelle 10 beginnt mit 0";
    // The later line gets the finding, and its text names the address of the earlier one.
    QTest::newRow("zweite DEF-Zeile")
        << QStringList{"00 LDA 10", "01 END", "10 DEF 1", "10 DEF 2"} << wie
        << QStringList{kurz(3, 1, 2, a::doppelte_stelle)}
        << "Speicherstelle 10 legt schon die DEF-Zeile an Adresse 2 an";
    // END is missing after the last instruction, not after the DEF lines.
    QTest::newRow("ohne END über die letzte Zeile")
        << QStringList{"00 LDA 10", "01 OUT 10", "10 DEF 5"} << wie
        << QStringList{kurz(1, 4, 6, a::kein_end)}
        << "Nach dieser Zeile fehlt END: die Maschine führt die Zeilen an Adresse 2 bis 2 danach "
           "wie unbekannte Befehle aus, auch DEF-Zeilen, und der Schritt nach der letzten endet "
           "mit „Listenindex außerhalb des gültigen Bereichs (3)“.";
    // The jump skips the DEF line, so OUT at address 3 is the last line and nothing is left to run
    // into. The index in the message is the number of lines, 4.
    QTest::newRow("ohne END, kein DEF dahinter")
        << QStringList{"00 LDA 10", "01 JMP 03", "10 DEF 5", "03 OUT 10"} << wie
        << QStringList{kurz(3, 4, 6, a::kein_end)}
        << "Nach dieser Zeile folgt keine mehr und kein END hat den Lauf beendet: der nächste "
           "Schritt endet mit „Listenindex außerhalb des gültigen Bereichs (4)“.";
    // The run goes on past OUT into the empty line at address 2, so that line has its own finding
    // besides the missing END. The range in the text covers it and both DEF lines.
    QTest::newRow("ohne END vor mehreren DEF-Zeilen")
        << QStringList{"00 LDA 10", "01 OUT 10", "", "10 DEF 5", "11 DEF 6"} << wie
        << QStringList{kurz(1, 4, 6, a::kein_end), kurz(2, 1, 1, a::leere_zeile)}
        << "an Adresse 2 bis 4 danach";
    // Past a line on which the machine stays, the check goes on as if it
    // were fixed: every line's own mistake at once.
    QTest::newRow("nach stehender Zeile weiter")
        << QStringList{"00 LDA 10", "01 ADD 1 ", "02 ADD 1 ", "03 STA 10", "04 ADD 1 ",
                       "05 OUT 10", "06 ADD x",  "07 END",    "10 DEF 1",  "01 DEF 1"}
        << wie
        << QStringList{kurz(1, 8, 9, a::ungueltiger_operand), kurz(2, 8, 9, a::ungueltiger_operand),
                       kurz(4, 8, 9, a::ungueltiger_operand), kurz(6, 8, 9, a::ungueltiger_operand)}
        << "Die Maschine kommt erst hierher, wenn die Zeile an Adresse 1 berichtigt ist.";
    // JXX never moves on, yet the LDA behind it is still checked. Its text then carries two parts:
    // its own mistake and the line that has to be corrected before a run gets there.
    QTest::newRow("nach unbekanntem Sprung weiter")
        << QStringList{"00 JXX 00", "01 LDA 11", "02 END", "10 DEF 1"} << wie
        << QStringList{kurz(0, 4, 6, a::unbekannter_sprung), kurz(1, 8, 9, a::undefinierte_stelle)}
        << "Keine DEF-Zeile legt Speicherstelle 11 an: LDA lädt -1. Die Maschine kommt erst "
           "hierher, wenn die Zeile an Adresse 0 berichtigt ist.";
    // Past two lines on which the machine stays, both must be fixed, for
    // each kind of finding that says so.
    QTest::newRow("nach zwei stehenden Zeilen")
        << QStringList{"00 LDA xx", "01 JXX 00", "02 LDA 11", "03 END", "10 DEF 1"} << wie
        << QStringList{kurz(0, 8, 9, a::ungueltiger_operand), kurz(1, 4, 6, a::unbekannter_sprung),
                       kurz(2, 8, 9, a::undefinierte_stelle)}
        << "Keine DEF-Zeile legt Speicherstelle 11 an: LDA lädt -1. Die Maschine kommt erst "
           "hierher, wenn die Zeilen an Adresse 0 und 1 berichtigt sind.";
    QTest::newRow("leere Zeile nach zwei stehenden")
        << QStringList{"00 LDA xx", "01 JXX 00", "", "03 END", "10 DEF 1"} << wie
        << QStringList{kurz(0, 8, 9, a::ungueltiger_operand), kurz(1, 4, 6, a::unbekannter_sprung),
                       kurz(2, 1, 1, a::leere_zeile)}
        << "Leere Zeilen gehören hinter END. Die Maschine kommt erst hierher, wenn die Zeilen an "
           "Adresse 0 und 1 berichtigt sind.";
    QTest::newRow("ohne END nach zwei stehenden Zeilen")
        << QStringList{"00 LDA xx", "01 JXX 00", "02 OUT 10", "10 DEF 1"} << wie
        << QStringList{kurz(0, 8, 9, a::ungueltiger_operand), kurz(1, 4, 6, a::unbekannter_sprung),
                       kurz(2, 4, 6, a::kein_end)}
        << "So weit kommt ein Lauf erst, wenn die Zeilen an Adresse 0 und 1 berichtigt sind.";
    // The same program as in the row on the standing line, now checked for the last finding: ahead
    // of address 6 the machine stays at 1, 2 and 4, and the text joins them with a comma and
    // „und“.
    QTest::newRow("nach drei stehenden Zeilen")
        << QStringList{"00 LDA 10", "01 ADD 1 ", "02 ADD 1 ", "03 STA 10", "04 ADD 1 ",
                       "05 OUT 10", "06 ADD x",  "07 END",    "10 DEF 1",  "01 DEF 1"}
        << wie
        << QStringList{kurz(1, 8, 9, a::ungueltiger_operand), kurz(2, 8, 9, a::ungueltiger_operand),
                       kurz(4, 8, 9, a::ungueltiger_operand), kurz(6, 8, 9, a::ungueltiger_operand)}
        << "Die Maschine kommt erst hierher, wenn die Zeilen an Adresse 1, 2 und 4 berichtigt "
           "sind.";
    // The list of addresses is cut after four. Six lines precede address 6, so 0 to 3 are named
    // and the other 2 are only counted.
    QTest::newRow("nach sechs stehenden Zeilen")
        << QStringList{"00 JXX 00", "01 JXX 00", "02 JXX 00", "03 JXX 00",
                       "04 JXX 00", "05 JXX 00", "06 LDA 11", "07 END"}
        << wie
        << QStringList{kurz(0, 4, 6, a::unbekannter_sprung), kurz(1, 4, 6, a::unbekannter_sprung),
                       kurz(2, 4, 6, a::unbekannter_sprung), kurz(3, 4, 6, a::unbekannter_sprung),
                       kurz(4, 4, 6, a::unbekannter_sprung), kurz(5, 4, 6, a::unbekannter_sprung),
                       kurz(6, 8, 9, a::undefinierte_stelle)}
        << "wenn die Zeilen an Adresse 0, 1, 2, 3 und an 2 weiteren Adressen berichtigt sind.";
    QTest::newRow("ohne END nach stehender Zeile")
        << QStringList{"00 LDA xx", "01 OUT 10", "10 DEF 1"} << wie
        << QStringList{kurz(0, 8, 9, a::ungueltiger_operand), kurz(1, 4, 6, a::kein_end)}
        << "So weit kommt ein Lauf erst, wenn die Zeile an Adresse 0 berichtigt ist.";
    // An empty line has no column to mark, so the finding is set to column 1.
    QTest::newRow("leere Zeile im Programm")
        << QStringList{"00 LDA 10", "", "02 OUT 10", "03 END", "10 DEF 1"} << wie
        << QStringList{kurz(1, 1, 1, a::leere_zeile)}
        << "Leere Zeile im Programm: die Maschine erreicht sie, findet keinen Befehl und in "
           "Spalte 8-9 keine Zahl, meldet „Keine gültige Speicherstelle in Zeile 1“ und bleibt auf "
           "dieser Zeile stehen. Leere Zeilen gehören hinter END.";
    // A line of blanks counts as empty. It also counts as a line on which the machine stays, which
    // is why the text for the JXX behind it names address 1.
    QTest::newRow("Zeile aus Leerzeichen im Programm")
        << QStringList{"00 LDA 10", "     ", "02 JXX 00", "03 END", "10 DEF 1"} << wie
        << QStringList{kurz(1, 1, 1, a::leere_zeile), kurz(2, 4, 6, a::unbekannter_sprung)}
        << "Die Maschine kommt erst hierher, wenn die Zeile an Adresse 1 berichtigt ist.";
    // A number a column off reads another cell without any error.
    QTest::newRow("Operand zu weit rechts, Stelle fehlt")
        << QStringList{"00 LDA 21", "03 ADD  21", "04 END", "21 DEF 1"} << wie
        << QStringList{kurz(1, 9, 10, a::operand_daneben)}
        << "„21“ steht in Spalte 9-10, eine Spalte zu weit rechts: der Operand steht in Spalte "
           "8-9. Die Maschine liest dort „ 2“: ADD arbeitet mit Speicherstelle 2 statt 21; keine "
           "DEF-Zeile legt Speicherstelle 2 an: ADD addiert -1.";
    // Columns 8-9 hold " 2", so cell 2 is used in place of 21. As "02 DEF 5" creates cell 2, the
    // run would show no error at all, and the text leaves out the part about the missing cell.
    QTest::newRow("Operand zu weit rechts, Stelle da")
        << QStringList{"00 LDA 21", "01 ADD  21", "02 END", "21 DEF 1", "02 DEF 5"} << wie
        << QStringList{kurz(1, 9, 10, a::operand_daneben)}
        << "Die Maschine liest dort „ 2“: ADD arbeitet mit Speicherstelle 2 statt 21.";
    // "ADD21" puts 21 into columns 7-8, which leaves only the 1 for the operand. Cell 1 exists, so
    // again a wrong cell is read silently.
    QTest::newRow("Operand zu weit links")
        << QStringList{"00 LDA 21", "01 ADD21", "02 END", "21 DEF 1", "01 DEF 1"} << wie
        << QStringList{kurz(1, 7, 8, a::operand_daneben)}
        << "„21“ beginnt in Spalte 7, eine Spalte zu weit links";
    // The same shift with a blank behind it leaves "1 " in columns 8-9. That is no number, so the
    // kind changes to an invalid operand, but the mark still covers the 21 in columns 7-8.
    QTest::newRow("Operand zu weit links vor Kommentar")
        << QStringList{"00 LDA21 Summe", "01 END", "21 DEF 1"} << wie
        << QStringList{kurz(0, 7, 8, a::ungueltiger_operand)}
        << "Die Maschine liest dort „1 “, keine Zahl: sie meldet „Keine gültige Speicherstelle in "
           "Zeile 0“ und bleibt auf dieser Zeile stehen.";
    QTest::newRow("Operand zu lang")
        << QStringList{"00 LDA 123", "01 END", "12 DEF 1"} << wie
        << QStringList{kurz(0, 8, 10, a::operand_daneben)}
        << "„123“ hat mehr als zwei Zeichen; ein Operand steht nur in Spalte 8-9. Die Maschine "
           "liest dort „12“: LDA arbeitet mit Speicherstelle 12 statt 123.";
    // Columns 8-9 hold " 0". For a jump the number is an address, so the run would start over
    // instead of reaching address 3.
    QTest::newRow("Sprungziel zu weit rechts")
        << QStringList{"00 LDA 10", "01 JZE  03", "02 END", "03 END", "10 DEF 1"} << wie
        << QStringList{kurz(1, 9, 10, a::operand_daneben)} << "JZE springt zu Adresse 0 statt 3.";
    // One finding for a file typed all in lower case, then the check of the
    // program in capitals.
    QTest::newRow("alles klein aus der Datei")
        << QStringList{"00 lda 10", "01 add 11", "02 sta 12", "03 out 12",
                       "04 end",    "10 def 5",  "11 def 7",  "12 def 0"}
        << wie << QStringList{kurz(0, 4, 6, a::kleinschreibung)}
        << "Kein Befehl dieses Programms steht in Großbuchstaben";
    // After the one finding on lower case, the lines are checked as if in capitals. OUT in the
    // wrong columns is still found, and „Summe“ behind END raises nothing.
    QTest::newRow("alles klein, dazu ein Fehler")
        << QStringList{"00 lda 10", "5 out 10", "02 end", "Summe", "10 def 1"} << wie
        << QStringList{kurz(0, 4, 6, a::kleinschreibung), kurz(1, 4, 6, a::unbekannter_befehl)}
        << "„OUT“ steht eine Spalte zu weit links";
    // When JPL doesn't jump, the run leaves the program at index 5. The other way, to END at
    // address 2, doesn't make up for that: every way out of a jump has to end.
    QTest::newRow("bedingter Sprung als letzte Zeile")
        << QStringList{"00 LDA 10", "01 JNZ 04", "02 END", "10 DEF 5", "04 JPL 02"} << wie
        << QStringList{kurz(4, 4, 6, a::kein_end)}
        << "„Listenindex außerhalb des gültigen Bereichs (5)“";
    // Addresses 0 and 1 lead to each other and the run never leaves the list, so the text speaks
    // of a run that doesn't stop, not of an index out of range.
    QTest::newRow("Schleife ohne END")
        << QStringList{"00 LDA 10", "01 JMP 00", "10 DEF 5"} << wie
        << QStringList{kurz(0, 4, 6, a::kein_end)} << "ein Lauf hält nie von selbst an";
    QTest::newRow("leeres Programm")
        << QStringList{} << wie << QStringList{kurz(0, 1, 1, a::kein_end)}
        << "„Listenindex außerhalb des gültigen Bereichs (0)“";
    // The line "   STA 10" has no number, so from there on the typed numbers lag one behind the
    // addresses: JZE 05 lands on "04 OUT 10" at address 5, while "05 END" stands at address 6.
    QTest::newRow("Sprung an Adresse statt Nummer")
        << QStringList{"00 LDA 10", "01 JZE 05", "02 DEC", "   STA 10",
                       "03 JMP 01", "04 OUT 10", "05 END", "10 DEF 3"}
        << wie << QStringList{kurz(1, 8, 9, a::sprung_an_nummer)}
        << "JZE springt zu Adresse 5; die Zeile mit der Nummer 05 steht an Adresse 6.";
    // A tab counts as one column, so the tabs stand in columns 3 and 7. They share one finding per
    // line, spanning from the first to the last.
    QTest::newRow("zwei Tabulatoren: die Spalte des ersten")
        << QStringList{"00\tLDA\t10", "01 END", "10 DEF 1"} << wie
        << QStringList{kurz(0, 3, 7, a::tabulator)} << "Tabulator in Spalte 3:";
    // Lines behind END are checked for tabs too, as the second finding at address 2 shows.
    QTest::newRow("Tabulator") << QStringList{"00\tLDA 10", "01 END", "10\tDEF 1"} << wie
                               << QStringList{kurz(0, 3, 3, a::tabulator),
                                              kurz(2, 3, 3, a::tabulator)}
                               << "Tabulator in Spalte 3";
    // What the machine never reaches raises no execution finding.
    QTest::newRow("nach END nur die DEF-Regeln")
        << QStringList{"00 LDA 10", "01 END", "lda xx", "5 OUT 12", "10 DEF 1", "10 DEF 2"} << wie
        << QStringList{kurz(5, 1, 2, a::doppelte_stelle)} << "Adresse 4";
    // Read as a DEF line, the value in columns 7-8 is " 5" and fine. Executed as a command, the
    // operand in columns 8-9 is "5 " and invalid.
    QTest::newRow("DEF-Zeile ausgeführt")
        << QStringList{"00 LDA 10", "10 DEF 5  Wert"} << wie
        << QStringList{kurz(0, 4, 6, a::kein_end), kurz(1, 8, 9, a::ungueltiger_operand)}
        << "Die Maschine erreicht diese DEF-Zeile und führt sie wie einen Befehl aus.";
}

// Place and kind are compared first, and a failed comparison leaves the function. The wording is
// thus looked at only for the right findings, and a mismatch there prints all the texts.
void tst_pruefung::befunde() {
    QFETCH(QStringList, zeilen);
    QFETCH(tschreibung, schreibung);
    QFETCH(QStringList, erwartet);
    QFETCH(QString, im_text);
    const std::vector<tbefund> befunde = programm_pruefen(zeilen, schreibung);
    QCOMPARE(kurz(befunde), erwartet);
    QVERIFY2(alle_texte(befunde).contains(im_text), qPrintable(alle_texte(befunde)));
}

// Each line goes wrong in the same place, columns 8-9, but for a different reason, and the text
// has to give that reason.
void tst_pruefung::operand_gruende_data() {
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QString>("grund");
    QTest::newRow("Leerzeichen nach einer Ziffer")
        << "04 LDA 5 "
        << "nach der einstelligen Zahl folgt in Spalte 9 ein Leerzeichen; eine "
           "einstellige Zahl steht als „05“ oder „ 5“ in Spalte 8-9";
    QTest::newRow("Kommentar gleich nach einer Ziffer") << "04 LDA 5x"
                                                        << "folgt in Spalte 9 gleich „x“";
    // Letters alone are no number; the table of sound programs below shows "$A" and "x5" accepted
    // with their prefix.
    QTest::newRow("Buchstaben") << "04 LDA AB"
                                << "in Spalte 8-9 steht „AB“, keine Zahl";
    QTest::newRow("nichts da") << "04 LDA"
                               << "in Spalte 8-9 steht nichts";
    // Blanks up to the end must give the same reason as a line that stops after the command.
    QTest::newRow("nur Blanks") << "04 LDA   "
                                << "in Spalte 8-9 steht nichts";
    QTest::newRow("Zeichen") << "04 LDA -"
                             << "in Spalte 8-9 steht „-“, keine Zahl";
}

void tst_pruefung::operand_gruende() {
    QFETCH(QString, zeile);
    QFETCH(QString, grund);
    // END after it: the check goes on past the line, as if it were fixed.
    const std::vector<tbefund> befunde = programm_pruefen({zeile, QStringLiteral("   END")});
    // This comparison also guards the calls of front() below: with no finding it fails and leaves
    // the function first.
    QCOMPARE(kurz(befunde), QStringList{kurz(0, 8, 9, tbefundart::ungueltiger_operand)});
    QVERIFY2(befunde.front().text.contains(grund), qPrintable(befunde.front().text));
    // The typed number is 04, but the message has to say 0, the address in the list.
    QVERIFY(befunde.front().text.contains(u"„Keine gültige Speicherstelle in Zeile 0“"));
}

void tst_pruefung::ohne_befund_data() {
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<tschreibung>("schreibung");
    const auto wie = tschreibung::wie_gelesen;
    // Behind END, empty lines and plain notes are allowed, as is text on the END line itself. "11
    // DEF7" has its value in column 7, and "12 DEF" shows that the value may be missing.
    QTest::newRow("Beispiel mit Hinweisen nach END") << QStringList{"00 LDA 10",
                                                                    "01 ADD 11",
                                                                    "02 STA 12",
                                                                    "03 OUT 12",
                                                                    "04 END Grüße",
                                                                    "",
                                                                    "Summe von zwei Zahlen",
                                                                    "10 DEF 5",
                                                                    "11 DEF7",
                                                                    "12 DEF"}
                                                     << wie;
    // The same lower case that is a finding when read from a file passes in the editor's mode.
    QTest::newRow("Kleinbuchstaben im Editor")
        << QStringList{"00 lda 10", "01 jnz 03", "02 end", "03 inm 10", "04 jmp 00", "10 def 1"}
        << tschreibung::editor;
    // With cells 5, 10 and 11 defined, "$A" has to be read as 10 and "x5" as 5, or a missing cell
    // would be reported. "DEF42Zähler" takes 42 from columns 7-8 and ignores the rest.
    QTest::newRow("Operanden in allen Schreibweisen")
        << QStringList{"00 LDA 5",  "01 LDA  5", "02 LDA $A", "03 ADD x5", "04 JNP 06",
                       "05 DIV 05", "06 END",    "05 DEF 1",  "10 DEF$F",  "11 DEF42Zähler"}
        << wie;
    QTest::newRow("Operanden rechtsbündig und mit Kommentar")
        << QStringList{"00 LDA  5", "01 ADD 05 Summe", "02 JNZ  4",
                       "03 STA 05", "04 END",          "05 DEF 1"}
        << wie;
    // Only DEF lines need a number in columns 1-2, for their cell. Commands are found by address,
    // so JZE 03 reaches END in the fourth line.
    QTest::newRow("Programm ohne Nummern")
        << QStringList{"   LDA 07", "   JZE 03", "   DEC", "   END", "07 DEF 3"} << wie;
    // If JMS jumps, the run passes addresses 5 to 7 and comes back to 3; if not, it goes straight
    // on to 3. Both ways reach END at address 4.
    QTest::newRow("beide Wege eines Sprungs enden")
        << QStringList{"00 INM 10", "01 LDA 10", "02 JMS 05", "03 OUT 10", "04 END",
                       "05 NEG",    "06 STA 10", "07 JMP 03", "10 DEF 0"}
        << wie;
}

void tst_pruefung::ohne_befund() {
    QFETCH(QStringList, zeilen);
    QFETCH(tschreibung, schreibung);
    const std::vector<tbefund> befunde = programm_pruefen(zeilen, schreibung);
    QVERIFY2(befunde.empty(), qPrintable(alle_texte(befunde)));
}

void tst_pruefung::beispiele_ohne_befund() {
    const QDir ordner(QStringLiteral(KALKULON_BEISPIELE));
    const QStringList dateien = ordner.entryList({QStringLiteral("*.txt")}, QDir::Files);
    // Without this, a wrong folder or an empty one would let the test pass with nothing checked.
    QVERIFY(!dateien.isEmpty());
    for (const QString& datei : dateien) {
        const tprogrammtext programm = programm_lesen(ordner.filePath(datei));
        const std::vector<tbefund> befunde = programm_pruefen(programm.zeilen);
        QVERIFY2(befunde.empty(), qPrintable(datei + QStringLiteral(": ") + alle_texte(befunde)));
    }
}

// The editor asks line by line; the answers must be those of the whole check.
void tst_pruefung::zeilenweise_wie_im_ganzen() {
    // Seven lines, so the jump to 7 aims at the first address behind the program.
    const QStringList zeilen = {"00 LDA 11", "01 JMP 7",   "02 inc 3", "03 JXX 00",
                                "04 END",    "10 DEF 100", "10 DEF 1"};
    // The order matters here: all the lines are added, then the check is completed, and only then
    // are single lines asked for, since a finding can depend on lines further down, such as a DEF.
    tpruefer pruefer;
    for (const QString& zeile : zeilen)
        pruefer.hinzufuegen(zeile);
    pruefer.abschliessen();
    QStringList einzeln;
    // Asks from the last line to the first and puts each answer in front, so the list ends up in
    // address order. This way an answer can't rely on the lines above having been asked before.
    for (int a = int(zeilen.size()) - 1; a >= 0; --a)
        einzeln = kurz(pruefer.befunde(a, zeilen[a])) + einzeln;
    QCOMPARE(einzeln, kurz(programm_pruefen(zeilen)));
    // Two empty lists would be equal as well, so the comparison counts only if something was
    // found.
    QVERIFY(!einzeln.isEmpty());
}

// The check needs no window, so QTest runs it with a plain QCoreApplication.
QTEST_GUILESS_MAIN(tst_pruefung)
#include "tst_pruefung.moc"
