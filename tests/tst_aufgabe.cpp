// Exercise files: what they hold, what is refused and where, and a test run
// in pieces giving the same result as in one go.
#include "aufgabe.h"
#include "aufgabenlauf.h"
#include "systempfad.h"
#include "werkzeug.h"

#include <QTest>

namespace {

// An empty list gives "[]", so a list that is given but empty stays visible in the text.
QString liste(const std::vector<qint32>& zahlen) {
    QStringList t;
    for (qint32 z : zahlen)
        t.append(QString::number(z));
    return u'[' + t.join(u' ') + u']';
}

// Everything an exercise holds, one line per test.
QStringList beschrieben(const taufgabe& a) {
    // Element 0 is the title and element 1 the description, its lines joined by "|"; the tests
    // follow from element 2. A missing description still takes up its place as an empty string,
    // which is why many expected lists have "" second.
    QStringList z = {a.titel + (a.schreibtischtest ? QStringLiteral(" [Schreibtischtest]") : ""),
                     a.beschreibung.join(u'|')};
    for (const taufgabentest& t : a.tests) {
        QString zeile = t.name + QStringLiteral(" E") + liste(t.eingaben);
        // Absent and empty are different things: without an "Ausgabe:" line nothing is printed,
        // while a line without numbers gives "A[]".
        if (t.ausgaben)
            zeile += QStringLiteral(" A") + liste(*t.ausgaben);
        if (t.akku)
            zeile += QStringLiteral(" Akku=%1").arg(*t.akku);
        // Printed on its own, so that an accumulator declared irrelevant can be told from one the
        // exercise does not mention.
        if (t.akku_beliebig)
            zeile += QStringLiteral(" Akku=beliebig");
        for (const auto& [nr, inhalt] : t.zellen)
            zeile += QStringLiteral(" Z%1=%2").arg(nr).arg(inhalt);
        // Always printed, since every test has a limit: its own, the one from the head, or 1000000
        // when neither is given.
        zeile += QStringLiteral(" S%1").arg(t.schritte);
        if (t.hoechstens_schritte)
            zeile += QStringLiteral(" H%1").arg(*t.hoechstens_schritte);
        if (t.verdeckt)
            zeile += QStringLiteral(" verdeckt");
        z.append(zeile);
    }
    return z;
}

// The second test relies on 32-bit wrap-around: 2147483647 + 1 becomes -2147483648. "Schritte"
// stands before the first test and so applies to both.
const QByteArray summe = "Titel: Summe zweier Zahlen\n"
                         "Beschreibung: Lies zwei Zahlen mit INM ein.\n"
                         "Beschreibung: Das Programm endet mit END.\n"
                         "Schritte: 10000\n"
                         "\n"
                         "Test: kleine Zahlen\n"
                         "Eingabe: 3 4\n"
                         "Ausgabe: 7\n"
                         "\n"
                         "Test: Überlauf\n"
                         "Eingabe: 2147483647 1\n"
                         "Ausgabe: -2147483648\n"
                         "Akku: -2147483648\n"
                         "Zelle 12: -2147483648\n";

} // namespace

// The two table-driven parser tests work on bytes in memory; only datei_fehlt goes through a file
// path. The last pair runs a parsed exercise against a program.
class tst_aufgabe : public QObject {
    Q_OBJECT
  private slots:
    void zerlegen_data();
    void zerlegen();
    void abgelehnt_data();
    void abgelehnt();
    void datei_fehlt();
    void in_stuecken_wie_am_stueck_data();
    void in_stuecken_wie_am_stueck();
};

void tst_aufgabe::zerlegen_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("inhalt");
    const QStringList summe_inhalt = {
        "Summe zweier Zahlen", "Lies zwei Zahlen mit INM ein.|Das Programm endet mit END.",
        "kleine Zahlen E[3 4] A[7] S10000",
        "Überlauf E[2147483647 1] A[-2147483648] Akku=-2147483648 Z12=-2147483648 S10000"};
    QTest::newRow("beispiel") << summe << summe_inhalt;
    QByteArray crlf = summe;
    crlf.replace("\n", "\r\n");
    // The same exercise with a byte order mark and Windows line ends must give the same content. A
    // mark left in place would become part of the first key, and a leftover carriage return part
    // of a value.
    QTest::newRow("crlf und marke") << "\xEF\xBB\xBF" + crlf << summe_inhalt;
    // Indented comments, blanks round the value and a tab before the key all disappear. The test
    // gives no step limit, so the default of 1000000 shows.
    QTest::newRow("kommentare, blanks, vorgaben")
        << QByteArray("# Kopf\n  Titel:   T  \n\n   # eingerückt\nTest: a\n\tAusgabe:\n")
        << QStringList{"T", "", "a E[] A[] S1000000"};
    // Hexadecimal may be written with $, x or 0X, and a sign may precede it: x10 is 16 and -$1 is
    // -1. $FFFFFFFF fills all 32 bits and is read as -1, and cell $A is cell 10.
    QTest::newRow("zahlen der maschine")
        << QByteArray("Titel: T\nTest: a\nEingabe: $FF  -5\t+7 x10 0XfF -$1\nZelle $A: $FFFFFFFF\n")
        << QStringList{"T", "", "a E[255 -5 7 16 255 -1] Z10=-1 S1000000"};
    // The test's own 7 beats the 50 from the head, while test b falls back to 50. Cell 2 stays
    // ahead of cell 1, so cells are neither sorted nor renumbered.
    QTest::newRow("eigene schritte, zellen in ihrer reihenfolge")
        << QByteArray("Titel: T\nSchritte: 50\nTest: a\nSchritte: 7\nZelle 2: 1\nZelle  1: 2\n"
                      "Test: b\n")
        << QStringList{"T", "", "a E[] Z2=1 Z1=2 S7", "b E[] S50"};
    // The 40 from the head reaches the tests that set nothing themselves, here a and d; "b c"
    // replaces it with 9. Being hidden belongs to a single test and does not pass on to d.
    QTest::newRow("verdeckt, hoechstens schritte im kopf und im test")
        << QByteArray("Titel: T\nHöchstens Schritte: 40\nTest (verdeckt): a\n"
                      "test  (VERDECKT) : b c\nhöchstens  schritte: 9\nTest: d\n")
        << QStringList{"T", "", "a E[] S1000000 H40 verdeckt", "b c E[] S1000000 H9 verdeckt",
                       "d E[] S1000000 H40"};
    // Only the first colon separates key and value, so "x: y" survives whole. The empty
    // description line counts as a line, hence the "|" in front.
    QTest::newRow("schluessel gross oder klein, leere beschreibung")
        << QByteArray("titel: T\nBESCHREIBUNG:\nBeschreibung: x: y\ntest: a\nakku: 3\n")
        << QStringList{"T", "|x: y", "a E[] Akku=3 S1000000"};
    // The teacher's word that the accumulator does not matter.
    QTest::newRow("akku beliebig")
        << QByteArray("Titel: T\nTest: a\nAkku: beliebig\nTest: b\nAkku: BELIEBIG\n")
        << QStringList{"T", "", "a E[] Akku=beliebig S1000000", "b E[] Akku=beliebig S1000000"};
    QTest::newRow("schreibtischtest ja")
        << QByteArray("Titel: T\nSchreibtischtest: Ja\nTest: a\n")
        << QStringList{"T [Schreibtischtest]", "", "a E[] S1000000"};
    QTest::newRow("schreibtischtest nein")
        << QByteArray("Titel: T\nschreibtischtest: nein\nTest: a\n")
        << QStringList{"T", "", "a E[] S1000000"};
    // These bytes are not valid UTF-8 and have to be read as Windows-1252. The literals are split
    // because a hex escape takes in every hex digit after it: "\xDF" followed directly by "e"
    // would become another number.
    QTest::newRow("umlaute in windows-1252") << QByteArray("Titel: Gr\xF6\xDF"
                                                           "er\nTest: \xFC"
                                                           "ber\n")
                                             << QStringList{"Größer", "", "über E[] S1000000"};
}

void tst_aufgabe::zerlegen() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, inhalt);
    // A refusal is turned into a failure that shows the parser's own message; an exception leaving
    // the slot would not be reported that clearly.
    try {
        QCOMPARE(beschrieben(aufgabe_zerlegen(bytes, QStringLiteral("a.aufgabe"))), inhalt);
    } catch (const tfehler& f) {
        QFAIL(qPrintable(f.text()));
    }
}

void tst_aufgabe::abgelehnt_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("unbekannter schluessel") << QByteArray("Titel: T\nTest: a\nAusgaben: 7\n")
                                            << "a.aufgabe:3: Unbekannter Schlüssel „Ausgaben“";
    // Only "Zelle" carries a number in its key.
    QTest::newRow("akku mit nummer") << QByteArray("Titel: T\nTest: a\nAkku 5: 3\n")
                                     << "a.aufgabe:3: Unbekannter Schlüssel „Akku 5“";
    QTest::newRow("ausgabe mit nummer") << QByteArray("Titel: T\nTest: a\nAusgabe 1: 3\n")
                                        << "a.aufgabe:3: Unbekannter Schlüssel „Ausgabe 1“";
    QTest::newRow("schritte mit nummer im kopf")
        << QByteArray("Titel: T\nSchritte 2: 10\nTest: a\n")
        << "a.aufgabe:2: Unbekannter Schlüssel „Schritte 2“";
    QTest::newRow("titel mit nummer")
        << QByteArray("Titel 1: T\nTest: a\n") << "a.aufgabe:1: Unbekannter Schlüssel „Titel 1“";
    QTest::newRow("ohne doppelpunkt") << QByteArray("Titel: T\n\nTest a\n")
                                      << "a.aufgabe:3: „Test a“ ist keine Zeile der Form "
                                         "„Schlüssel: Wert“";
    QTest::newRow("keine zahl") << QByteArray("Titel: T\nTest: a\nEingabe: 3 vier\n")
                                << "a.aufgabe:3: „vier“ ist keine Zahl der Maschine";
    // One above the largest signed 32-bit number. The value is refused rather than wrapped, unlike
    // an overflow while a program runs.
    QTest::newRow("zahl zu gross") << QByteArray("Titel: T\nTest: a\nAusgabe: 2147483648\n")
                                   << "a.aufgabe:3: „2147483648“ ist keine Zahl der Maschine";
    QTest::newRow("akku leer") << QByteArray("Titel: T\nTest: a\nAkku:\n")
                               << "a.aufgabe:3: Hier fehlt eine Zahl";
    // The accumulator takes exactly one number, so the message quotes the whole value and not just
    // the surplus part.
    QTest::newRow("akku zwei zahlen") << QByteArray("Titel: T\nTest: a\nAkku: 1 2\n")
                                      << "a.aufgabe:3: „1 2“ ist keine Zahl der Maschine";
    QTest::newRow("zelle ohne nummer") << QByteArray("Titel: T\nTest: a\nZelle: 1\n")
                                       << "a.aufgabe:3: „Zelle“ braucht eine Nummer, etwa "
                                          "„Zelle 12:“";
    QTest::newRow("zellennummer keine zahl") << QByteArray("Titel: T\nTest: a\nZelle zwölf: 1\n")
                                             << "a.aufgabe:3: „zwölf“ ist keine Zahl der Maschine";
    QTest::newRow("verdeckt falsch geschrieben")
        << QByteArray("Titel: T\nTest (geheim): a\n")
        << "a.aufgabe:2: Unbekannter Schlüssel „Test (geheim)“";
    QTest::newRow("hoechstens null") << QByteArray("Titel: T\nTest: a\nHöchstens Schritte: 0\n")
                                     << "a.aufgabe:3: „0“ ist keine Schrittzahl ab 1";
    QTest::newRow("hoechstens doppelt")
        << QByteArray("Titel: T\nTest: a\nHöchstens Schritte: 5\nHöchstens Schritte: 6\n")
        << "a.aufgabe:4: „Höchstens Schritte:“ steht schon in Zeile 3";
    QTest::newRow("schritte null") << QByteArray("Titel: T\nSchritte: 0\nTest: a\n")
                                   << "a.aufgabe:2: „0“ ist keine Schrittzahl ab 1";
    QTest::newRow("schritte keine zahl") << QByteArray("Titel: T\nTest: a\nSchritte: viele\n")
                                         << "a.aufgabe:3: „viele“ ist keine Schrittzahl ab 1";
    QTest::newRow("eingabe vor dem ersten test")
        << QByteArray("Titel: T\nEingabe: 3\nTest: a\n")
        << "a.aufgabe:2: „Eingabe:“ gehört in einen Test, nach „Test: NAME“";
    QTest::newRow("zelle vor dem ersten test")
        << QByteArray("Titel: T\nZelle 3: 3\nTest: a\n")
        << "a.aufgabe:2: „Zelle 3:“ gehört in einen Test, nach „Test: NAME“";
    QTest::newRow("beschreibung im test")
        << QByteArray("Titel: T\nTest: a\nBeschreibung: x\n")
        << "a.aufgabe:3: „Beschreibung:“ gehört vor den ersten „Test:“";
    QTest::newRow("schreibtischtest weder ja noch nein")
        << QByteArray("Titel: T\nSchreibtischtest: vielleicht\nTest: a\n")
        << "a.aufgabe:2: „Schreibtischtest:“ ist „ja“ oder „nein“, nicht „vielleicht“";
    QTest::newRow("schreibtischtest im test")
        << QByteArray("Titel: T\nTest: a\nSchreibtischtest: ja\n")
        << "a.aufgabe:3: „Schreibtischtest:“ gehört vor den ersten „Test:“";
    QTest::newRow("kein titel") << QByteArray("# nur Tests\nTest: a\nAusgabe: 1\n")
                                << "a.aufgabe:1: Die Aufgabe hat keinen „Titel:“";
    QTest::newRow("leere datei") << QByteArray() << "a.aufgabe:1: Die Aufgabe hat keinen „Titel:“";
    QTest::newRow("kein test") << QByteArray("Titel: T\nBeschreibung: x\n\n")
                               << "a.aufgabe:3: Die Aufgabe hat keinen „Test:“";
    QTest::newRow("titel doppelt") << QByteArray("Titel: T\nTitel: U\nTest: a\n")
                                   << "a.aufgabe:2: „Titel:“ steht schon in Zeile 1";
    QTest::newRow("titel leer") << QByteArray("Titel:\nTest: a\n")
                                << "a.aufgabe:1: Der Titel ist leer";
    QTest::newRow("test ohne namen")
        << QByteArray("Titel: T\nTest:  \n") << "a.aufgabe:2: Der Test hat keinen Namen";
    QTest::newRow("ausgabe doppelt im test")
        << QByteArray("Titel: T\nTest: a\nAusgabe: 1\nAusgabe: 2\n")
        << "a.aufgabe:4: „Ausgabe:“ steht schon in Zeile 3";
    // Cells are compared by number, not by spelling: $A is 10, so the second line repeats the
    // first, and the message names the cell in decimal.
    QTest::newRow("dieselbe zelle doppelt")
        << QByteArray("Titel: T\nTest: a\nZelle 10: 1\nZelle $A: 2\n")
        << "a.aufgabe:4: „Zelle 10:“ steht schon in Zeile 3";
    QTest::newRow("derselbe schluessel in zwei tests erlaubt, der erste fehler zaehlt")
        << QByteArray("Titel: T\nTest: a\nAkku: 1\nTest: b\nAkku: 2\nAkku: 3\n")
        << "a.aufgabe:6: „Akku:“ steht schon in Zeile 5";
}

void tst_aufgabe::abgelehnt() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, meldung);
    try {
        aufgabe_zerlegen(bytes, QStringLiteral("a.aufgabe"));
        // Reached only if nothing was thrown. QFAIL records the failure and returns, so the catch
        // below does not swallow it.
        QFAIL("angenommen");
    } catch (const tfehler& f) {
        QCOMPARE(f.text(), meldung);
    }
}

void tst_aufgabe::datei_fehlt() {
    try {
        aufgabe_lesen(QStringLiteral("/gibt/es/nicht.aufgabe"));
        QFAIL("gelesen");
    } catch (const tfehler& f) {
        // The full path, which on Windows begins with a drive.
        QVERIFY2(f.text().startsWith(QStringLiteral("Datei ")), qPrintable(f.text()));
        // The path is put into the system's own form before comparing, since the message shows it
        // that way and the separators differ between platforms.
        QVERIFY2(f.text().contains(systemform(QStringLiteral("/gibt/es/nicht.aufgabe")) +
                                   QStringLiteral(" kann nicht geöffnet werden.")),
                 qPrintable(f.text()));
    }
}

void tst_aufgabe::in_stuecken_wie_am_stueck_data() {
    QTest::addColumn<QStringList>("programm");
    QTest::addColumn<QByteArray>("test");
    QTest::addColumn<bool>("bestanden");
    const QByteArray kopf = "Titel: T\nSchritte: 40\nTest: a\n";
    // Prints the input and counts it down to 1. With 3 the output is 3 2 1; at 0 JPL no longer
    // jumps and END follows, with 0 in the accumulator. That takes 1 + 5 * 3 = 16 steps before
    // END, well below the limit of 40.
    const QStringList zaehlen = {"00 INM 10", "01 LDA 10", "02 OUT 10", "03 DEC",
                                 "04 STA 10", "05 JPL 01", "06 END",    "10 DEF 0"};
    QTest::newRow("bestanden") << zaehlen << kopf + "Eingabe: 3\nAusgabe: 3 2 1\nAkku: 0\n" << true;
    // An input of 30 would need 1 + 5 * 30 = 151 steps before END, so the limit of 40 ends the run
    // first.
    QTest::newRow("schrittgrenze") << zaehlen << kopf + "Eingabe: 30\n" << false;
    // The program prints 2 1, so the second number differs from the expected 2 2.
    QTest::newRow("falsche ausgabe") << zaehlen << kopf + "Eingabe: 2\nAusgabe: 2 2\n" << false;
}

void tst_aufgabe::in_stuecken_wie_am_stueck() {
    QFETCH(QStringList, programm);
    QFETCH(QByteArray, test);
    QFETCH(bool, bestanden);
    const taufgabe a = aufgabe_zerlegen(test, QStringLiteral("a.aufgabe"));
    // The run in one go is the yardstick for the one in pieces. Both get the same program and the
    // same test but work independently of each other.
    const ttestergebnis ganz = test_ausfuehren(programm, a.tests.front());
    ttestlauf lauf(programm, a.tests.front());
    std::optional<ttestergebnis> stueckweise;
    int stuecke = 0;
    // weiter returns an empty optional while the run is unfinished and the result once it is done.
    // The assignment inside the condition keeps that result for the comparisons below.
    while (!(stueckweise = lauf.weiter(1)))
        ++stuecke;
    // Compared with the table first: two runs that agree with each other could still both be
    // wrong.
    QCOMPARE(stueckweise->bestanden, bestanden);
    QCOMPARE(stueckweise->grund, ganz.grund);
    QCOMPARE(stueckweise->bestanden, ganz.bestanden);
    // Proves that the run really was interrupted. If the first call had finished everything,
    // stuecke would be 0 and the comparisons above would say nothing about pieces.
    QVERIFY(stuecke > 5);
}

// Creates a QCoreApplication only, which is enough because no window is involved, so the test also
// runs without a display.
QTEST_GUILESS_MAIN(tst_aufgabe)
#include "tst_aufgabe.moc"
