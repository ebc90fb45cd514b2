// kalkulon-lauf --aufgabe-fuellen as a process: the filled exercise's bytes,
// a sample solution that fails, an expectation that differs, and the shipped
// exercises' values reproduced from their sample solutions.
#include "aufgabe.h"
#include "laeufer.h"
#include "systempfad.h"
#include "testdateien.h"
#include "textkodierung.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Opened without the Text flag, so line ends, a byte order mark and UTF-16 bytes reach the
// comparisons unchanged. A file that can't be opened ends the whole test process through qFatal,
// so a caller never mistakes a missing file for an empty one.
QByteArray lesen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("%s nicht lesbar", qPrintable(pfad));
    return f.readAll();
}

// Counts down from its input, printing each value; the accumulator ends at 0.
const QByteArray muster = "00 INM 10\r\n01 OUT 10\r\n02 LDA 10\r\n03 DEC\r\n04 STA 10\r\n"
                          "05 JNZ 01\r\n06 END\r\n10 DEF 0\r\n";

} // namespace

// Qt Test runs the private slots one by one and calls a test once for each row of the slot with
// the same name plus _data. The tests drive the runner only through starte() and judge its exit
// status, its two output texts and the bytes left in the exercise file. The statuses expected here
// are 0 for success, 1 for a sample solution that fails its run, 2 for a wrong call and 5 for an
// expectation that isn't met.
class tst_lauf_fuellen : public QObject {
    Q_OBJECT
  private slots:
    void fuellen_data();
    void fuellen();
    void verweigert_data();
    void verweigert();
    void falscher_aufruf_data();
    void falscher_aufruf();
    void beispiele_data();
    void beispiele();
    void akku_data();
    void akku();
    void akku_ohne_ausgabe();

  private:
    // One directory for the whole run, shared by the tests and their rows. File names repeat from
    // row to row, so each test writes its files again before it starts the runner.
    QTemporaryDir ordner;
};

void tst_lauf_fuellen::fuellen_data() {
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QByteArray>("nachher");
    QTest::addColumn<QString>("meldung");
    // The new line goes after the last entry of its test and copies that entry's indentation: two
    // spaces in the first test, ahead of the comment, and four in the second, after Akku. With
    // input 3 the countdown prints 3 2 1.
    QTest::newRow("kommentare, einzug, crlf und marke")
        << QByteArray("\xEF\xBB\xBF# Countdown\r\nTitel: Zählen\r\n\r\nTest: drei\r\n"
                      "  Eingabe: 3\r\n  # bis null\r\n\r\nTest (verdeckt): eins\r\n"
                      "    Eingabe: 1\r\n    Akku: 0\r\n")
        << QByteArray("\xEF\xBB\xBF# Countdown\r\nTitel: Zählen\r\n\r\nTest: drei\r\n"
                      "  Eingabe: 3\r\n  Ausgabe: 3 2 1\r\n  # bis null\r\n\r\n"
                      "Test (verdeckt): eins\r\n    Eingabe: 1\r\n    Akku: 0\r\n"
                      "    Ausgabe: 1\r\n")
        << "2 Erwartungen ergänzt, 2 Tests geprüft";
    // The last line has no line end, so one has to be added before "Ausgabe: 1", and the result
    // again ends without one.
    QTest::newRow("lf, letzte zeile ohne ende")
        << QByteArray("Titel: T\nTest: a\nEingabe: 2\nTest: b\nEingabe: 1")
        << QByteArray("Titel: T\nTest: a\nEingabe: 2\nAusgabe: 2 1\nTest: b\nEingabe: "
                      "1\nAusgabe: 1")
        << "2 Erwartungen ergänzt, 2 Tests geprüft";
    QTest::newRow("tab-einzug") << QByteArray("Titel: T\nTest: a\n\tEingabe: 2\n")
                                << QByteArray("Titel: T\nTest: a\n\tEingabe: 2\n\tAusgabe: 2 1\n")
                                << "1 Erwartungen ergänzt, 1 Tests geprüft";
    // Two tests, so that the second goes in after a line well inside the file.
    const QString zwei = QStringLiteral("Titel: T\r\nTest: a\r\nEingabe: 2\r\n\r\nTest: "
                                        "b\r\nEingabe: 1\r\nAkku: 0\r\n");
    // The first added line belongs directly after the input, before the blank line that separates
    // the tests. The second insertion point lies behind the first, so this also shows that the two
    // don't disturb each other.
    const QString zwei_gefuellt =
        QStringLiteral("Titel: T\r\nTest: a\r\nEingabe: 2\r\nAusgabe: 2 1\r\n\r\nTest: "
                       "b\r\nEingabe: 1\r\nAkku: 0\r\nAusgabe: 1\r\n");
    // The flag picks the byte order, true for little-endian. The added text must come out in the
    // encoding of the file around it.
    QTest::newRow("utf-16le, crlf") << utf16(zwei, true) << utf16(zwei_gefuellt, true)
                                    << "2 Erwartungen ergänzt, 2 Tests geprüft";
    QTest::newRow("utf-16be, crlf") << utf16(zwei, false) << utf16(zwei_gefuellt, false)
                                    << "2 Erwartungen ergänzt, 2 Tests geprüft";
    // The empty message marks this as the failing case for fuellen(), and the two byte arrays are
    // equal because nothing may be written.
    QTest::newRow("nur test-zeile") << QByteArray("Titel: T\nSchritte: 100\nTest: a\n")
                                    << QByteArray("Titel: T\nSchritte: 100\nTest: a\n") << "";
    // Nothing is missing, yet the test still counts as checked. Cell 10 ends at 0 because the
    // countdown stores each decremented value before JNZ looks at it.
    QTest::newRow("alles schon da, stimmt")
        << QByteArray("Titel: T\nTest: a\nEingabe: 2\nAusgabe: 2 1\nAkku: 0\nZelle 10: 0\n")
        << QByteArray("Titel: T\nTest: a\nEingabe: 2\nAusgabe: 2 1\nAkku: 0\nZelle 10: 0\n")
        << "0 Erwartungen ergänzt, 1 Tests geprüft";
}

// Written as the teacher wrote it plus the filled lines; filled again, the
// file stays, and the runner passes the sample solution.
void tst_lauf_fuellen::fuellen() {
    QFETCH(QByteArray, vorher);
    QFETCH(QByteArray, nachher);
    QFETCH(QString, meldung);
    const QString aufgabe = testdatei(ordner, QStringLiteral("neu.aufgabe"), vorher);
    const QString loesung = testdatei(ordner, QStringLiteral("muster.txt"), muster);
    // An empty message in the row stands for a sample solution that fails, which is checked here
    // and skips the success path below.
    if (meldung.isEmpty()) {
        // A test without inputs: INM finds none, the sample fails its run.
        const tergebnis e = starte({"--aufgabe-fuellen", aufgabe, loesung});
        QCOMPARE(e.status, 1);
        QCOMPARE(e.fehler, QStringLiteral("kalkulon-lauf: Test 1 „a“: die Musterlösung ") +
                               systemform(loesung) +
                               QStringLiteral(" besteht ihn nicht: Eingabe zu Ende: INM in Zeile 0 "
                                              "findet keinen Wert mehr. Nichts geschrieben.\n"));
        QCOMPARE(lesen(aufgabe), nachher);
        return;
    }
    const tergebnis e = starte({"--aufgabe-fuellen", aufgabe, loesung});
    // The error text is compared before the status, so a failing run shows its message in the test
    // log instead of a bare number.
    QCOMPARE(e.fehler, QString());
    QCOMPARE(e.aus, systemform(aufgabe) + QStringLiteral(": ") + meldung + u'\n');
    QCOMPARE(e.status, 0);
    QCOMPARE(lesen(aufgabe), nachher);
    const tergebnis wieder = starte({"--aufgabe-fuellen", aufgabe, loesung});
    QCOMPARE(wieder.status, 0);
    // Only the count of added lines is compared, since the row's message holds the count of the
    // first run.
    QVERIFY2(wieder.aus.contains(QStringLiteral(": 0 Erwartungen ergänzt")),
             qPrintable(wieder.aus));
    QCOMPARE(lesen(aufgabe), nachher);
    QCOMPARE(starte({"--aufgabe", aufgabe, loesung}).status, 0);
}

// For status 5 the column fehler holds the full text after the file name, for status 1 only the
// beginning of the message. verweigert() compares accordingly.
void tst_lauf_fuellen::verweigert_data() {
    QTest::addColumn<QByteArray>("aufgabe");
    QTest::addColumn<QByteArray>("loesung");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("aus");
    QTest::addColumn<QString>("fehler");
    // Test a could be filled, but the mismatch in test b blocks the whole file. Input 2 prints 2
    // 1, so the second output is 1 where the exercise expects 0.
    QTest::newRow("erwartung weicht ab")
        << QByteArray("Titel: T\nTest: a\nEingabe: 1\nTest: b\nEingabe: 2\nAusgabe: 2 0\n")
        << muster << 5
        << "Test 2 „b“: weicht von der Musterlösung ab: Ausgabe 2: erwartet 0, erhalten 1\n"
        << "nichts geschrieben, erst die abweichenden Erwartungen oder die Musterlösung "
           "berichtigen.";
    // Input 2 takes 12 steps: one for INM, two rounds of the five instructions 01 to 05, and one
    // for END.
    QTest::newRow("schrittziel verfehlt")
        << QByteArray("Titel: T\nTest: a\nEingabe: 2\nHöchstens Schritte: 5\n") << muster << 5
        << "Test 1 „a“: weicht von der Musterlösung ab: Zu viele Schritte: 12 statt höchstens 5\n"
        << "nichts geschrieben, erst die abweichenden Erwartungen oder die Musterlösung "
           "berichtigen.";
    // The instruction at 01 jumps to itself, so the first test already never ends, and the message
    // names that one and not "ewig".
    QTest::newRow("musterloesung ohne end")
        << QByteArray("Titel: T\nTest: a\nEingabe: 1\nTest: ewig\nEingabe: 1\nSchritte: 50\n")
        << QByteArray("00 INM 10\r\n01 JMP 01\r\n10 DEF 0\r\n") << 1 << ""
        << "Test 1 „a“: die Musterlösung";
    // The input 0 lands in cell 10, and DIV 10 then divides the loaded 1 by it.
    QTest::newRow("musterloesung mit fehler")
        << QByteArray("Titel: T\nTest: null\nEingabe: 0\n")
        << QByteArray("00 INM 10\r\n01 LDA 11\r\n02 DIV 10\r\n03 END\r\n10 DEF 0\r\n11 DEF 1\r\n")
        << 1 << ""
        << "Test 1 „null“: die Musterlösung";
}

// The exercise stays as it was, byte for byte.
void tst_lauf_fuellen::verweigert() {
    QFETCH(QByteArray, aufgabe);
    QFETCH(QByteArray, loesung);
    QFETCH(int, status);
    QFETCH(QString, aus);
    QFETCH(QString, fehler);
    const QString pfad = testdatei(ordner, QStringLiteral("alt.aufgabe"), aufgabe);
    const QString muster_pfad = testdatei(ordner, QStringLiteral("falsch.txt"), loesung);
    const tergebnis e = starte({"--aufgabe-fuellen", pfad, muster_pfad});
    QCOMPARE(e.status, status);
    QCOMPARE(e.aus, aus);
    // With status 1 the message goes on with the path of the sample solution and the reason, which
    // the row leaves out, so only its start is compared.
    if (status == 5)
        QCOMPARE(e.fehler, QStringLiteral("kalkulon-lauf: ") + systemform(pfad) +
                               QStringLiteral(": ") + fehler + u'\n');
    else
        QVERIFY2(e.fehler.startsWith(QStringLiteral("kalkulon-lauf: ") + fehler),
                 qPrintable(e.fehler));
    QCOMPARE(lesen(pfad), aufgabe);
}

void tst_lauf_fuellen::falscher_aufruf_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("meldung");
    const QString eine = QStringLiteral("--aufgabe-fuellen braucht genau eine Musterlösung");
    QTest::newRow("zwei musterloesungen")
        << QStringList{"--aufgabe-fuellen", "a.aufgabe", "m1.txt", "m2.txt"} << eine;
    QTest::newRow("keine musterloesung") << QStringList{"--aufgabe-fuellen", "a.aufgabe"} << eine;
    // The equals sign with nothing after it passes an empty exercise name. m1.txt is still the one
    // sample solution, so the complaint has to be about the exercise.
    QTest::newRow("leere aufgabe") << QStringList{"--aufgabe-fuellen=", "m1.txt"}
                                   << "--aufgabe-fuellen braucht eine Aufgabendatei";
    QTest::newRow("mit eingabe") << QStringList{"--aufgabe-fuellen", "a.aufgabe", "--eingabe", "2",
                                                "m1.txt"}
                                 << "--eingabe nicht zusammen mit --aufgabe-fuellen";
    QTest::newRow("mit aufgabe") << QStringList{"--aufgabe-fuellen", "a.aufgabe", "--aufgabe",
                                                "a.aufgabe", "m1.txt"}
                                 << "--aufgabe nicht zusammen mit --aufgabe-fuellen";
}

// Refused before anything is read: each sample solution could fill the
// exercise, and no one can tell which was meant.
void tst_lauf_fuellen::falscher_aufruf() {
    QFETCH(QStringList, argumente);
    QFETCH(QString, meldung);
    const QByteArray vorher = "Titel: T\nTest: a\nEingabe: 2\n";
    const QString aufgabe = testdatei(ordner, QStringLiteral("a.aufgabe"), vorher);
    // Both sample solutions exist and work, so a refusal can't stem from a missing or broken file.
    testdatei(ordner, QStringLiteral("m1.txt"), muster);
    testdatei(ordner, QStringLiteral("m2.txt"), muster);
    // The rows use bare file names, which resolve only because the runner starts inside the
    // temporary directory.
    const tergebnis e = starte(argumente, ordner.path());
    QCOMPARE(e.fehler, QStringLiteral("kalkulon-lauf: ") + meldung +
                           QStringLiteral("\nHilfe: kalkulon-lauf --help\n"));
    QCOMPARE(e.aus, QString());
    QCOMPARE(e.status, 2);
    QCOMPARE(lesen(aufgabe), vorher);
}

// Each exercise in the directory becomes a row of its own, so a newly added one is tested without
// a change here. KALKULON_BEISPIELE has to be defined as a string literal by the build.
void tst_lauf_fuellen::beispiele_data() {
    QTest::addColumn<QString>("aufgabe");
    const QDir beispiele(QStringLiteral(KALKULON_BEISPIELE));
    for (const QString& a : beispiele.entryList({QStringLiteral("*.aufgabe")}, QDir::Files))
        QTest::newRow(qPrintable(a)) << beispiele.filePath(a);
}

// Emptied of their expected outputs and accumulator, the shipped exercises
// get the same values back from their sample solutions.
void tst_lauf_fuellen::beispiele() {
    QFETCH(QString, aufgabe);
    // ".aufgabe" has 8 characters, so "x.aufgabe" leads to "x_loesung.txt". An exercise needs its
    // sample solution beside it under that name.
    const QString loesung = aufgabe.chopped(8) + QStringLiteral("_loesung.txt");
    const taufgabe original = aufgabe_lesen(aufgabe);
    QString text = QString::fromUtf8(lesen(aufgabe));
    // The multiline option lets ^ match at every line start, and \s* covers indented entries.
    // Since \s also matches line breaks, blank lines directly before such an entry go with it.
    // Other expectations, such as step limits, stay in the text.
    static const QRegularExpression erwartung(QStringLiteral("^\\s*(Ausgabe|Akku):.*\\n"),
                                              QRegularExpression::MultilineOption);
    text.remove(erwartung);
    const QString leer = testdatei(ordner, QStringLiteral("leer.aufgabe"), text.toUtf8());
    const tergebnis e = starte({"--aufgabe-fuellen", leer, loesung});
    QCOMPARE(e.fehler, QString());
    QCOMPARE(e.status, 0);
    // Parsed values are compared, not bytes, because a filled line may stand elsewhere in its test
    // than the original one.
    const taufgabe gefuellt = aufgabe_lesen(leer);
    // A different count ends the test here, which keeps the index into gefuellt.tests valid in the
    // loop.
    QCOMPARE(gefuellt.tests.size(), original.tests.size());
    for (std::size_t i = 0; i < original.tests.size(); ++i) {
        const taufgabentest& o = original.tests[i];
        const taufgabentest& g = gefuellt.tests[i];
        // The accumulator only where no output tells the result.
        QVERIFY(g.ausgaben);
        // An output list can be present and empty, and just then the accumulator must have been
        // filled in. The check above makes the dereference valid.
        QCOMPARE(g.akku.has_value(), g.ausgaben->empty());
        if (o.ausgaben)
            QCOMPARE(*g.ausgaben, *o.ausgaben);
        // An original may state an accumulator next to its outputs. The filled file then has none,
        // and there is nothing to compare.
        if (o.akku && g.akku)
            QCOMPARE(*g.akku, *o.akku);
        QCOMPARE(g.verdeckt, o.verdeckt);
        QCOMPARE(g.hoechstens_schritte, o.hoechstens_schritte);
    }
}

void tst_lauf_fuellen::akku_data() {
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QStringList>("optionen");
    QTest::addColumn<QByteArray>("nachher");
    // A right solution that ends with another value in the accumulator.
    QTest::addColumn<bool>("anders_richtig");
    QTest::newRow("ausgaben zeigen das ergebnis")
        << QByteArray("Titel: T\nTest: a\nEingabe: 2\n") << QStringList{}
        << QByteArray("Titel: T\nTest: a\nEingabe: 2\nAusgabe: 2 1\n") << true;
    // The option adds the accumulator even though the outputs already tell the result, and it goes
    // after them.
    QTest::newRow("auf wunsch in jedem test")
        << QByteArray("Titel: T\nTest: a\nEingabe: 2\n") << QStringList{"--mit-akku"}
        << QByteArray("Titel: T\nTest: a\nEingabe: 2\nAusgabe: 2 1\nAkku: 0\n") << false;
    // "beliebig" counts as an entry that is already there, so even --mit-akku doesn't replace it
    // with 0, and any final value passes.
    QTest::newRow("beliebig bleibt beliebig")
        << QByteArray("Titel: T\nTest: a\nEingabe: 2\nAkku: beliebig\n")
        << QStringList{"--mit-akku"}
        << QByteArray("Titel: T\nTest: a\nEingabe: 2\nAkku: beliebig\nAusgabe: 2 1\n") << true;
}

// Filled from the sample solution, an exercise passes another right
// solution that leaves its accumulator elsewhere, unless the teacher
// asked for the accumulator.
void tst_lauf_fuellen::akku() {
    QFETCH(QByteArray, vorher);
    QFETCH(QStringList, optionen);
    QFETCH(QByteArray, nachher);
    QFETCH(bool, anders_richtig);
    const QString aufgabe = testdatei(ordner, QStringLiteral("akku.aufgabe"), vorher);
    const QString loesung = testdatei(ordner, QStringLiteral("muster.txt"), muster);
    const tergebnis e = starte(optionen + QStringList{"--aufgabe-fuellen", aufgabe, loesung});
    QCOMPARE(e.fehler, QString());
    QCOMPARE(e.status, 0);
    QCOMPARE(lesen(aufgabe), nachher);
    // The same countdown with the same outputs, but LDA 11 loads 9 just before END, so only the
    // accumulator differs from the sample solution's 0.
    const QString anders =
        testdatei(ordner, QStringLiteral("anders.txt"),
                  "00 INM 10\r\n01 OUT 10\r\n02 LDA 10\r\n03 DEC\r\n04 STA 10\r\n"
                  "05 JNZ 01\r\n06 LDA 11\r\n07 END\r\n10 DEF 0\r\n11 DEF 9\r\n");
    const tergebnis a = starte({"--aufgabe", aufgabe, anders});
    // Without an Akku value in the filled file the 9 goes unnoticed and the status is 0. With
    // "Akku: 0" it is a failed expectation.
    QCOMPARE(a.status, anders_richtig ? 0 : 5);
    if (!anders_richtig)
        QVERIFY2(a.aus.contains(QStringLiteral("Akkumulator: erwartet 0, erhalten 9")),
                 qPrintable(a.aus));
}

// A sample solution that writes nothing: the accumulator is its result.
void tst_lauf_fuellen::akku_ohne_ausgabe() {
    // Input 4 is loaded and incremented to 5. The filled file gets an "Ausgabe:" with nothing
    // after it, which records that no output is expected, and the accumulator follows without
    // --mit-akku.
    const QString aufgabe =
        testdatei(ordner, QStringLiteral("still.aufgabe"), "Titel: T\nTest: a\nEingabe: 4\n");
    const QString loesung = testdatei(ordner, QStringLiteral("still.txt"),
                                      "00 INM 10\r\n01 LDA 10\r\n02 INC\r\n03 END\r\n10 DEF 0\r\n");
    const tergebnis e = starte({"--aufgabe-fuellen", aufgabe, loesung});
    QCOMPARE(e.status, 0);
    QCOMPARE(lesen(aufgabe), QByteArray("Titel: T\nTest: a\nEingabe: 4\nAusgabe:\nAkku: 5\n"));
}

// Supplies main() and runs the class. The .moc include after it is needed because a class with
// Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_lauf_fuellen)
#include "tst_lauf_fuellen.moc"
