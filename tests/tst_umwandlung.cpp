/*
 * Feeds tables of text and expected results to the free conversion functions for numbers, capital
 * letters, line splitting and cutting out columns. Each slot ending in _data fills rows that Qt
 * Test hands one by one to the slot of the same name without that ending. The slots bear the names
 * of the functions they check, so the calls need a leading :: to reach the global function instead
 * of the slot. The rows share no state and need neither a window nor an application object.
 */
#include "umwandlung.h"

#include <QTest>

class tst_umwandlung : public QObject {
    Q_OBJECT
  private slots:
    void zahl_aus_text_data();
    void zahl_aus_text();
    void zahl_als_text_data();
    void zahl_als_text();
    void gross_schreiben_nur_a_bis_z();
    void zeilen_teilen_data();
    void zeilen_teilen();
    void zeichen_data();
    void zeichen();
};

void tst_umwandlung::zahl_aus_text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gueltig");
    QTest::addColumn<int>("wert");
    QTest::newRow("dezimal") << "42" << true << 42;
    QTest::newRow("null") << "0" << true << 0;
    QTest::newRow("fuehrende nullen") << "007" << true << 7;
    QTest::newRow("plus") << "+5" << true << 5;
    QTest::newRow("minus") << "-5" << true << -5;
    QTest::newRow("blanks davor") << "   250" << true << 250;
    // Blanks are skipped in front of a number only; one behind it makes the whole text invalid.
    // The wert of an invalid row is a filler that is not compared.
    QTest::newRow("blank danach") << "250 " << false << 0;
    QTest::newRow("leer") << "" << false << 0;
    QTest::newRow("nur blanks") << "   " << false << 0;
    QTest::newRow("nur zeichen") << "-" << false << 0;
    QTest::newRow("blank nach zeichen") << "- 5" << false << 0;
    QTest::newRow("tab davor") << "\t5" << false << 0;
    QTest::newRow("buchstabe") << "5a" << false << 0;
    QTest::newRow("hoechster") << "2147483647" << true << 2147483647;
    QTest::newRow("zu gross") << "2147483648" << false << 0;
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int, so a
    // plain minus before it would not give an int constant.
    QTest::newRow("kleinster") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("zu klein") << "-2147483649" << false << 0;
    QTest::newRow("sehr lang") << "99999999999999999999999" << false << 0;
    QTest::newRow("dollar") << "$A" << true << 10;
    QTest::newRow("dollar klein") << "$ff" << true << 255;
    QTest::newRow("x") << "x1F" << true << 31;
    QTest::newRow("X") << "X1f" << true << 31;
    QTest::newRow("0x") << "0x10" << true << 16;
    QTest::newRow("0X") << "0X10" << true << 16;
    // Hex digits are a 32-bit pattern, not a magnitude: $FFFFFFFF is -1 and $80000000 the smallest
    // int, while a ninth significant digit as in $100000000 is refused.
    QTest::newRow("muster -1") << "$FFFFFFFF" << true << -1;
    QTest::newRow("muster min") << "$80000000" << true << int(-2147483647 - 1);
    QTest::newRow("hex zu gross") << "$100000000" << false << 0;
    QTest::newRow("minus hex") << "-$A" << true << -10;
    // The sign applies after the pattern is read: $FFFFFFFF gives -1, and the minus turns that
    // into 1.
    QTest::newRow("minus muster") << "-$FFFFFFFF" << true << 1;
    QTest::newRow("blanks hex") << "  $1" << true << 1;
    QTest::newRow("nur dollar") << "$" << false << 0;
    QTest::newRow("nur 0x") << "0x" << false << 0;
    QTest::newRow("hex ziffer falsch") << "$G" << false << 0;
    QTest::newRow("hex klein a bis e") << "$abcde" << true << 0xABCDE;
    QTest::newRow("hex klein hinter f") << "$g" << false << 0;
    QTest::newRow("doppeltes zeichen") << "--5" << false << 0;
    QTest::newRow("dollar nach 0") << "0$1" << false << 0;
    QTest::newRow("zwei ziffern") << "09" << true << 9;
    QTest::newRow("zwei ziffern hoechste") << "99" << true << 99;
    // The colon follows 9 and the slash precedes 0 in the character table, so these four rows
    // catch a digit range that is one too wide at either end.
    QTest::newRow("doppelpunkt hinten") << "1:" << false << 0;
    QTest::newRow("doppelpunkt vorn") << ":1" << false << 0;
    QTest::newRow("schraegstrich hinten") << "1/" << false << 0;
    QTest::newRow("schraegstrich vorn") << "/1" << false << 0;
    QTest::newRow("umlaut") << "ä" << false << 0;
    // Unicode counts these two as decimal digits as well, so a check by QChar::isDigit would let
    // them through; only 0 to 9 may pass.
    QTest::newRow("arabische ziffer") << QString(QChar(0x0661)) << false << 0;
    QTest::newRow("vollbreite ziffer") << QString(QChar(0xFF11)) << false << 0;
}

void tst_umwandlung::zahl_aus_text() {
    QFETCH(QString, text);
    QFETCH(bool, gueltig);
    QFETCH(int, wert);
    const auto ergebnis = ::zahl_aus_text(text);
    QCOMPARE(ergebnis.has_value(), gueltig);
    // An invalid text gives an empty optional, which must not be dereferenced.
    if (gueltig)
        QCOMPARE(*ergebnis, wert);
}

void tst_umwandlung::zahl_als_text_data() {
    QTest::addColumn<int>("zahl");
    QTest::addColumn<QString>("text");
    QTest::newRow("null") << 0 << "0";
    QTest::newRow("negativ") << -3 << "-3";
    QTest::newRow("gross") << 1234567 << "1234567";
    QTest::newRow("min") << int(-2147483647 - 1) << "-2147483648";
}

void tst_umwandlung::zahl_als_text() {
    QFETCH(int, zahl);
    QFETCH(QString, text);
    QCOMPARE(::zahl_als_text(zahl), text);
}

// The brace and the backquote are the direct neighbours of z and a, so they show the range is
// exact; umlauts, ß and é stay as they are.
void tst_umwandlung::gross_schreiben_nur_a_bis_z() {
    QCOMPARE(::gross_schreiben(QStringLiteral("00 lda 10 äöüß é z{a`")),
             QStringLiteral("00 LDA 10 äöüß é Z{A`"));
}

void tst_umwandlung::zeilen_teilen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("zeilen");
    QTest::newRow("leer") << "" << QStringList{};
    QTest::newRow("eine ohne ende") << "a" << QStringList{"a"};
    QTest::newRow("eine mit ende") << "a\r\n" << QStringList{"a"};
    QTest::newRow("nur zeilenende") << "\n" << QStringList{""};
    QTest::newRow("lf") << "a\nb" << QStringList{"a", "b"};
    QTest::newRow("cr") << "a\rb\r" << QStringList{"a", "b"};
    QTest::newRow("gemischt") << "a\r\nb\nc\rd" << QStringList{"a", "b", "c", "d"};
    // A line end closes its line and opens no further one: the last two \n close "b" and one empty
    // line, so the list ends in a single "".
    QTest::newRow("leere zeilen bleiben") << "a\n\n\nb\n\n" << QStringList{"a", "", "", "b", ""};
    // Only \r\n in this order is one line end; \n\r closes "a" and then an empty line.
    QTest::newRow("lf cr ist zwei") << "a\n\rb" << QStringList{"a", "", "b"};
}

void tst_umwandlung::zeilen_teilen() {
    QFETCH(QString, text);
    QFETCH(QStringList, zeilen);
    QCOMPARE(::zeilen_teilen(text), zeilen);
}

void tst_umwandlung::zeichen_data() {
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<QString>("teil");
    // Positions count from 1: in "00 LDA 10" the L is character 4 and the operand starts at 8. A
    // part reaching past the end is cut short, or empty when it starts there.
    QTest::newRow("mitte") << "00 LDA 10" << 4 << 3 << "LDA";
    QTest::newRow("ende") << "00 LDA 10" << 8 << 2 << "10";
    QTest::newRow("halb") << "00 LDA 1" << 8 << 2 << "1";
    QTest::newRow("dahinter") << "00 END" << 8 << 2 << "";
    QTest::newRow("leer") << "" << 4 << 3 << "";
    QTest::newRow("umlaut ist ein zeichen") << "ä0 LDA 10" << 4 << 3 << "LDA";
}

void tst_umwandlung::zeichen() {
    QFETCH(QString, zeile);
    QFETCH(int, von);
    QFETCH(int, anzahl);
    QFETCH(QString, teil);
    QCOMPARE(::zeichen(zeile, von, anzahl).toString(), teil);
}

QTEST_APPLESS_MAIN(tst_umwandlung)
#include "tst_umwandlung.moc"
