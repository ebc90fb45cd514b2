/*
 * Runs small programs through the machine on in-memory fields, lists and dialogs and compares
 * registers, cells, list texts and messages with expected values. Table tests set up the cells and
 * take a single step; later tests make long runs and hold every shortcut against the plain way:
 * the data list against a rebuild, quiet stretches against single steps, steps back against
 * recorded states or a second machine. The objects are made inside the test functions, so no test
 * depends on another's state. Steps can be taken back once schritte_merken(true) was called before
 * them.
 */
#include "pruefstand.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>

namespace {

// The two ends of the range, where adding, negating and dividing leave 32 bits; the rows below fix
// what the machine does there.
constexpr int int_min = std::numeric_limits<int>::min();
constexpr int int_max = std::numeric_limits<int>::max();

// Cells 10 = 5, 11 = -7, 12 = -2, 14 = 1, 15 = 2; the instruction under test
// stands at address 5.
const QStringList zellen = {"10 DEF 5", "11 DEF-7", "12 DEF-2", "14 DEF 1", "15 DEF 2"};

// The DEF lines are normally read by a step at counter 0. These tests start at 5 and would have no
// cells, so the scan is called by hand before the registers are set.
void vor_befehl(pruefstand& p, int akku) {
    p.kalko.defs_einrichten();
    p.kalko.akku = akku;
    p.kalko.zaehler = 5;
}

} // namespace

class tst_maschine : public QObject {
    Q_OBJECT
  private slots:
    void erzeugt_leer();
    void befehle_data();
    void befehle();
    void spruenge_data();
    void spruenge();
    void fehler_im_schritt_data();
    void fehler_im_schritt();
    void fehlerbox_punkt_data();
    void fehlerbox_punkt();
    void def_zeilen_data();
    void def_zeilen();
    void gleiche_nummern_erste_gilt();
    void undefinierte_stelle();
    void eingabe_data();
    void eingabe();
    void beispielprogramm();
    void nach_end_zweiter_satz_stellen();
    void fehlschlag_in_zeile_null_haengt_stellen_an();
    void reset_leert_alles_ausser_feldern();
    void datenliste_gleicht_neuaufbau();
    void datenspeicher_ist_begrenzt();
    void ueberschreiben_schont_geteilte_zeilen();
    void geaenderte_zeilen_gelten_sofort_data();
    void geaenderte_zeilen_gelten_sofort();
    void register_nach_stillen_schritten();
    void schritt_zurueck_data();
    void schritt_zurueck();
    void schritt_zurueck_nach_neuem_programm();
    void schritt_zurueck_ueber_programmwechsel_data();
    void schritt_zurueck_ueber_programmwechsel();
    void schrittbuch_gegen_nachlauf();
    void schrittbuch_vergisst_aelteste();
};

// The controls hold text before the machine is made; it touches none.
void tst_maschine::erzeugt_leer() {
    tspeicher_textfeld akku, zaehler, befehl;
    tspeicher_liste programm, datenliste;
    tspeicher_dialoge dialoge;
    for (tspeicher_textfeld* feld : {&akku, &zaehler, &befehl})
        feld->inhalt = "alt";
    programm.alle_setzen({"00 LDA 10", "10 DEF 5"});
    programm.auswaehlen(1);
    datenliste.alle_setzen({"Nr 1: 1"});
    // The constructor just keeps the pointers and sets its own registers to zero. Filled fields, a
    // selected line and a data list beforehand make it visible if it wrote to a control or asked a
    // question.
    const tkalko kalko(&akku, &zaehler, &befehl, &programm, &datenliste, &dialoge);
    QVERIFY(kalko.ed_akku == &akku && kalko.ed_zaehler == &zaehler && kalko.ed_befehl == &befehl);
    QVERIFY(kalko.progspeicher == &programm && kalko.datspeicher == &datenliste);
    QCOMPARE(kalko.akku, 0);
    QCOMPARE(kalko.zaehler, 0);
    QVERIFY(!kalko.ende);
    QVERIFY(kalko.daten.empty());
    QVERIFY(kalko.befehlszeile.isEmpty());
    QCOMPARE(QStringList({akku.inhalt, zaehler.inhalt, befehl.inhalt}), QStringList(3, "alt"));
    QCOMPARE(programm.zeilen(), QStringList({"00 LDA 10", "10 DEF 5"}));
    QCOMPARE(programm.auswahl(), 1);
    QCOMPARE(datenliste.zeilen(), QStringList{"Nr 1: 1"});
    QVERIFY(dialoge.meldungen.isEmpty() && dialoge.eingaben.isEmpty());
}

// Each row gives one line, the accumulator before the step and the full state after it. The
// counter starts at 5: 6 means the step went on, 5 that it stayed on the line, another number that
// it jumped or ended.
void tst_maschine::befehle_data() {
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<int>("akku_vorher");
    QTest::addColumn<int>("akku");
    QTest::addColumn<int>("zaehler");
    QTest::addColumn<QStringList>("meldungen");
    QTest::addColumn<QStringList>("datenliste");
    const QStringList unveraendert = {"Nr 10: 5", "Nr 11: -7", "Nr 12: -2", "Nr 14: 1", "Nr 15: 2"};
    // Works on a copy of the list and replaces index 2, the entry of cell 12.
    auto mit_12 = [&](const QString& wert) {
        QStringList l = unveraendert;
        l[2] = "Nr 12: " + wert;
        return l;
    };
    const QString keine = "Keine gültige Speicherstelle in Zeile 5";
    QTest::newRow("LDA") << "05 LDA 10" << 3 << 5 << 6 << QStringList{} << unveraendert;
    // Reading a cell that no DEF line made gives -1 and is not an error; the counter moves on.
    QTest::newRow("LDA undefiniert")
        << "05 LDA 99" << 3 << -1 << 6 << QStringList{} << unveraendert;
    // $A is 10 in hexadecimal, so this reads cell 10 like the row before last.
    QTest::newRow("LDA hex") << "05 LDA $A" << 0 << 5 << 6 << QStringList{} << unveraendert;
    // A single digit as the last character of the line is a full operand. It names cell 0, which
    // does not exist here, hence -1.
    QTest::newRow("LDA ende der zeile")
        << "05 LDA 0" << 0 << -1 << 6 << QStringList{} << unveraendert;
    // A blank before the digit is allowed, one after it is not: " 5" is read as 5, while the "5 "
    // of the next row brings the message and leaves accumulator and counter alone.
    QTest::newRow("LDA blank davor")
        << "05 LDA  5" << 0 << -1 << 6 << QStringList{} << unveraendert;
    QTest::newRow("LDA blank danach")
        << "05 LDA 5 " << 3 << 3 << 5 << QStringList{keine} << unveraendert;
    // The characters either side of '0'..'9', in each position of the operand.
    QTest::newRow("LDA zwei ziffern")
        << "05 LDA 15" << 0 << 2 << 6 << QStringList{} << unveraendert;
    QTest::newRow("LDA doppelpunkt hinten")
        << "05 LDA 1:" << 3 << 3 << 5 << QStringList{keine} << unveraendert;
    QTest::newRow("LDA doppelpunkt vorn")
        << "05 LDA :1" << 3 << 3 << 5 << QStringList{keine} << unveraendert;
    QTest::newRow("LDA schraegstrich hinten")
        << "05 LDA 1/" << 3 << 3 << 5 << QStringList{keine} << unveraendert;
    QTest::newRow("LDA schraegstrich vorn")
        << "05 LDA /1" << 3 << 3 << 5 << QStringList{keine} << unveraendert;
    QTest::newRow("OUT doppelpunkt hinten")
        << "05 OUT 1:" << 3 << 3 << 5 << QStringList{keine} << unveraendert;
    // Just columns 8-9 are taken as the operand, so text behind them can be a remark.
    QTest::newRow("LDA kommentar")
        << "05 LDA 10 Kommentar" << 0 << 5 << 6 << QStringList{} << unveraendert;
    QTest::newRow("STA") << "05 STA 12" << 9 << 9 << 6 << QStringList{} << mit_12("9");
    // Storing to an undefined cell is dropped without a message and creates no cell.
    QTest::newRow("STA undefiniert") << "05 STA 99" << 9 << 9 << 6 << QStringList{} << unveraendert;
    QTest::newRow("ADD") << "05 ADD 10" << 3 << 8 << 6 << QStringList{} << unveraendert;
    // Sums wrap around in 32 bits: the largest value plus 1 is the smallest one.
    QTest::newRow("ADD ueberlauf")
        << "05 ADD 14" << int_max << int_min << 6 << QStringList{} << unveraendert;
    QTest::newRow("SUB") << "05 SUB 11" << 3 << 10 << 6 << QStringList{} << unveraendert;
    QTest::newRow("SUB ueberlauf")
        << "05 SUB 14" << int_min << int_max << 6 << QStringList{} << unveraendert;
    QTest::newRow("MUL") << "05 MUL 11" << 3 << -21 << 6 << QStringList{} << unveraendert;
    // Twice 2147483647 is 4294967294, which wraps to -2.
    QTest::newRow("MUL ueberlauf")
        << "05 MUL 15" << int_max << -2 << 6 << QStringList{} << unveraendert;
    // Division drops the fraction towards zero: -7 / 2 is -3 and not -4, and 15 / -7 in the next
    // row is -2.
    QTest::newRow("DIV gegen null")
        << "05 DIV 15" << -7 << -3 << 6 << QStringList{} << unveraendert;
    QTest::newRow("DIV negativ") << "05 DIV 11" << 15 << -2 << 6 << QStringList{} << unveraendert;
    QTest::newRow("DIV min durch 2")
        << "05 DIV 15" << int_min << -1073741824 << 6 << QStringList{} << unveraendert;
    // The smallest value divided by -2 still fits; it is the divisor -1 that overflows, as
    // fehler_im_schritt shows.
    QTest::newRow("DIV min durch -2")
        << "05 DIV 12" << int_min << 1073741824 << 6 << QStringList{} << unveraendert;
    QTest::newRow("INC") << "05 INC" << 1 << 2 << 6 << QStringList{} << unveraendert;
    QTest::newRow("INC ueberlauf")
        << "05 INC" << int_max << int_min << 6 << QStringList{} << unveraendert;
    // "xy" would be refused after LDA. INC does not use an operand and so raises no complaint
    // about it.
    QTest::newRow("INC operand nicht gelesen")
        << "05 INC xy" << 1 << 2 << 6 << QStringList{} << unveraendert;
    QTest::newRow("DEC") << "05 DEC" << 1 << 0 << 6 << QStringList{} << unveraendert;
    QTest::newRow("DEC ueberlauf")
        << "05 DEC" << int_min << int_max << 6 << QStringList{} << unveraendert;
    QTest::newRow("NEG") << "05 NEG" << 4 << -4 << 6 << QStringList{} << unveraendert;
    // The positive counterpart of the smallest value does not fit into 32 bits, so it wraps back
    // to itself.
    QTest::newRow("NEG min") << "05 NEG" << int_min << int_min << 6 << QStringList{}
                             << unveraendert;
    // Shows the cell, not the accumulator: cell 11 holds -7 while the accumulator is 0.
    QTest::newRow("OUT") << "05 OUT 11" << 0 << 0 << 6 << QStringList{"-7"} << unveraendert;
    QTest::newRow("OUT undefiniert")
        << "05 OUT 99" << 0 << 0 << 6 << QStringList{"-1"} << unveraendert;
    // An unknown command with a readable operand does nothing and is stepped over, without a
    // message.
    QTest::newRow("unbekannt") << "05 XYZ 01" << 1 << 1 << 6 << QStringList{} << unveraendert;
    QTest::newRow("klein geschrieben")
        << "05 lda 10" << 1 << 1 << 6 << QStringList{} << unveraendert;
    // The first letter J decides here: such a line does not move the counter on, and as no jump of
    // this name exists it stays at 5 silently.
    QTest::newRow("unbekannt mit J") << "05 JXX 01" << 1 << 1 << 5 << QStringList{} << unveraendert;
    // The complaint is about the operand and not the name, so an unknown command needs an operand
    // like a real one.
    QTest::newRow("unbekannt ohne operand")
        << "05 XYZ" << 1 << 1 << 5 << QStringList{keine} << unveraendert;
    // The DEF line is part of the program when the cells are set up, so it adds a second cell 12
    // with 42. Run as a command it does nothing; the 2 in column 8 passes as its operand and the
    // counter moves on.
    QTest::newRow("DEF mit operand")
        << "12 DEF42" << 1 << 1 << 6 << QStringList{} << unveraendert + QStringList{"Nr 12: 42"};
    // Without a value the cell is made with 0, but running the line fails for want of an operand.
    QTest::newRow("DEF ohne operand")
        << "12 DEF" << 1 << 1 << 5 << QStringList{keine} << unveraendert + QStringList{"Nr 12: 0"};
    QTest::newRow("kurze zeile") << "05" << 1 << 1 << 5 << QStringList{keine} << unveraendert;
    QTest::newRow("leere zeile") << "" << 1 << 1 << 5 << QStringList{keine} << unveraendert;
    // END keeps the accumulator and puts the counter back to 0, so the next step would begin the
    // program anew.
    QTest::newRow("END") << "05 END" << 7 << 7 << 0 << QStringList{} << unveraendert;
    QTest::newRow("JMP ohne operand")
        << "05 JMP" << 1 << 1 << 5 << QStringList{keine} << unveraendert;
    QTest::newRow("JMP") << "05 JMP 02" << 1 << 1 << 2 << QStringList{} << unveraendert;
    // The jump itself accepts a negative target. The error comes with the next step, when line -9
    // cannot be fetched.
    QTest::newRow("JMP negativ") << "05 JMP -9" << 1 << 1 << -9 << QStringList{} << unveraendert;
    // Columns 3 and 7 may hold any character; only the fixed places of command and operand are
    // looked at.
    QTest::newRow("trennzeichen frei")
        << "05XLDAY10" << 0 << 5 << 6 << QStringList{} << unveraendert;
}

void tst_maschine::befehle() {
    QFETCH(QString, zeile);
    QFETCH(int, akku_vorher);
    QFETCH(int, akku);
    QFETCH(int, zaehler);
    QFETCH(QStringList, meldungen);
    QFETCH(QStringList, datenliste);
    pruefstand p(zellen + QStringList{zeile});
    vor_befehl(p, akku_vorher);
    p.schritt_mit_anzeige();
    QCOMPARE(p.kalko.akku, akku);
    QCOMPARE(p.kalko.zaehler, zaehler);
    QCOMPARE(p.kalko.befehlszeile, zeile);
    QCOMPARE(p.dialoge.meldungen, meldungen);
    QCOMPARE(p.datenliste.zeilen(), datenliste);
    // The flag is raised by END and by no other row of the table.
    QCOMPARE(p.kalko.ende, zeile == "05 END");
    // The highlight stays on the line just executed, also when the step jumped elsewhere.
    QCOMPARE(p.programm.auswahl(), 5);
    QCOMPARE(p.akku.inhalt, QString::number(akku));
    QCOMPARE(p.zaehler.inhalt, QString::number(zaehler));
    QCOMPARE(p.befehl.inhalt, zeile);
}

void tst_maschine::spruenge_data() {
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<int>("akku");
    QTest::addColumn<bool>("springt");
    struct sprung {
        const char* name;
        bool (*test)(int);
    };
    // The conditions are written out here in C++ and serve as the expected result, independent of
    // how the machine decides.
    const sprung spruenge[] = {
        {"JMS", [](int a) { return a < 0; }},  {"JPL", [](int a) { return a > 0; }},
        {"JZE", [](int a) { return a == 0; }}, {"JNM", [](int a) { return a >= 0; }},
        {"JNP", [](int a) { return a <= 0; }}, {"JNZ", [](int a) { return a != 0; }},
    };
    for (const sprung& s : spruenge) {
        // Zero, its two neighbours and both ends of the range: six commands with five values each
        // make thirty rows.
        for (int akku : {int_min, -1, 0, 1, int_max}) {
            QTest::addRow("%s %d", s.name, akku)
                << QString("05 %1 02").arg(s.name) << akku << s.test(akku);
        }
    }
}

void tst_maschine::spruenge() {
    QFETCH(QString, zeile);
    QFETCH(int, akku);
    QFETCH(bool, springt);
    pruefstand p(zellen + QStringList{zeile});
    vor_befehl(p, akku);
    p.kalko.schritt();
    QCOMPARE(p.kalko.zaehler, springt ? 2 : 6);
    QCOMPARE(p.kalko.akku, akku);
}

void tst_maschine::fehler_im_schritt_data() {
    QTest::addColumn<QStringList>("programm");
    QTest::addColumn<int>("zaehler");
    QTest::addColumn<int>("akku");
    QTest::addColumn<QString>("fehler");
    QTest::addColumn<QString>("fehlerbox");
    // Even position 0 is outside an empty list, so the first step already fails.
    QTest::newRow("leeres programm")
        << QStringList{} << 0 << 0 << "Listenindex außerhalb des gültigen Bereichs (0)"
        << "Listenindex außerhalb des gültigen Bereichs (0)";
    QTest::newRow("hinter dem ende") << QStringList{"00 INC", "01 INC", "02 INC", "03 INC"} << 4
                                     << 0 << "Listenindex außerhalb des gültigen Bereichs (4)"
                                     << "Listenindex außerhalb des gültigen Bereichs (4)";
    // No DEF scan either: the cell stays single.
    QTest::newRow("negativ") << QStringList{"00 INC", "10 DEF 1"} << -9 << 0
                             << "Listenindex außerhalb des gültigen Bereichs (-9)"
                             << "Listenindex außerhalb des gültigen Bereichs (-9)";
    // The lines count by position: the division stands at index 1 behind the DEF line of cell 12,
    // which holds 0.
    QTest::newRow("division durch null")
        << QStringList{"12 DEF 0", "01 DIV 12"} << 1 << 7 << "Division durch Null"
        << "Division durch Null.";
    // Cell 99 is undefined and reads as -1. Dividing the smallest value by it would give
    // 2147483648, one more than fits.
    QTest::newRow("ueberlauf") << QStringList{"00 INC", "01 DIV 99"} << 1 << int_min
                               << "Integerüberlauf"
                               << "Integerüberlauf.";
}

void tst_maschine::fehler_im_schritt() {
    QFETCH(QStringList, programm);
    QFETCH(int, zaehler);
    QFETCH(int, akku);
    QFETCH(QString, fehler);
    QFETCH(QString, fehlerbox);
    pruefstand p(programm);
    p.kalko.defs_einrichten();
    const auto daten_vorher = p.kalko.daten.size();
    p.kalko.zaehler = zaehler;
    p.kalko.akku = akku;
    // A marker in the register: if it is still there afterwards, the step failed before it fetched
    // a line.
    p.kalko.befehlszeile = "vorher";
    try {
        p.kalko.schritt();
        QFAIL("no error raised");
    } catch (const tfehler& f) {
        QCOMPARE(f.text(), fehler);
        QCOMPARE(fehlerbox_text(f.text()), fehlerbox);
    }
    QCOMPARE(p.kalko.zaehler, zaehler);
    QCOMPARE(p.kalko.akku, akku);
    // A step at counter 0 reads the DEF lines again and appends their cells. The row that starts
    // at 0 has an empty program, so there both sides are 0; for other counters the number must
    // stay as it was.
    QCOMPARE(p.kalko.daten.size(), daten_vorher + (zaehler == 0 ? daten_vorher : 0));
    // A line inside the list reaches the register even if executing it then fails, as with the two
    // divisions.
    const bool geholt = zaehler >= 0 && zaehler < programm.size();
    QCOMPARE(p.kalko.befehlszeile, geholt ? programm[zaehler] : QString("vorher"));
    QVERIFY(p.dialoge.meldungen.isEmpty());
}

void tst_maschine::fehlerbox_punkt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("gezeigt");
    QTest::newRow("leer") << ""
                          << "";
    // The full stop itself is not above its own code, so it is not doubled.
    QTest::newRow("punkt") << "Fehler."
                           << "Fehler.";
    // The slash has code 47, the next one after the full stop's 46, and marks the lower edge of
    // what gets one.
    QTest::newRow("schraegstrich") << "Datei a/"
                                   << "Datei a/.";
    // The closing bracket has code 41, so messages that end in an index keep their form.
    QTest::newRow("klammer") << "Bereich (3)"
                             << "Bereich (3)";
    QTest::newRow("umlaut") << "Überlä"
                            << "Überlä.";
}

// A full stop only after a character whose code lies above that of ".".
void tst_maschine::fehlerbox_punkt() {
    QFETCH(QString, text);
    QFETCH(QString, gezeigt);
    QCOMPARE(fehlerbox_text(text), gezeigt);
}

void tst_maschine::def_zeilen_data() {
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QStringList>("datenliste");
    QTest::newRow("zweistellig") << "12 DEF42" << QStringList{"Nr 12: 42"};
    // The value is read from columns 7-8. Here they hold " 4" and the 2 behind them is cut off.
    QTest::newRow("blank davor") << "12 DEF 42" << QStringList{"Nr 12: 4"};
    QTest::newRow("negativ") << "12 DEF-5" << QStringList{"Nr 12: -5"};
    // A missing or unreadable value, as in the next row, still makes the cell, with 0 in it.
    QTest::newRow("ohne wert") << "12 DEF" << QStringList{"Nr 12: 0"};
    QTest::newRow("wert ungueltig") << "12 DEFab" << QStringList{"Nr 12: 0"};
    QTest::newRow("hex") << "12 DEF$F" << QStringList{"Nr 12: 15"};
    QTest::newRow("nummer einstellig") << " 7 DEF 3" << QStringList{"Nr 7: 3"};
    QTest::newRow("nummer negativ") << "-1 DEF 3" << QStringList{"Nr -1: 3"};
    // Without a readable number in the first two columns there is no cell at all; "1 " fails for
    // its blank at the end just as AB does.
    QTest::newRow("nummer buchstaben") << "AB DEF 5" << QStringList{};
    QTest::newRow("nummer mit blank danach") << "1  DEF 5" << QStringList{};
    QTest::newRow("klein geschrieben") << "12 def 5" << QStringList{};
    // DEF must begin in column 4; one column earlier the line makes no cell.
    QTest::newRow("verschoben") << "12DEF 5" << QStringList{};
    // Column 3 may hold anything, and the ä fills it as one character. Counted in UTF-8 bytes it
    // would move DEF one place to the right.
    QTest::newRow("umlaut zaehlt ein zeichen") << "12äDEF 5" << QStringList{"Nr 12: 5"};
}

void tst_maschine::def_zeilen() {
    QFETCH(QString, zeile);
    QFETCH(QStringList, datenliste);
    // The tested line stands between two others, so a line that makes no cell must not keep the
    // scan from reaching cell 10.
    pruefstand p({"00 INC", zeile, "10 DEF 1"});
    p.kalko.defs_einrichten();
    p.kalko.daten_anzeigen();
    QCOMPARE(p.datenliste.zeilen(), datenliste + QStringList{"Nr 10: 1"});
    QCOMPARE(p.kalko.akku, 0);
    QCOMPARE(p.kalko.zaehler, 0);
}

void tst_maschine::gleiche_nummern_erste_gilt() {
    pruefstand p({"12 DEF 1", "12 DEF 2"});
    p.kalko.defs_einrichten();
    // Both cells are kept. Reading and storing go to the first, and the second keeps its 2 to the
    // end.
    QCOMPARE(p.kalko.daten.size(), 2u);
    QCOMPARE(p.kalko.operand_holen(12), 1);
    p.kalko.daten_anzeigen();
    // The value comes first, the cell number second. The list shows the change after the
    // daten_anzeigen call that follows.
    p.kalko.daten_speichern(9, 12);
    p.kalko.daten_anzeigen();
    QCOMPARE(p.datenliste.zeilen(), QStringList({"Nr 12: 9", "Nr 12: 2"}));
    QCOMPARE(p.kalko.operand_holen(12), 9);
}

void tst_maschine::undefinierte_stelle() {
    pruefstand p({"12 DEF-1"});
    p.kalko.defs_einrichten();
    p.kalko.daten_anzeigen();
    // Cell 13 does not exist and cell 12 holds -1: the result is the same, so a caller cannot tell
    // the two cases apart by the value.
    QCOMPARE(p.kalko.operand_holen(13), -1);
    QCOMPARE(p.kalko.operand_holen(12), -1);
    p.kalko.daten_speichern(5, 13);
    p.kalko.daten_anzeigen();
    QCOMPARE(p.kalko.daten.size(), 1u);
    QCOMPARE(p.datenliste.zeilen(), QStringList{"Nr 12: -1"});
}

void tst_maschine::eingabe_data() {
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<int>("zaehler");
    QTest::addColumn<QStringList>("datenliste");
    QTest::addColumn<QStringList>("meldungen");
    const QStringList ungueltig = {"Ungültiger Wert!"};
    QTest::newRow("gueltig") << "05 INM 12"
                             << "42" << 6 << QStringList{"Nr 12: 42"} << QStringList{};
    // Leading blanks, a sign and the hexadecimal mark are accepted together: -$10 is -16.
    QTest::newRow("hex") << "05 INM 12"
                         << "  -$10" << 6 << QStringList{"Nr 12: -16"} << QStringList{};
    // A refused answer leaves cell and counter as they were, so the next step asks again.
    QTest::newRow("ungueltig") << "05 INM 12"
                               << "abc" << 5 << QStringList{"Nr 12: 0"} << ungueltig;
    QTest::newRow("blank danach") << "05 INM 12"
                                  << "4 " << 5 << QStringList{"Nr 12: 0"} << ungueltig;
    // An empty answer is treated like "abc" and brings the same message.
    QTest::newRow("abgebrochen") << "05 INM 12"
                                 << "" << 5 << QStringList{"Nr 12: 0"} << ungueltig;
    // The question is asked although cell 13 does not exist. The valid answer is dropped and the
    // counter moves on.
    QTest::newRow("undefiniert") << "05 INM 13"
                                 << "42" << 6 << QStringList{"Nr 12: 0"} << QStringList{};
}

void tst_maschine::eingabe() {
    QFETCH(QString, zeile);
    QFETCH(QString, antwort);
    QFETCH(int, zaehler);
    QFETCH(QStringList, datenliste);
    QFETCH(QStringList, meldungen);
    // Four empty lines fill positions 1 to 4, so that the tested line is at 5 as in the other
    // tables.
    pruefstand p({"12 DEF 0", "", "", "", "", zeile});
    p.kalko.defs_einrichten();
    p.kalko.zaehler = 5;
    p.dialoge.bei_eingabe = [&] { return antwort; };
    p.schritt_mit_anzeige();
    QCOMPARE(p.dialoge.eingaben, QStringList{"Eingabe|Bitte Wert eingeben:|"});
    QCOMPARE(p.kalko.zaehler, zaehler);
    QCOMPARE(p.datenliste.zeilen(), datenliste);
    QCOMPARE(p.dialoge.meldungen, meldungen);
}

void tst_maschine::beispielprogramm() {
    pruefstand p({"00 LDA 10", "01 ADD 11", "02 STA 12", "03 OUT 12", "04 END", "10 DEF 5",
                  "11 DEF 7", "12 DEF 0"});
    // No scan by hand this time: the step at counter 0 first sets up the cells and then executes
    // LDA, so after one step both the cells and the 5 are there.
    p.schritt_mit_anzeige();
    QCOMPARE(p.datenliste.zeilen(), QStringList({"Nr 10: 5", "Nr 11: 7", "Nr 12: 0"}));
    QCOMPARE(p.kalko.akku, 5);
    QCOMPARE(p.kalko.zaehler, 1);
    // The remaining four steps: 5 + 7 gives 12, which is stored, shown and kept past END.
    for (int i = 0; i < 4; ++i)
        p.schritt_mit_anzeige();
    QCOMPARE(p.dialoge.meldungen, QStringList{"12"});
    QVERIFY(p.kalko.ende);
    QCOMPARE(p.kalko.zaehler, 0);
    QCOMPARE(p.zaehler.inhalt, QString("0"));
    QCOMPARE(p.befehl.inhalt, QString("04 END"));
    QCOMPARE(p.akku.inhalt, QString("12"));
    QCOMPARE(p.datenliste.zeilen(), QStringList({"Nr 10: 5", "Nr 11: 7", "Nr 12: 12"}));
}

void tst_maschine::nach_end_zweiter_satz_stellen() {
    pruefstand p({"00 LDA 10", "01 STA 11", "02 END", "10 DEF 5", "11 DEF 7"});
    for (int i = 0; i < 4; ++i)
        p.schritt_mit_anzeige();
    QVERIFY(p.kalko.ende);
    QCOMPARE(p.kalko.zaehler, 1);
    QCOMPARE(p.datenliste.zeilen(), QStringList({"Nr 10: 5", "Nr 11: 5", "Nr 10: 5", "Nr 11: 7"}));
}

void tst_maschine::fehlschlag_in_zeile_null_haengt_stellen_an() {
    pruefstand p({"00 LDA", "10 DEF 1"});
    // The scan comes before the operand is checked. The counter stays at 0 through all three
    // failures, so each try appends the one cell again.
    for (int i = 0; i < 3; ++i)
        p.schritt_mit_anzeige();
    QCOMPARE(p.kalko.daten.size(), 3u);
    QCOMPARE(p.dialoge.meldungen, QStringList(3, "Keine gültige Speicherstelle in Zeile 0"));
    QCOMPARE(p.kalko.zaehler, 0);
}

void tst_maschine::reset_leert_alles_ausser_feldern() {
    pruefstand p({"00 LDA 10", "01 END", "10 DEF 5"});
    p.schritt_mit_anzeige();
    p.schritt_mit_anzeige();
    QVERIFY(p.kalko.ende);
    p.kalko.reset();
    QVERIFY(p.programm.zeilen().isEmpty());
    QVERIFY(p.datenliste.zeilen().isEmpty());
    QVERIFY(p.kalko.daten.empty());
    QCOMPARE(p.kalko.akku, 0);
    QCOMPARE(p.kalko.zaehler, 0);
    QVERIFY(p.kalko.befehlszeile.isEmpty());
    QVERIFY(!p.kalko.ende);
    // The fields are not part of the reset and still show the last step until reg_anzeigen is
    // called.
    QCOMPARE(p.akku.inhalt, QString("5"));
    QCOMPARE(p.befehl.inhalt, QString("01 END"));
    p.kalko.daten_anzeigen();
    p.kalko.reg_anzeigen();
    QCOMPARE(p.akku.inhalt, QString("0"));
    QCOMPARE(p.befehl.inhalt, QString());
    QCOMPARE(p.zaehler.inhalt, QString("0"));
}

// The data list is refreshed by its changes only; after any sequence of
// steps it must read exactly like a list rebuilt from the cells.
void tst_maschine::datenliste_gleicht_neuaufbau() {
    const QStringList befehle = {"LDA", "STA", "INC", "ADD", "STA", "JMP", "INM", "DEF"};
    // A fixed seed makes a failing sequence come back in the next run.
    QRandomGenerator zufall(7);
    for (int runde = 0; runde < 200; ++runde) {
        QStringList programm;
        // Twelve lines with numbers from 0 to 13: some jumps aim at 12 or 13 and leave the
        // program, which brings the error path into play.
        for (int i = 0; i < 12; ++i) {
            programm.append(QString("%1 %2 %3")
                                .arg(zufall.bounded(14), 2, 10, QChar('0'))
                                .arg(befehle[zufall.bounded(befehle.size())])
                                .arg(zufall.bounded(14), 2, 10, QChar('0')));
        }
        pruefstand p(programm);
        p.dialoge.bei_eingabe = [&] { return QString::number(zufall.bounded(100)); };
        for (int schritt = 0; schritt < 60; ++schritt) {
            try {
                p.schritt_mit_anzeige();
            } catch (const tfehler&) {
                // After an error the counter could stay outside the list for the rest of the
                // round, so it is put back to 0.
                p.kalko.zaehler = 0;
            }
            // Reset empties the program too. Until the list is set again, about one time in ten,
            // the steps fail on an empty list, and the display has to keep up with that as well.
            if (zufall.bounded(20) == 0)
                p.kalko.reset();
            if (zufall.bounded(10) == 0)
                p.programm.alle_setzen(programm);
            // Reset and failed steps may have changed cells without a display, so the list is
            // brought up to date before it is compared.
            p.kalko.daten_anzeigen();
            QCOMPARE(p.datenliste.zeilen(), p.erwartete_datenliste());
        }
    }
}

void tst_maschine::datenspeicher_ist_begrenzt() {
    // Each round of two steps comes back to counter 0, where the scan adds one more cell, so the
    // store fills up as far as the machine allows.
    pruefstand p({"00 DEF 1", "01 JMP 00"});
    std::size_t schritte = 0;
    try {
        // The loop has no end of its own; the error of the full store leaves it.
        for (;;) {
            p.kalko.schritt();
            ++schritte;
        }
    } catch (const tfehler& f) {
        QVERIFY2(f.text().startsWith("Datenspeicher voll"), qPrintable(f.text()));
        QCOMPARE(fehlerbox_text(f.text()).back(), QChar('.'));
    }
    QCOMPARE(p.kalko.daten.size(), tkalko::hoechste_stellenzahl);
    // One cell costs two steps, so the limit is met after twice as many steps as there are cells.
    QCOMPARE(schritte, 2 * tkalko::hoechste_stellenzahl);
    QCOMPARE(p.kalko.zaehler, 0);
    QCOMPARE(p.kalko.befehlszeile, QString("01 JMP 00"));
}

// A line the view still shows is never written over; a line nobody else
// holds is rewritten in its own buffer.
void tst_maschine::ueberschreiben_schont_geteilte_zeilen() {
    // Built at run time, so the text has a buffer of its own. The copy in the next line shares
    // that buffer, as Qt's strings do until one of them is changed.
    QString zeile = QString::number(123456789).prepend("Nr 10: ");
    const QString gezeigt = zeile;
    ueberschreiben(zeile, u"Nr 10: 7");
    QCOMPARE(gezeigt, QString("Nr 10: 123456789"));
    QCOMPARE(zeile, QString("Nr 10: 7"));

    // constData does not detach, so the address can be compared: the longer "-42" must still fit
    // into the buffer that held "7".
    const QChar* puffer = zeile.constData();
    ueberschreiben(zeile, u"Nr 10: -42");
    QCOMPARE(zeile, QString("Nr 10: -42"));
    QCOMPARE(zeile.constData(), puffer);

    // A hundred characters are more than the old line held, so the text must come out right when
    // the buffer has to grow.
    ueberschreiben(zeile, QString(100, u'x'));
    QCOMPARE(zeile, QString(100, u'x'));

    // The characters of a QStringLiteral lie in the program's constant data and must not be
    // written to, even though the string looks like any other.
    QString fest = QStringLiteral("Nr 1: 1");
    const QString literal = fest;
    ueberschreiben(fest, u"Nr 1: 2");
    QCOMPARE(fest, QString("Nr 1: 2"));
    QCOMPARE(literal, QString("Nr 1: 1"));
    QVERIFY(fest.constData() != literal.constData());

    // A null string has no buffer at all and must be given one.
    QString leer;
    ueberschreiben(leer, u"Nr 2: 0");
    QCOMPARE(leer, QString("Nr 2: 0"));
}

// A step takes each line apart once and keeps the result; whatever changes
// the list's lines must still reach the next step, the DEF scan included.
using tumbau = void (*)(tspeicher_liste&);

void tst_maschine::geaenderte_zeilen_gelten_sofort_data() {
    QTest::addColumn<tumbau>("umbau");
    QTest::addColumn<int>("akku");
    QTest::addColumn<int>("zaehler");
    QTest::addColumn<QStringList>("meldungen");
    QTest::addColumn<QStringList>("datenliste");
    // The cells of the first pass stay at the front of every expected list. The third step is at
    // counter 0 again and appends what the changed program's DEF lines give.
    const QStringList erste = {"Nr 10: 5", "Nr 11: 7"};
    QTest::newRow("ersetzen") << tumbau([](tspeicher_liste& l) { l.ersetzen(0, u"00 LDA 11"); })
                              << 7 << 1 << QStringList{} << erste + erste;
    QTest::newRow("ersetzen ohne operand")
        << tumbau([](tspeicher_liste& l) { l.ersetzen(0, u"00 LDA"); }) << 5 << 0
        << QStringList{"Keine gültige Speicherstelle in Zeile 0"} << erste + erste;
    QTest::newRow("ersetzen durch sprung")
        << tumbau([](tspeicher_liste& l) { l.ersetzen(0, u"00 JXX 01"); }) << 5 << 0
        << QStringList{} << erste + erste;
    // The changed DEF line makes a new cell 10 with -3 behind the old one. LDA still finds the
    // first and loads 5.
    QTest::newRow("def zeile ersetzen")
        << tumbau([](tspeicher_liste& l) { l.ersetzen(2, u"10 DEF-3"); }) << 5 << 1 << QStringList{}
        << erste + QStringList{"Nr 10: -3", "Nr 11: 7"};
    // The accumulator keeps its 5 over the change, and cell 12 comes from the new program: 5 + 4
    // is 9.
    QTest::newRow("alle setzen") << tumbau([](tspeicher_liste& l) {
        l.alle_setzen({"00 ADD 12", "01 JMP 00", "12 DEF 4"});
    }) << 9 << 1 << QStringList{} << erste + QStringList{"Nr 12: 4"};
    QTest::newRow("leeren und anhaengen") << tumbau([](tspeicher_liste& l) {
        l.leeren();
        l.hinzufuegen("00 INC");
        l.hinzufuegen("11 DEF 1");
    }) << 6 << 1 << QStringList{} << erste + QStringList{"Nr 11: 1"};
    QTest::newRow("def zeile anhaengen")
        << tumbau([](tspeicher_liste& l) { l.hinzufuegen("12 DEF 9"); }) << 5 << 1 << QStringList{}
        << erste + erste + QStringList{"Nr 12: 9"};
    // New string lists with equal text must behave exactly like lines left alone.
    QTest::newRow("gleiche zeilen neu gesetzt")
        << tumbau([](tspeicher_liste& l) { l.alle_setzen(QStringList(l.zeilen())); }) << 5 << 1
        << QStringList{} << erste + erste;
}

void tst_maschine::geaenderte_zeilen_gelten_sofort() {
    QFETCH(tumbau, umbau);
    QFETCH(int, akku);
    QFETCH(int, zaehler);
    QFETCH(QStringList, meldungen);
    QFETCH(QStringList, datenliste);
    pruefstand p({"00 LDA 10", "01 JMP 00", "10 DEF 5", "11 DEF 7"});
    // LDA and the jump: the machine has now used both lines once and is back at counter 0, where
    // the change has to take effect.
    p.schritt_mit_anzeige();
    p.schritt_mit_anzeige();
    QCOMPARE(p.kalko.akku, 5);
    umbau(p.programm);
    p.schritt_mit_anzeige();
    QCOMPARE(p.kalko.akku, akku);
    QCOMPARE(p.kalko.zaehler, zaehler);
    QCOMPARE(p.kalko.befehlszeile, p.programm.zeile(0));
    QCOMPARE(p.dialoge.meldungen, meldungen);
    QCOMPARE(p.datenliste.zeilen(), datenliste);
}

// Quiet steps copy no line; the register still holds what was fetched once
// anyone looks, also when the list changes first.
void tst_maschine::register_nach_stillen_schritten() {
    pruefstand p({"00 LDA 10", "01 INC", "02 INC", "03 JMP 01", "10 DEF 5"});
    p.kalko.schritt();
    QCOMPARE(p.kalko.still_laufen(5, SIZE_MAX).schritte, 5);
    QCOMPARE(p.programm.auswahl(), 2);
    // The old lines are gone from the list before the register is filled; it must still get "02
    // INC", the text that was executed.
    p.programm.alle_setzen({"00 NEU"});
    p.kalko.register_nachziehen();
    QCOMPARE(p.kalko.befehlszeile, QString("02 INC"));
    QCOMPARE(p.kalko.akku, 9);
    const std::vector<char> halt = {0, 0, 1};
    p.programm.alle_setzen({"00 LDA 10", "01 INC", "02 INC", "03 JMP 01", "10 DEF 5"});
    QCOMPARE(p.kalko.still_laufen(100, SIZE_MAX, &halt).schritte, 2);
    QCOMPARE(p.kalko.zaehler, 2);
    p.kalko.reg_anzeigen();
    QCOMPARE(p.befehl.inhalt, QString("01 INC"));
}

// A copy of all that a step back has to restore, compared as a whole.
struct tstand_vorher {
    qint32 akku, zaehler;
    bool ende;
    std::vector<tspeicherstelle> daten;
    QString befehlszeile;
    int auswahl;
    bool operator==(const tstand_vorher& b) const {
        return akku == b.akku && zaehler == b.zaehler && ende == b.ende &&
               befehlszeile == b.befehlszeile && auswahl == b.auswahl &&
               daten.size() == b.daten.size() &&
               std::equal(daten.begin(), daten.end(), b.daten.begin(),
                          [](const tspeicherstelle& x, const tspeicherstelle& y) {
                              return x.nr == y.nr && x.inhalt == y.inhalt;
                          });
    }
};

tstand_vorher stand_von(pruefstand& p) {
    // Quiet steps leave the register's text behind, so it has to be brought up to date before it
    // is copied.
    p.kalko.register_nachziehen();
    return {p.kalko.akku,  p.kalko.zaehler,      p.kalko.ende,
            p.kalko.daten, p.kalko.befehlszeile, p.programm.auswahl()};
}

// Each kind of step, alone and in quiet stretches: undone one by one, the
// machine passes back through every state it had, and forward again
// through the same ones; a step that raised an error counts as a step.
void tst_maschine::schritt_zurueck_data() {
    QTest::addColumn<QStringList>("programm");
    QTest::addColumn<int>("schritte");
    QTest::addColumn<bool>("still");
    const QStringList schleife = {"00 LDA 10", "01 SUB 11", "02 STA 10", "03 JNZ 01",
                                  "04 END",    "10 DEF 3",  "11 DEF 1"};
    // Cell 10 counts from 3 to 0: one LDA, three rounds of three lines and END make eleven steps.
    // The twelfth starts over and appends the second set of cells, which the steps back must
    // remove again.
    QTest::newRow("schleife einzeln") << schleife << 12 << false;
    QTest::newRow("schleife still") << schleife << 12 << true;
    // Eight steps further the loop runs on below zero, because LDA finds the first cell 10, left
    // at 0, and not the fresh 3 behind it.
    QTest::newRow("end und neuer def satz") << schleife << 20 << true;
    // Seven steps reach INM three times, with the answers -2, -2 and 7 given by the test.
    QTest::newRow("inm und out") << QStringList{"00 INM 10", "01 OUT 10", "02 JMP 00", "10 DEF 1"}
                                 << 7 << false;
    // The second line fails each time and does not move on, so three steps in a row differ in
    // nothing but must be taken back one by one.
    QTest::newRow("ohne operand") << QStringList{"00 LDA 10", "01 LDA", "10 DEF 1"} << 4 << true;
    QTest::newRow("division durch null") << QStringList{"00 DIV 10", "10 DEF 0"} << 3 << false;
    // Steps three and four find no line at counter 2; both are remembered although nothing was
    // executed.
    QTest::newRow("ausserhalb") << QStringList{"00 INC", "01 INC"} << 4 << true;
}

void tst_maschine::schritt_zurueck() {
    QFETCH(QStringList, programm);
    QFETCH(int, schritte);
    QFETCH(bool, still);
    pruefstand p(programm);
    int antworten = 0;
    p.dialoge.bei_eingabe = [&] { return QString::number(++antworten % 3 == 0 ? 7 : -2); };
    // Switched on before the first step, so that going back reaches the untouched machine.
    p.kalko.schritte_merken(true);
    std::vector<tstand_vorher> staende{stand_von(p)};
    QStringList meldungen;
    // One step in either way: quiet if wanted and possible, else an ordinary one when
    // still_schreiten reports 0. Errors are swallowed because the state after them is what counts.
    const auto vor = [&] {
        if (!still || p.kalko.still_schreiten() == 0) {
            try {
                p.kalko.schritt();
            } catch (const tfehler&) {
            }
        }
    };
    // Entry i of staende is the state after i steps, with the start at 0, which is what the
    // indexes on the way back rely on.
    for (int i = 0; i < schritte; ++i) {
        vor();
        staende.push_back(stand_von(p));
    }
    meldungen = p.dialoge.meldungen;
    const QStringList eingaben = p.dialoge.eingaben;
    QCOMPARE(p.kalko.gemerkte_schritte(), std::size_t(schritte));
    for (int i = schritte; i > 0; --i) {
        QVERIFY(p.kalko.schritt_zurueck());
        QVERIFY2(stand_von(p) == staende[std::size_t(i - 1)], qPrintable(QString::number(i)));
        p.kalko.daten_anzeigen();
        // Taking a step back changes the cells as well, so the displayed list must again equal a
        // rebuilt one.
        QCOMPARE(p.datenliste.zeilen(), p.erwartete_datenliste());
    }
    // With nothing left to undo the call reports false and leaves the state alone.
    QVERIFY(!p.kalko.schritt_zurueck());
    QVERIFY(stand_von(p) == staende.front());
    // Forward again: the same states, messages and questions once more.
    antworten = 0;
    p.dialoge.meldungen.clear();
    p.dialoge.eingaben.clear();
    for (int i = 1; i <= schritte; ++i) {
        vor();
        QVERIFY(stand_von(p) == staende[std::size_t(i)]);
    }
    QCOMPARE(p.dialoge.meldungen, meldungen);
    QCOMPARE(p.dialoge.eingaben, eingaben);
}

// The register comes back with the text of the program it was fetched from;
// the step back reads the list as it is now only for the highlight.
void tst_maschine::schritt_zurueck_nach_neuem_programm() {
    pruefstand p({"00 LDA 10", "01 INC", "02 INC", "10 DEF 4"});
    p.kalko.schritte_merken(true);
    p.kalko.schritt();
    p.kalko.still_laufen(1, SIZE_MAX);
    p.programm.alle_setzen({"00 NEU", "01 NEU", "02 NEU"});
    // "NEU" is no command and has no operand, so this step gets no further than the register, and
    // still counts as one to take back.
    p.kalko.schritt();
    QCOMPARE(p.kalko.befehlszeile, QString("02 NEU"));
    QVERIFY(p.kalko.schritt_zurueck());
    QCOMPARE(p.kalko.befehlszeile, QString("01 INC"));
    QCOMPARE(p.programm.auswahl(), 1);
    QVERIFY(p.kalko.schritt_zurueck());
    QCOMPARE(p.kalko.befehlszeile, QString("00 LDA 10"));
    QCOMPARE(p.kalko.akku, 4);
    QVERIFY(p.kalko.schritt_zurueck());
    QVERIFY(p.kalko.befehlszeile.isEmpty());
    // Back at the very start no line is highlighted and no cell exists, while the list keeps the
    // new program.
    QCOMPARE(p.programm.auswahl(), -1);
    QVERIFY(p.kalko.daten.empty());
    QCOMPARE(p.programm.zeilen(), QStringList({"00 NEU", "01 NEU", "02 NEU"}));
    p.kalko.schritt();
    // Reset also drops the remembered steps; the one just made cannot be taken back any more.
    p.kalko.reset();
    QVERIFY(!p.kalko.schritt_zurueck());
}

// The program replaced between two pieces of a run, as "Übernehmen" in the
// editor does during a run without pause: every step back brings the
// register with the text of the program that step fetched it from. The
// expected states come from a second machine in single steps.
void tst_maschine::schritt_zurueck_ueber_programmwechsel_data() {
    QTest::addColumn<int>("stueck");     // steps per quiet piece; 0: single steps
    QTest::addColumn<int>("wechsel");    // steps before the new program
    QTest::addColumn<bool>("angezeigt"); // the register shown after each piece
    QTest::newRow("einzelschritte") << 0 << 5 << true;
    QTest::newRow("einzelschritte ungezeigt") << 0 << 5 << false;
    QTest::newRow("stuecke ohne pause") << 4 << 9 << true;
    QTest::newRow("stuecke ohne pause ungezeigt") << 4 << 9 << false;
    QTest::newRow("langes stueck") << 50 << 9 << false;
}

void tst_maschine::schritt_zurueck_ueber_programmwechsel() {
    QFETCH(int, stueck);
    QFETCH(int, wechsel);
    QFETCH(bool, angezeigt);
    // The same program in other words: every line's text differs.
    const QStringList alt = {"00 LDA 10", "01 INC", "02 STA 10", "03 JMP 01", "10 DEF 0"};
    const QStringList neu = {"00 LDA 10 neu", "01 INC    neu", "02 STA 10 neu", "03 JMP 01 neu",
                             "10 DEF 0"};
    constexpr int schritte = 30;
    // Takes single steps without a journal, so its states owe nothing to the shortcuts under test.
    pruefstand vorbild(alt);
    std::vector<tstand_vorher> staende{stand_von(vorbild)};
    for (int i = 0; i < schritte; ++i) {
        // The list changes before the step with this number, so the state stored at this index
        // still has its register text from the old program.
        if (i == wechsel)
            vorbild.programm.alle_setzen(neu);
        vorbild.kalko.schritt();
        staende.push_back(stand_von(vorbild));
    }

    pruefstand p(alt);
    p.kalko.schritte_merken(true);
    int getan = 0;
    while (getan < schritte) {
        if (getan == wechsel)
            p.programm.alle_setzen(neu);
        // No piece may run past the change, or the first machine would execute old lines where the
        // second has new ones. With pieces of 4 and the change at 9, the last piece before it is
        // cut to what is left.
        const int grenze = getan < wechsel ? wechsel : schritte;
        qint64 n = stueck > 0
                       ? p.kalko.still_laufen(std::min(stueck, grenze - getan), SIZE_MAX).schritte
                       : 0;
        // With single steps wanted, or where no quiet step is possible, an ordinary step keeps the
        // loop moving.
        if (n == 0) {
            p.kalko.schritt();
            n = 1;
        }
        getan += static_cast<int>(n);
        // Showing the register fetches its text at once. The rows without it leave that open until
        // after the list was changed.
        if (angezeigt)
            p.kalko.reg_anzeigen();
    }
    QVERIFY(stand_von(p) == staende.back());
    for (int i = schritte; i > 0; --i) {
        QVERIFY(p.kalko.schritt_zurueck());
        p.kalko.register_nachziehen();
        // Compared by itself first, so that a failure prints both texts, which the comparison of
        // whole states cannot do.
        QCOMPARE(p.kalko.befehlszeile, staende[std::size_t(i - 1)].befehlszeile);
        QVERIFY2(stand_von(p) == staende[std::size_t(i - 1)], qPrintable(QString::number(i)));
    }
    QVERIFY(!p.kalko.schritt_zurueck());
}

namespace {

// Programs of quiet and loud steps, jumps and errors over eight addresses,
// in texts that differ from program to program.
QStringList zufallsprogramm(QRandomGenerator& zufall, int nummer, bool lang) {
    // LDA without an operand and XYZ are there to fail or be stepped over; the % becomes the
    // target of a jump.
    static const QStringList befehle = {"LDA 10", "STA 11", "ADD 12", "SUB 10", "INC",    "DEC",
                                        "NEG",    "MUL 11", "DIV 12", "OUT 11", "JMP 0%", "JNZ 0%",
                                        "JZE 0%", "JPL 0%", "END",    "LDA",    "XYZ"};
    QStringList zeilen;
    // Two to eight command lines. Jump targets are drawn below the same n, so a jump stays inside
    // the commands; running off the last one leads into the DEF lines.
    const int n = 2 + zufall.bounded(7);
    for (int a = 0; a < n; ++a) {
        QString b = befehle[zufall.bounded(befehle.size())];
        b.replace(u'%', QChar(u'0' + zufall.bounded(n)));
        // The command is padded to six characters and fills columns 4-9. The program's number
        // therefore begins at column 11 and changes the text of a line but not its meaning.
        zeilen.append(QStringLiteral("0%1 %2 p%3").arg(a).arg(b, -6).arg(nummer));
    }
    // Values from -1 to 3, so division by zero and by -1 both occur.
    for (int z = 10; z <= 12; ++z)
        zeilen.append(QStringLiteral("%1 DEF%2").arg(z).arg(zufall.bounded(5) - 1, 2));
    // Long programs fill the journal's room for programs before its count.
    for (int k = 0; lang && k < 100; ++k)
        zeilen.append(QStringLiteral("   Kommentarzeile %1 des Programms %2").arg(k).arg(nummer));
    return zeilen;
}

// What a caller did: a step, or the program list set or one line replaced.
struct thandlung {
    enum { schritt, programm, zeile } art;
    QStringList zeilen;
    int index = 0;
};

// Applies the same action to either machine, so that both can be driven in step. An error of a
// step is swallowed; both are expected to be in the same state after it.
void ausfuehren(pruefstand& p, const thandlung& h) {
    switch (h.art) {
    case thandlung::schritt:
        try {
            p.kalko.schritt();
        } catch (const tfehler&) {
        }
        break;
    case thandlung::programm:
        p.programm.alle_setzen(h.zeilen);
        break;
    case thandlung::zeile:
        p.programm.ersetzen(h.index, h.zeilen.front());
        break;
    }
}

} // namespace

// Seeded random sessions on the journal: quiet pieces and single steps, the
// program replaced whole or line by line, the register shown or not, steps
// back of any length, and more programs than the journal keeps. Every state
// a step back reaches is the one a second machine had before that step,
// replayed from what was done; the journal forgets only its oldest steps.
void tst_maschine::schrittbuch_gegen_nachlauf() {
    for (quint32 saat = 1; saat <= 6; ++saat) {
        QRandomGenerator zufall(saat);
        // The last seed is the long session, the one in which the journal has to forget.
        const bool lang = saat == 6;
        const QStringList erstes = zufallsprogramm(zufall, 0, lang);
        pruefstand p(erstes);
        p.kalko.schritte_merken(true);
        // The states before each remembered step, the oldest first.
        std::deque<tstand_vorher> vorher;
        auto vorbild = std::make_unique<pruefstand>(erstes);
        // After steps back the second machine starts anew from the state
        // reached, on the list as it is now.
        const auto neu_aufsetzen = [&](const tstand_vorher& s) {
            vorbild = std::make_unique<pruefstand>(p.programm.zeilen());
            vorbild->kalko.akku = s.akku;
            vorbild->kalko.zaehler = s.zaehler;
            vorbild->kalko.ende = s.ende;
            vorbild->kalko.daten = s.daten;
            vorbild->kalko.befehlszeile = s.befehlszeile;
            vorbild->programm.auswahl_zuruecksetzen(s.auswahl);
        };
        int programme = 0;
        int vergessen = 0;
        // The long session keeps more programs than the journal has room
        // for, and fills its ring again after it forgot.
        const int handlungen = lang ? 11000 : 1500;
        for (int i = 0; i < handlungen; ++i) {
            // At the end of the long session only steps of a counting loop,
            // no two alike, beyond the ring's size since it forgot.
            const bool zaehlen = lang && i >= handlungen - 2500;
            if (lang && i == handlungen - 2500) {
                // Longer than any program before, so that the counter is in it.
                thandlung h{thandlung::programm, {}};
                for (int a = 0; a < 150; ++a)
                    h.zeilen.append(QStringLiteral("   INC Zeile %1").arg(a));
                h.zeilen.append(QStringLiteral("   JMP 01"));
                ausfuehren(p, h);
                ausfuehren(*vorbild, h);
            }
            // In the counting part the number stays below 45, so the first branch is taken each
            // time. Otherwise about half the actions are steps, and going back is the rarest: 10
            // in 100, or 3 in the long session.
            const int wahl = zufall.bounded(zaehlen ? 45 : 100);
            if (wahl < (lang ? 50 : 45)) {
                // A quiet piece or a single step, followed by the machine
                // without a journal one step at a time.
                const int stueck = zufall.bounded(3) == 0 ? 0
                                   : lang                 ? 1 + zufall.bounded(8)
                                                          : 1 + zufall.bounded(300);
                // The piece may end earlier than asked; the count returned decides how many single
                // steps the second machine takes after it.
                qint64 n = stueck > 0 ? p.kalko.still_laufen(stueck, SIZE_MAX).schritte : 0;
                if (n == 0) {
                    ausfuehren(p, {thandlung::schritt, {}});
                    n = 1;
                }
                for (qint64 k = 0; k < n; ++k) {
                    // Stored before the step is made, so the newest entry is what one step back
                    // has to restore.
                    vorher.push_back(stand_von(*vorbild));
                    ausfuehren(*vorbild, {thandlung::schritt, {}});
                }
                if (zufall.bounded(2) == 0)
                    p.kalko.reg_anzeigen();
            } else if (wahl < (lang ? 97 : 90)) {
                thandlung h{thandlung::programm, zufallsprogramm(zufall, ++programme, lang)};
                // In about a third of the cases one line is replaced instead of the program. The
                // check for an empty list comes first, as there would be no index to draw.
                if (zufall.bounded(3) == 0 && p.programm.anzahl() > 0) {
                    h.art = thandlung::zeile;
                    h.index = zufall.bounded(p.programm.anzahl());
                    h.zeilen = QStringList{
                        zufallsprogramm(zufall, ++programme, lang).value(h.index, "00 INC")};
                }
                ausfuehren(p, h);
                ausfuehren(*vorbild, h);
            } else if (!vorher.empty()) {
                // Steps back; what the list holds stays as it is now.
                tstand_vorher erreicht = vorher.back();
                for (int zurueck = 1 + zufall.bounded(lang ? 6 : 40);
                     zurueck > 0 && !vorher.empty(); --zurueck) {
                    QVERIFY(p.kalko.schritt_zurueck());
                    // Compared before the entry is moved out in the next lines, as it is empty
                    // after that.
                    QVERIFY2(stand_von(p) == vorher.back(),
                             qPrintable(QStringLiteral("Saat %1, Handlung %2, %3 gemerkt")
                                            .arg(saat)
                                            .arg(i)
                                            .arg(vorher.size())));
                    erreicht = std::move(vorher.back());
                    vorher.pop_back();
                }
                if (vorher.empty())
                    QVERIFY(!p.kalko.schritt_zurueck());
                // Done once after the last step back, with the state reached there; both machines
                // then go on from the same point.
                neu_aufsetzen(erreicht);
            }
            // Forgotten are only the oldest steps, and only once many
            // programs are kept.
            const std::size_t gemerkt = p.kalko.gemerkte_schritte();
            // The journal may know fewer steps than were made, but not more. In the short sessions
            // it must know them all.
            QVERIFY(gemerkt <= vorher.size());
            if (gemerkt < vorher.size())
                QVERIFY2(lang, qPrintable(QString::number(programme)));
            // Drops the same number from the old end, so that both sides again speak of the same
            // steps.
            while (vorher.size() > gemerkt) {
                vorher.pop_front();
                ++vergessen;
            }
        }
        // Back to the oldest step the journal still holds.
        while (!vorher.empty()) {
            QVERIFY(p.kalko.schritt_zurueck());
            QVERIFY(stand_von(p) == vorher.back());
            vorher.pop_back();
        }
        QVERIFY(!p.kalko.schritt_zurueck());
        // Makes sure the sessions do their work: the long one really made the journal forget, the
        // short ones did not.
        QCOMPARE(vergessen > 0, lang);
    }
}

// A million steps and more: the oldest go, the newest million stay, in
// bounded memory.
void tst_maschine::schrittbuch_vergisst_aelteste() {
    pruefstand p({"00 LDA 10", "01 STA 11", "02 INC", "03 JMP 01", "10 DEF 4", "11 DEF 0"});
    p.kalko.schritte_merken(true);
    // The first step reads the DEF lines and loads 4; from then on the program loops through STA,
    // INC and JMP.
    p.kalko.schritt();
    qint64 getan = 1;
    while (getan < 1'200'000)
        getan += p.kalko.still_laufen(1'200'000 - getan, 4096).schritte;
    // At least a million steps are still there, but not all that were made, so some have been
    // dropped.
    QVERIFY(p.kalko.gemerkte_schritte() >= 1'000'000);
    QVERIFY(p.kalko.gemerkte_schritte() < 1'200'000);
    // 64 shifted by 20 bits is 67,108,864 bytes, the most the journal may take up.
    QVERIFY(p.kalko.schrittbuch_bytes() <= std::size_t(64) << 20);
    p.kalko.register_nachziehen();
    const qint32 akku = p.kalko.akku;
    const qint32 zaehler = p.kalko.zaehler;
    const QString zeile = p.kalko.befehlszeile;
    const qint32 zelle = p.kalko.operand_holen(11);
    // Thirty steps are ten rounds of three lines. Counter and line come out the same, while the
    // accumulator and cell 11 are each ten lower.
    for (int i = 0; i < 30; ++i)
        QVERIFY(p.kalko.schritt_zurueck());
    QCOMPARE(p.kalko.akku, akku - 10);
    QCOMPARE(p.kalko.zaehler, zaehler);
    QCOMPARE(p.kalko.befehlszeile, zeile);
    QCOMPARE(p.kalko.operand_holen(11), zelle - 10);
    // Goes back as far as the journal reaches.
    while (p.kalko.schritt_zurueck()) {
    }
    // The first steps are forgotten, so the machine stops inside the loop: a line is in the
    // register and the counter is at least 1. At the true start the register would be empty and
    // the counter 0.
    QVERIFY(p.kalko.befehlszeile.startsWith("0"));
    QVERIFY(p.kalko.zaehler >= 1);
}

// Runs without an application object; fields, lists and dialogs are held in memory and need
// neither a window nor an event loop.
QTEST_APPLESS_MAIN(tst_maschine)
#include "tst_maschine.moc"
