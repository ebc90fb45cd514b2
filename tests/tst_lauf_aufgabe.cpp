// kalkulon-lauf --aufgabe as a process: each reason a test fails for, the
// class table's bytes, the exit status, and the shipped exercises with their
// sample solutions.
#include "laeufer.h"
#include "systempfad.h"
#include "testdateien.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Adds two inputs: with 3 and 4, cells 10 and 11 take the values, cell 12 and the accumulator end
// at 7, and OUT prints 7. The run takes seven steps with END as the seventh; the rows that set
// "Schritte" depend on that count.
const QStringList summe = {"00 INM 10", "01 INM 11", "02 LDA 10", "03 ADD 11", "04 STA 12",
                           "05 OUT 12", "06 END",    "10 DEF 0",  "11 DEF 0",  "12 DEF 0"};
const QStringList teilen = {"00 INM 10", "01 INM 11", "02 LDA 10", "03 DIV 11", "04 STA 12",
                            "05 OUT 12", "06 END",    "10 DEF 0",  "11 DEF 0",  "12 DEF 0"};

} // namespace

// Qt Test pairs each slot with the _data slot of the same name and calls it once per row, all on
// one object. The slots start the program through starte and judge it by its standard output,
// error output and exit status: 0 for passed, 5 for a failed test, 2 for a call or file that stops
// the work.
class tst_lauf_aufgabe : public QObject {
    Q_OBJECT
  private slots:
    void gruende_data();
    void gruende();
    void mehrere_abgaben();
    void status_aller_abgaben_data();
    void status_aller_abgaben();
    void tabelle_bytes();
    void tabelle_formelzeichen_data();
    void tabelle_formelzeichen();
    void tabelle_nicht_schreibbar();
    void aufgabe_fehlerhaft_data();
    void aufgabe_fehlerhaft();
    void falscher_aufruf_data();
    void falscher_aufruf();
    void beispiele_bestehen_data();
    void beispiele_bestehen();
    void hilfe_nennt_aufgabe();

  private:
    QString datei(const QString& name, const QByteArray& bytes);
    QString programm(const QString& name, const QStringList& zeilen);
    // Shared by all slots and removed with the object, so files of earlier tests are still there
    // later. No test may create fehlt.txt here: three of them need it to be absent.
    QTemporaryDir ordner;
};

QString tst_lauf_aufgabe::datei(const QString& name, const QByteArray& bytes) {
    return testdatei(ordner, name, bytes);
}

QString tst_lauf_aufgabe::programm(const QString& name, const QStringList& zeilen) {
    // The last line gets its line end too: "00 END" and "10 DEF 1" become "00 END\r\n10 DEF
    // 1\r\n".
    return datei(name, (zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

// One test after "Titel: T", one program; the whole standard output.
void tst_lauf_aufgabe::gruende_data() {
    // Holds just the lines below "Test: eins"; gruende() puts the title and the test's name in
    // front.
    QTest::addColumn<QByteArray>("test");
    QTest::addColumn<QStringList>("zeilen");
    // Empty means the test passes; otherwise the exact reason, without the "Test 1 „eins“: "
    // before it.
    QTest::addColumn<QString>("grund");
    QTest::addColumn<int>("status");
    QTest::newRow("bestanden") << QByteArray("Eingabe: 3 4\nAusgabe: 7\nAkku: 7\nZelle 12: 7\n")
                               << summe << "" << 0;
    // $FF is 255, and 255 - 5 = 250: hexadecimal and negative inputs may be mixed.
    QTest::newRow("eingabe hexadezimal")
        << QByteArray("Eingabe: $FF -5\nAusgabe: 250\n") << summe << "" << 0;
    QTest::newRow("ausgabe anders") << QByteArray("Eingabe: 3 4\nAusgabe: 8\n") << summe
                                    << "Ausgabe 1: erwartet 8, erhalten 7" << 5;
    QTest::newRow("zu wenige ausgaben") << QByteArray("Eingabe: 3 4\nAusgabe: 7 0\n") << summe
                                        << "Zu wenige Ausgaben: 1 Ausgabe statt 2, es fehlt 0" << 5;
    // Two values are missing, 5 and 9; the reason names the first of them.
    QTest::newRow("zu wenige ausgaben, die erste fehlende")
        << QByteArray("Eingabe: 3 4\nAusgabe: 7 5 9\n") << summe
        << "Zu wenige Ausgaben: 1 Ausgabe statt 3, es fehlt 5" << 5;
    // The program prints 3, 3 and 9 where one value is expected. The reason gives the full count
    // but only the first surplus value, the second 3.
    QTest::newRow("zu viele ausgaben")
        << QByteArray("Eingabe: 3\nAusgabe: 3\n")
        << QStringList{"00 INM 10", "01 OUT 10", "02 OUT 10", "03 OUT 11",
                       "04 END",    "10 DEF 0",  "11 DEF 9"}
        << "Zu viele Ausgaben: 3 Ausgaben statt 1, zusätzlich 3" << 5;
    // "Ausgabe:" with nothing after it demands that nothing is printed, so the 7 is one too many.
    // Without that line, as in the next row, the outputs are not checked and the same 7 does no
    // harm.
    QTest::newRow("keine ausgabe erwartet")
        << QByteArray("Eingabe: 3 4\nAusgabe:\n") << summe
        << "Zu viele Ausgaben: 1 Ausgabe statt 0, zusätzlich 7" << 5;
    QTest::newRow("ausgaben ungeprueft")
        << QByteArray("Eingabe: 3 4\nAkku: 7\n") << summe << "" << 0;
    QTest::newRow("eingabe zu ende")
        << QByteArray("Eingabe: 3\nAusgabe: 3\n") << summe
        << "Eingabe zu Ende: INM in Zeile 1 findet keinen Wert mehr" << 5;
    QTest::newRow("kein end in der grenze")
        << QByteArray("Schritte: 5\nEingabe: 3 4\n") << summe << "Kein END nach 5 Schritten" << 5;
    // The limit is inclusive and END counts as a step: summe needs exactly seven.
    QTest::newRow("end im letzten erlaubten schritt")
        << QByteArray("Schritte: 7\nEingabe: 3 4\nAusgabe: 7\n") << summe << "" << 0;
    // The first output matches the expected 1, yet the step limit is reported and not the surplus
    // outputs.
    QTest::newRow("schleife ohne ende")
        << QByteArray("Schritte: 100\nAusgabe: 1\n")
        << QStringList{"00 OUT 10", "01 JMP 00", "10 DEF 1"} << "Kein END nach 100 Schritten" << 5;
    QTest::newRow("division durch null")
        << QByteArray("Eingabe: 3 0\n") << teilen << "Division durch Null in Zeile 3" << 5;
    // The quotient would be 2147483648, one more than a 32-bit integer holds.
    QTest::newRow("integerueberlauf")
        << QByteArray("Eingabe: -2147483648 -1\n") << teilen << "Integerüberlauf in Zeile 3" << 5;
    QTest::newRow("ueber das ende hinaus")
        << QByteArray("Ausgabe:\n") << QStringList{"00 INC", "01 INC"}
        << "Zeile 1: Nach dieser Zeile folgt keine mehr und kein END hat den Lauf beendet: der "
           "nächste Schritt endet mit „Listenindex außerhalb des gültigen Bereichs (2)“."
        << 5;
    QTest::newRow("keine gueltige speicherstelle")
        << QByteArray("Ausgabe: 5\n") << QStringList{"00 OUT 10", "01 LDA 5 ", "02 END", "10 DEF 5"}
        << "Zeile 1: Keine Zahl in Spalte 8-9: nach der einstelligen Zahl folgt in Spalte 9 ein "
           "Leerzeichen; eine einstellige Zahl steht als „05“ oder „ 5“ in Spalte 8-9. Die "
           "Maschine meldet „Keine gültige Speicherstelle in Zeile 1“ und bleibt auf dieser "
           "Zeile stehen."
        << 5;
    QTest::newRow("akkumulator") << QByteArray("Eingabe: 3 4\nAusgabe: 7\nAkku: 8\n") << summe
                                 << "Akkumulator: erwartet 8, erhalten 7" << 5;
    // Cell 12 is right and passes silently; cell 11 still holds the second input, 4.
    QTest::newRow("zelle") << QByteArray("Eingabe: 3 4\nZelle 12: 7\nZelle 11: 5\n") << summe
                           << "Zelle 11: erwartet 5, erhalten 4" << 5;
    // summe has no DEF for cell 13, and such a cell reads as -1, not 0.
    QTest::newRow("zelle ohne def liest -1") << QByteArray("Eingabe: 3 4\nZelle 13: 0\n") << summe
                                             << "Zelle 13: erwartet 0, erhalten -1" << 5;
    // With two DEF lines for cell 10 the first one counts: 1 passes, where 2 would not.
    QTest::newRow("erste zelle dieser nummer")
        << QByteArray("Zelle 10: 1\n") << QStringList{"00 END", "10 DEF 1", "10 DEF 2"} << "" << 0;
    // All three expectations are wrong, and just the output is reported: a test gives one reason,
    // and outputs come before accumulator and cells.
    QTest::newRow("ausgabe vor akku und zelle")
        << QByteArray("Eingabe: 3 4\nAusgabe: 6\nAkku: 6\nZelle 12: 6\n") << summe
        << "Ausgabe 1: erwartet 6, erhalten 7" << 5;
}

void tst_lauf_aufgabe::gruende() {
    QFETCH(QByteArray, test);
    QFETCH(QStringList, zeilen);
    QFETCH(QString, grund);
    QFETCH(int, status);
    const QString aufgabe = datei(QStringLiteral("a.aufgabe"), "Titel: T\nTest: eins\n" + test);
    const QString abgabe = programm(QStringLiteral("abgabe.txt"), zeilen);
    const tergebnis e = starte({QStringLiteral("--aufgabe"), aufgabe, abgabe});
    // A failed test is a result and not an error, so the error output stays empty even with status
    // 5.
    QCOMPARE(e.fehler, QString());
    const QString bestanden = grund.isEmpty() ? QStringLiteral("1/1") : QStringLiteral("0/1");
    QString erwartet = systemform(abgabe) + QStringLiteral(": ") + bestanden +
                       QStringLiteral(" Tests bestanden\n");
    if (!grund.isEmpty())
        erwartet += QStringLiteral("  Test 1 „eins“: ") + grund + u'\n';
    // Compares the whole output, which also shows that a single submission gets no closing line
    // "... Dateien bewertet.".
    QCOMPARE(e.aus, erwartet);
    QCOMPARE(e.status, status);
}

void tst_lauf_aufgabe::mehrere_abgaben() {
    // The second test expects 6 for 5 + 0, so even summe fails it and reaches 1/2.
    const QString aufgabe =
        datei(QStringLiteral("b.aufgabe"), "Titel: T\nTest: drei und vier\nEingabe: 3 4\n"
                                           "Ausgabe: 7\nTest: null\nEingabe: 5 0\nAusgabe: 6\n");
    const QString gut = programm(QStringLiteral("gut.txt"), summe);
    const QString schlecht = programm(QStringLiteral("schlecht.txt"), teilen);
    const QString fehlt = ordner.filePath(QStringLiteral("fehlt.txt"));
    // The unreadable file stands in the middle to show that the submissions after it are still
    // graded.
    const tergebnis e = starte({QStringLiteral("--aufgabe"), aufgabe, schlecht, fehlt, gut});
    QCOMPARE(e.fehler, QString());
    const QStringList zeilen = e.aus.split(u'\n');
    // Seven lines of output, and the empty string that split() leaves after the last line end.
    QCOMPARE(zeilen.size(), 8);
    QCOMPARE(zeilen[0], systemform(schlecht) + QStringLiteral(": 0/2 Tests bestanden"));
    QCOMPARE(zeilen[1],
             QStringLiteral("  Test 1 „drei und vier“: Ausgabe 1: erwartet 7, erhalten 0"));
    QCOMPARE(zeilen[2], QStringLiteral("  Test 2 „null“: Division durch Null in Zeile 3"));
    // Compares the beginning only; whatever follows this sentence on the line is left open.
    QVERIFY2(zeilen[3].startsWith(systemform(fehlt) + QStringLiteral(": nicht lesbar: Datei ") +
                                  systemform(fehlt) +
                                  QStringLiteral(" kann nicht geöffnet werden.")),
             qPrintable(zeilen[3]));
    QCOMPARE(zeilen[4], systemform(gut) + QStringLiteral(": 1/2 Tests bestanden"));
    QCOMPARE(zeilen[5], QStringLiteral("  Test 2 „null“: Ausgabe 1: erwartet 6, erhalten 5"));
    // The file that cannot be read is not counted as graded.
    QCOMPARE(zeilen[6], QStringLiteral("2 von 3 Dateien bewertet."));
    QCOMPARE(zeilen[7], QString());
    QCOMPARE(e.status, 5);

    // Despite the variable's name the status is 5, since gut.txt fails the second test each time.
    const tergebnis alle_gut = starte({QStringLiteral("--aufgabe"), aufgabe, gut, gut});
    QCOMPARE(alle_gut.status, 5);
    const QString nur_erster =
        datei(QStringLiteral("c.aufgabe"), "Titel: T\nTest: a\nEingabe: 3 4\nAusgabe: 7\n");
    // The same file named twice is graded and counted twice.
    const tergebnis bestanden = starte({QStringLiteral("--aufgabe"), nur_erster, gut, gut});
    QCOMPARE(bestanden.aus,
             systemform(gut) + QStringLiteral(": 1/1 Tests bestanden\n") + systemform(gut) +
                 QStringLiteral(": 1/1 Tests bestanden\n2 von 2 Dateien bewertet.\n"));
    QCOMPARE(bestanden.status, 0);
}

// The status tells whether every submission passed, whatever their order;
// a file that cannot be read counts as failed.
void tst_lauf_aufgabe::status_aller_abgaben_data() {
    // Names without ".txt"; the test appends it. "fehlt" is the one for which no file is written.
    QTest::addColumn<QStringList>("abgaben");
    QTest::addColumn<int>("status");
    QTest::newRow("alle bestanden") << QStringList{"gut", "gut"} << 0;
    QTest::newRow("durchgefallen vor bestanden") << QStringList{"schlecht", "gut"} << 5;
    QTest::newRow("bestanden vor durchgefallen") << QStringList{"gut", "schlecht"} << 5;
    QTest::newRow("nicht lesbar vor bestanden") << QStringList{"fehlt", "gut"} << 5;
    QTest::newRow("nicht lesbar allein") << QStringList{"fehlt"} << 5;
}

void tst_lauf_aufgabe::status_aller_abgaben() {
    QFETCH(QStringList, abgaben);
    QFETCH(int, status);
    const QString aufgabe =
        datei(QStringLiteral("e.aufgabe"), "Titel: T\nTest: a\nEingabe: 3 4\nAusgabe: 7\n");
    programm(QStringLiteral("gut.txt"), summe);
    programm(QStringLiteral("schlecht.txt"), teilen);
    QStringList argumente = {QStringLiteral("--aufgabe"), aufgabe};
    for (const QString& a : abgaben)
        argumente.append(ordner.filePath(a + QStringLiteral(".txt")));
    const tergebnis e = starte(argumente);
    QCOMPARE(e.fehler, QString());
    // Ties the number of passed lines to the number of "gut" entries, so a submission after a
    // failed or unreadable one cannot be dropped unnoticed.
    QCOMPARE(e.aus.count(QStringLiteral(": 1/1 Tests bestanden\n")),
             abgaben.count(QStringLiteral("gut")));
    QCOMPARE(e.status, status);
}

// Relative names, as a teacher types them in the folder: a pupil's file
// name that a spreadsheet would take for a formula stays text.
void tst_lauf_aufgabe::tabelle_bytes() {
    // Each name tests one rule of the table: a semicolon forces quotes, quotes inside are doubled,
    // and the umlaut must arrive as UTF-8. In the last test the sum wraps around, 2147483647 + 1 =
    // -2147483648, so anna.txt passes it.
    datei(QStringLiteral("t.aufgabe"),
          "Titel: T\nTest: Summe; klein\nEingabe: 3 4\nAusgabe: 7\n"
          "Test: \"null\"\nEingabe: 5 0\nAusgabe: 6\n"
          "Test: Überlauf\nEingabe: 2147483647 1\nAusgabe: -2147483648\n");
    programm(QStringLiteral("anna.txt"), summe);
    programm(QStringLiteral("=HYPERLINK(1).txt"), teilen);
    // The temporary folder is the working directory, so the names reach the table's first column
    // without a path.
    const tergebnis e = starte({"--aufgabe", "t.aufgabe", "--csv", "klasse.csv", "anna.txt",
                                "=HYPERLINK(1).txt", "fehlt.txt"},
                               ordner.path());
    QCOMPARE(e.status, 5);
    QFile csv(ordner.filePath(QStringLiteral("klasse.csv")));
    // Opened without QIODevice::Text, so that the "\r\n" line ends are compared as they stand.
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // Thirteen fields per row: file, passed, total, three results, "Ohne Ergebnis", three reasons,
    // three step counts. The division by zero shows 3 steps, as the failing DIV is not counted;
    // fehlt.txt leaves its last six fields empty. The literals must stay split after \xBF and
    // \x9C: the "D" of "Datei" and the "b" of "berlauf" are hexadecimal digits and would be read
    // into the escape.
    QCOMPARE(csv.readAll(),
             QByteArray("\xEF\xBB\xBF"
                        "Datei;Bestanden;Tests;\"Summe; klein\";\"\"\"null\"\"\";"
                        "\xC3\x9C"
                        "berlauf;Ohne Ergebnis;\"Grund: Summe; klein\";"
                        "\"Grund: \"\"null\"\"\";Grund: \xC3\x9C"
                        "berlauf;\"Schritte: Summe; klein\";"
                        "\"Schritte: \"\"null\"\"\";Schritte: \xC3\x9C"
                        "berlauf\r\n"
                        "anna.txt;2;3;ja;nein;ja;;;\"Ausgabe 1: erwartet 6, erhalten "
                        "5\";;7;7;7\r\n"
                        "'=HYPERLINK(1).txt;0;3;nein;nein;nein;;\"Ausgabe 1: "
                        "erwartet 7, erhalten 0\";Division durch Null in Zeile 3;"
                        "\"Ausgabe 1: erwartet -2147483648, erhalten 2147483647\";7;3;7\r\n"
                        "fehlt.txt;0;3;nein;nein;nein;fehlt;;;;;;\r\n"));
}

// Every sign with which a spreadsheet begins a formula, as the first sign of
// a test's name in the table's head; elsewhere in a name it stays.
void tst_lauf_aufgabe::tabelle_formelzeichen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("feld");
    // The apostrophe in front makes the spreadsheet treat the field as text.
    QTest::newRow("gleich") << "=1+1"
                            << "'=1+1";
    QTest::newRow("plus") << "+1"
                          << "'+1";
    QTest::newRow("minus") << "-1"
                           << "'-1";
    QTest::newRow("at") << "@SUMME(A1)"
                        << "'@SUMME(A1)";
    QTest::newRow("minus in der mitte") << "1-1"
                                        << "1-1";
}

void tst_lauf_aufgabe::tabelle_formelzeichen() {
    QFETCH(QString, name);
    QFETCH(QString, feld);
    // The test has inputs but no expectations, so summe passes by reaching END and the row's
    // status is 0.
    const QString aufgabe = datei(QStringLiteral("formel.aufgabe"),
                                  "Titel: T\nTest: " + name.toUtf8() + "\nEingabe: 3 4\n");
    const QString abgabe = programm(QStringLiteral("gut.txt"), summe);
    const QString csv = ordner.filePath(QStringLiteral("formel.csv"));
    const tergebnis e = starte({"--aufgabe", aufgabe, "--csv", csv, abgabe});
    QCOMPARE(e.status, 0);
    // This local hides the member function datei(), which cannot be called by its plain name from
    // here on.
    QFile datei(csv);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    const QStringList zeilen = QString::fromUtf8(datei.readAll()).split(QStringLiteral("\r\n"));
    QVERIFY(zeilen.size() >= 2);
    // Splitting at each semicolon is enough because no name in these rows contains one.
    const QStringList kopf = zeilen[0].split(u';');
    QVERIFY2(kopf.size() >= 4, qPrintable(zeilen[0]));
    // Field 3 is the first test's name, after "Datei", "Bestanden" and "Tests"; in the next row
    // the same index holds its result.
    QCOMPARE(kopf[3], feld);
    QCOMPARE(zeilen[1].split(u';').value(3), QStringLiteral("ja"));
}

void tst_lauf_aufgabe::tabelle_nicht_schreibbar() {
    const QString aufgabe = datei(QStringLiteral("d.aufgabe"), "Titel: T\nTest: a\n");
    const QString gut = programm(QStringLiteral("gut.txt"), summe);
    // The folders in this path are never created, so the table cannot be either.
    const QString csv = ordner.filePath(QStringLiteral("gibt/es/nicht/klasse.csv"));
    const tergebnis e = starte({"--aufgabe", aufgabe, "--csv", csv, gut});
    QVERIFY2(e.fehler.startsWith(QStringLiteral("kalkulon-lauf: Datei ") + systemform(csv) +
                                 QStringLiteral(" kann nicht erstellt werden.")),
             qPrintable(e.fehler));
    // A table that cannot be written gives 2, which keeps it apart from the 5 of a failed test.
    QCOMPARE(e.status, 2);
}

void tst_lauf_aufgabe::aufgabe_fehlerhaft_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("meldung");
    // The unknown key stands in the third line of the file, hence ":3:".
    QTest::newRow("unbekannter schluessel")
        << QByteArray("Titel: T\nTest: a\nErgebnis: 7\n") << ":3: Unbekannter Schlüssel „Ergebnis“";
    QTest::newRow("kein test") << QByteArray("Titel: T\n") << ":1: Die Aufgabe hat keinen „Test:“";
}

// Nothing runs: no line for the submission.
void tst_lauf_aufgabe::aufgabe_fehlerhaft() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, meldung);
    const QString aufgabe = datei(QStringLiteral("f.aufgabe"), bytes);
    const tergebnis e = starte({"--aufgabe", aufgabe, programm(QStringLiteral("gut.txt"), summe)});
    // The message starts with the exercise's path and line number, without the "kalkulon-lauf: "
    // that other errors carry.
    QCOMPARE(e.fehler, systemform(aufgabe) + meldung + u'\n');
    QCOMPARE(e.aus, QString());
    QCOMPARE(e.status, 2);
}

void tst_lauf_aufgabe::falscher_aufruf_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("meldung");
    // Gives just the start of the message, which is why the test compares with startsWith().
    QTest::newRow("aufgabe fehlt")
        << QStringList{"--aufgabe", "GIBTS_NICHT.aufgabe", "x.txt"} << "kalkulon-lauf: Datei ";
    QTest::newRow("csv ohne aufgabe") << QStringList{"--csv", "k.csv", "x.txt"}
                                      << "kalkulon-lauf: --csv nur zusammen mit --aufgabe\n";
    // Neither a.aufgabe nor x.txt is written for these rows, so the wrong combination must be
    // reported before any file is opened.
    QTest::newRow("mit eingabe") << QStringList{"--aufgabe", "a.aufgabe", "--eingabe", "3", "x.txt"}
                                 << "kalkulon-lauf: --eingabe nicht zusammen mit --aufgabe\n";
    QTest::newRow("mit pruefen") << QStringList{"--pruefen", "--aufgabe", "a.aufgabe", "x.txt"}
                                 << "kalkulon-lauf: --pruefen nicht zusammen mit --aufgabe\n";
    QTest::newRow("ohne abgabe") << QStringList{"--aufgabe", "a.aufgabe"}
                                 << "kalkulon-lauf: Keine Programmdatei angegeben\n";
    // "--aufgabe=" hands over an empty value, which is different from leaving the option out.
    QTest::newRow("leere aufgabe") << QStringList{"--aufgabe=", "x.txt"}
                                   << "kalkulon-lauf: --aufgabe braucht eine Aufgabendatei\n";
    QTest::newRow("schueler ohne aufgabe")
        << QStringList{"--schueler", "x.txt"}
        << "kalkulon-lauf: --schueler nur zusammen mit --aufgabe\n";
    QTest::newRow("schueler mit tabelle")
        << QStringList{"--schueler", "--aufgabe", "a.aufgabe", "--csv", "k.csv", "x.txt"}
        << "kalkulon-lauf: --csv nicht zusammen mit --schueler\n";
    QTest::newRow("mit-akku ohne fuellen")
        << QStringList{"--mit-akku", "--aufgabe", "a.aufgabe", "x.txt"}
        << "kalkulon-lauf: --mit-akku nur zusammen mit --aufgabe-fuellen\n";
    QTest::newRow("fuellen fuer schueler")
        << QStringList{"--aufgabe-fuellen", "a.aufgabe", "--schueler", "x.txt"}
        << "kalkulon-lauf: --schueler nicht zusammen mit --aufgabe-fuellen\n";
    QTest::newRow("kopie mit abgabe")
        << QStringList{"--aufgabe-fuer-schueler", "a.aufgabe", "x.txt"}
        << "kalkulon-lauf: --aufgabe-fuer-schueler braucht genau "
           "eine Aufgabendatei\n";
    QTest::newRow("kopie mit aufgabe")
        << QStringList{"--aufgabe-fuer-schueler", "a.aufgabe", "--aufgabe", "a.aufgabe"}
        << "kalkulon-lauf: --aufgabe nicht zusammen mit --aufgabe-fuer-schueler\n";
}

void tst_lauf_aufgabe::falscher_aufruf() {
    QFETCH(QStringList, argumente);
    QFETCH(QString, meldung);
    const tergebnis e = starte(argumente, ordner.path());
    QVERIFY2(e.fehler.startsWith(meldung), qPrintable(e.fehler));
    // Nothing may reach the standard output when the call itself is refused.
    QCOMPARE(e.aus, QString());
    QCOMPARE(e.status, 2);
}

void tst_lauf_aufgabe::beispiele_bestehen_data() {
    QTest::addColumn<QString>("aufgabe");
    // KALKULON_BEISPIELE must be defined by the build as a string literal, or QStringLiteral does
    // not accept it.
    const QDir beispiele(QStringLiteral(KALKULON_BEISPIELE));
    const QStringList aufgaben = beispiele.entryList({QStringLiteral("*.aufgabe")}, QDir::Files);
    // Keeps a wrong or empty folder from going unnoticed. A new exercise changes this number and
    // the 4 in beispiele_bestehen().
    QCOMPARE(aufgaben.size(), 5);
    for (const QString& a : aufgaben)
        QTest::newRow(qPrintable(a)) << beispiele.filePath(a);
}

// Each shipped exercise has its sample solution beside it, and no sample
// solution passes another exercise.
void tst_lauf_aufgabe::beispiele_bestehen() {
    QFETCH(QString, aufgabe);
    // ".aufgabe" has 8 characters: "x.aufgabe" becomes "x" and then "x_loesung.txt".
    const QString loesung = aufgabe.chopped(8) + QStringLiteral("_loesung.txt");
    const tergebnis e = starte({"--aufgabe", aufgabe, loesung});
    QCOMPARE(e.fehler, QString());
    QVERIFY2(e.aus.endsWith(QStringLiteral(" Tests bestanden\n")), qPrintable(e.aus));
    // Counted from the end, so blanks in the path do no harm: in "x.txt: 4/4 Tests bestanden" the
    // third part from the end is "4/4". Both sides of the slash must then be equal.
    const QString anzahl = e.aus.section(u' ', -3, -3);
    QCOMPARE(anzahl.section(u'/', 0, 0), anzahl.section(u'/', 1, 1));
    QCOMPARE(e.status, 0);

    const QDir beispiele(QStringLiteral(KALKULON_BEISPIELE));
    QStringList andere;
    for (const QString& l : beispiele.entryList({QStringLiteral("*_loesung.txt")}, QDir::Files)) {
        // Both paths come from filePath() on the same folder, so comparing them as text is enough
        // to leave out the exercise's own solution.
        if (beispiele.filePath(l) != loesung)
            andere.append(beispiele.filePath(l));
    }
    QCOMPARE(andere.size(), 4);
    const tergebnis fremd = starte(QStringList{"--aufgabe", aufgabe} + andere);
    QCOMPARE(fremd.status, 5);
}

void tst_lauf_aufgabe::hilfe_nennt_aufgabe() {
    const tergebnis e = starte({QStringLiteral("--help")});
    QCOMPARE(e.status, 0);
    // A missing fragment is itself the failure message, so the log shows which one the help lacks.
    for (const char* teil : {"--aufgabe <AUFGABE>", "--csv <DATEI>", "5 ein Test nicht bestanden"})
        QVERIFY2(e.aus.contains(QLatin1StringView(teil)), teil);
}

// Runs without a GUI application, so the test needs no display. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_lauf_aufgabe)
#include "tst_lauf_aufgabe.moc"
