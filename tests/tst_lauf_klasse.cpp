// A class graded in one command: folders and patterns as the submissions,
// on every system (the Windows build runs this under Wine, where no shell
// expands anything), the reasons that name the program check's finding,
// and the class table's columns for who handed in nothing.
#include "laeufer.h"
#include "systempfad.h"
#include "testdateien.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Echoes its input: INM reads into address 10 and OUT prints it from there. A run takes 3 steps,
// the number the step goals and tables below are built on.
const QByteArray richtig = "00 INM 10\r\n01 OUT 10\r\n02 END\r\n10 DEF 0\r\n";
// Adds one before printing, so 1 comes out as 2 and 100000 as 100001, after 6 steps. It runs to
// its END, which makes it fail on the result and not on a machine error.
const QByteArray falsch =
    "00 INM 10\r\n01 LDA 10\r\n02 INC\r\n03 STA 10\r\n04 OUT 10\r\n05 END\r\n10 DEF 0\r\n";
// The smallest exercise, one test with input 1 and output 1: richtig passes it and falsch prints
// 2.
const QByteArray aufgabe = "Titel: Echo\nTest: eins\nEingabe: 1\nAusgabe: 1\n";

} // namespace

// Each slot writes its programs and exercises into one temporary folder, runs the command there
// through starte, and compares standard output, standard error and exit status word for word. Qt
// Test calls initTestCase first and each _data slot right before its test. The folder lives as
// long as the object, so files from earlier slots are still there in later ones: a new slot needs
// file names that do not upset the others, and must add nothing to the class folder that abgaben
// lists.
class tst_lauf_klasse : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void abgaben_data();
    void abgaben();
    void gruende_mit_befund_data();
    void gruende_mit_befund();
    void verdeckt_und_schrittziel();
    void ordner_ganz_bewertet();
    void schueler_sieht_nur_urteile();
    void schuelerkopie_data();
    void schuelerkopie();
    void tabelle_in_libreoffice();

  private:
    // Deleted with all its content when the test object goes.
    QTemporaryDir ordner;
    // Relative to ordner, because the command is started in that folder and prints names as they
    // were typed. The rows of abgaben_data are built from it, so it has to be set in initTestCase.
    QString klasse;
};

// A folder with a blank and umlauts, files in an order the file system need
// not keep, a subfolder that is not graded, and files that are no .txt.
void tst_lauf_klasse::initTestCase() {
    klasse = QStringLiteral("Abgaben Klasse 7ä");
    // mkpath makes the missing parents too, so this one call creates the class folder and the
    // subfolder. If it fails, initTestCase fails and Qt Test runs none of the tests.
    QVERIFY(QDir(ordner.path()).mkpath(klasse + QStringLiteral("/alt")));
    testdatei(ordner, QStringLiteral("echo.aufgabe"), aufgabe);
    // Written in another order than the expected one, and with mixed case: comparing plain
    // character codes would put Björn and Zoë before anna, while the rows below want anna, Björn,
    // notiz, Zoë.
    const std::pair<const char*, QByteArray> dateien[] = {{"Zoë.txt", richtig},
                                                          {"anna.txt", falsch},
                                                          {"Björn.TXT", richtig},
                                                          {"notiz.md", falsch},
                                                          {"alt/alt.txt", falsch}};
    for (const auto& [name, bytes] : dateien)
        testdatei(ordner, klasse + u'/' + QString::fromUtf8(name), bytes);
}

// The status column is 5 as soon as one program fails its test or one argument finds nothing, and
// 0 when all pass. The 2 in the last row is only a mark, which abgaben turns into 5.
void tst_lauf_klasse::abgaben_data() {
    QTest::addColumn<QStringList>("argumente");
    // The files graded, in this order, by name in the folder.
    QTest::addColumn<QStringList>("dateien");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<int>("status");
    const QString k = klasse;
    // A folder is every file in it, .txt or not.
    QTest::newRow("ordner") << QStringList{k}
                            << QStringList{"anna.txt", "Björn.TXT", "notiz.md", "Zoë.txt"} << ""
                            << 5;
    // The slash at the end must change nothing: same files, and no second slash in the printed
    // names.
    QTest::newRow("ordner mit strich")
        << QStringList{k + "/"} << QStringList{"anna.txt", "Björn.TXT", "notiz.md", "Zoë.txt"} << ""
        << 5;
    // Matching ignores case, so *.txt also takes Björn.TXT; notiz.md falls out.
    QTest::newRow("muster") << QStringList{k + "/*.txt"}
                            << QStringList{"anna.txt", "Björn.TXT", "Zoë.txt"} << "" << 5;
    // The question mark stands for one character, not one byte: ë is two bytes in UTF-8 and must
    // still match. Only a right program is found, hence status 0.
    QTest::newRow("fragezeichen") << QStringList{k + "/Zo?.txt"} << QStringList{"Zoë.txt"} << ""
                                  << 0;
    QTest::newRow("muster mit b") << QStringList{k + "/b*"} << QStringList{"Björn.TXT"} << "" << 0;
    // With no file left the command still prints its count, 0 von 0, and reports the pattern on
    // standard error.
    QTest::newRow("muster ohne treffer")
        << QStringList{k + "/*.doc"} << QStringList{}
        << systemform(k + "/*.doc") + ": keine Datei passt auf dieses Muster" << 5;
    // One pattern that finds nothing does not stop the other: Zoë.txt is graded and passes, yet
    // the status is 5 because of the second argument.
    QTest::newRow("treffer und keiner") << QStringList{k + "/Z*", "*.doc"} << QStringList{"Zoë.txt"}
                                        << "*.doc: keine Datei passt auf dieses Muster" << 5;
    // The folder does not exist yet and the message column is left empty; abgaben supplies both
    // for this row.
    QTest::newRow("leerer ordner") << QStringList{k + "/alt/leer"} << QStringList{} << "" << 2;
}

// Every file named once, in order, with the folder as typed in front.
void tst_lauf_klasse::abgaben() {
    QFETCH(QStringList, argumente);
    QFETCH(QStringList, dateien);
    QFETCH(QString, meldung);
    QFETCH(int, status);
    // currentDataTag gives a plain char pointer; the view on the right makes this compare the
    // text, where two pointers would compare addresses.
    if (QTest::currentDataTag() == QByteArrayView("leerer ordner")) {
        QVERIFY(QDir(ordner.path()).mkpath(klasse + "/alt/leer"));
        meldung = systemform(klasse + "/alt/leer") + ": keine Datei in diesem Ordner";
    }
    // The arguments are passed unexpanded, as no shell stands between, so the program itself has
    // to resolve folders and patterns.
    const tergebnis e = starte(QStringList{"--aufgabe", "echo.aufgabe"} + argumente, ordner.path());
    // Dropping empty parts removes the one after the final line break, so the last entry is the
    // count line. arg fills both %1 with the same number, so four files give "4 von 4 Dateien
    // bewertet." With no output at all, value(-1) is an empty string and the comparison fails
    // before removeLast is reached.
    QStringList zeilen = e.aus.split(u'\n', Qt::SkipEmptyParts);
    // The last line says how many of the files were graded: here all.
    QCOMPARE(zeilen.value(zeilen.size() - 1),
             QStringLiteral("%1 von %1 Dateien bewertet.").arg(dateien.size()));
    zeilen.removeLast();
    QStringList gesehen;
    for (const QString& zeile : zeilen) {
        // Lines with a blank in front are reasons belonging to the file above. From the others the
        // part before the first ": " is the name, so "x/anna.txt: 0/1 Tests bestanden" gives
        // "x/anna.txt". A folder name with ": " in it would break this.
        if (!zeile.startsWith(u' '))
            gesehen.append(zeile.section(QStringLiteral(": "), 0, 0));
    }
    QStringList erwartet;
    // A pattern is replaced by the folder it looks in, while a folder argument keeps its own text
    // and gets a slash if it has none. Only the first argument is looked at, so a row whose second
    // argument finds files in another place would need more here.
    const QString vorne =
        argumente.constFirst().contains(u'*') || argumente.constFirst().contains(u'?')
            ? systemform(klasse + u'/')
            : systemform(argumente.constFirst().endsWith(u'/') ? argumente.constFirst()
                                                               : argumente.constFirst() + u'/');
    for (const QString& d : dateien)
        erwartet.append(vorne + d);
    QCOMPARE(gesehen, erwartet);
    // The whole of standard error is compared, so a row without a message also proves that nothing
    // else was written there.
    QCOMPARE(e.fehler, meldung.isEmpty() ? QString() : "kalkulon-lauf: " + meldung + u'\n');
    // Grading never expects 2 here: the last row's 2 becomes 5, the status of the other rows where
    // an argument found nothing.
    QCOMPARE(e.status, status == 2 ? 5 : status);
    // --pruefen reads the same list; a name that found nothing counts as a
    // file it cannot read.
    const tergebnis p = starte(QStringList{"--pruefen"} + argumente, ordner.path());
    QCOMPARE(p.fehler, e.fehler);
    QCOMPARE(p.status, meldung.isEmpty() ? 0 : 2);
}

// Each program fails the test of echo.aufgabe. The columns hold how the printed reason has to
// begin and how it has to end; what lies between is left open.
void tst_lauf_klasse::gruende_mit_befund_data() {
    QTest::addColumn<QByteArray>("programm");
    QTest::addColumn<QString>("anfang");
    QTest::addColumn<QString>("ende");
    QTest::newRow("end fehlt") << QByteArray("00 INM 10\r\n01 OUT 10\r\n10 DEF 0\r\n")
                               << "Zeile 1: Nach dieser Zeile fehlt END"
                               << "„Listenindex außerhalb des gültigen Bereichs (3)“.";
    // Pupils comment their DEF lines; the machine then stops on one, but
    // the missing END is what sent it there.
    QTest::newRow("end fehlt, def mit kommentar")
        << QByteArray("00 INM 10\r\n01 OUT 10\r\n10 DEF 0 zahl\r\n")
        << "Zeile 1: Nach dieser Zeile fehlt END"
        << "Die Maschine meldet: Keine gültige Speicherstelle in Zeile 2";
    QTest::newRow("kleinbuchstaben")
        << QByteArray("00 inm 10\r\n01 out 10\r\n02 end\r\n10 def 0\r\n")
        << "Zeile 0: Kein Befehl dieses Programms steht in "
           "Großbuchstaben"
        << "Die Maschine meldet: Keine gültige Speicherstelle in Zeile 2";
    QTest::newRow("leere zeile") << QByteArray(
                                        "00 INM 10\r\n\r\n01 OUT 10\r\n02 END\r\n10 DEF 0\r\n")
                                 << "Zeile 1: Leere Zeile im Programm"
                                 << "auf dieser Zeile stehen. Leere Zeilen gehören hinter END.";
    // In "01 OUT 10" the number fills columns 8 and 9, counted from 1. Two more blanks push it to
    // columns 10 and 11, so 8 and 9 are blank.
    QTest::newRow("operand daneben")
        << QByteArray("00 INM 10\r\n01 OUT   10\r\n02 END\r\n10 DEF 0\r\n")
        << "Zeile 1: Keine Zahl in Spalte 8-9: in Spalte 8-9 steht nichts"
        << "und bleibt auf dieser Zeile stehen.";
    // Two lines give the addresses 0 and 1, and the jump target 5 comes back as the index in the
    // machine's message.
    QTest::newRow("sprung hinaus")
        << QByteArray("00 JMP 05\r\n01 END\r\n")
        << "Zeile 0: Sprungziel 5 liegt außerhalb des Programms (Adressen 0 bis 1)"
        << "„Listenindex außerhalb des gültigen Bereichs (5)“.";
    // A tab is text, and the program runs.
    QTest::newRow("tabulator") << QByteArray("00\tEND\r\n")
                               << "Zu wenige Ausgaben: 0 Ausgaben statt 1"
                               << "Zu wenige Ausgaben: 0 Ausgaben statt 1, es fehlt 1";
    // Without any line even index 0 is out of range.
    QTest::newRow("leere datei") << QByteArray() << "Das Programm ist leer"
                                 << "„Listenindex außerhalb des gültigen Bereichs (0)“.";
    // Address 11 holds 0, so DIV fails only while running. The check has nothing to say, and the
    // same text must both open and close the reason.
    QTest::newRow("ohne befund") << QByteArray("00 INM 10\r\n01 DIV 11\r\n02 END\r\n10 DEF 0\r\n"
                                               "11 DEF 0\r\n")
                                 << "Division durch Null in Zeile 1"
                                 << "Division durch Null in Zeile 1";
}

// The reason's first words are the check's finding, its last the machine's.
void tst_lauf_klasse::gruende_mit_befund() {
    QFETCH(QByteArray, programm);
    QFETCH(QString, anfang);
    QFETCH(QString, ende);
    testdatei(ordner, QStringLiteral("befund.txt"), programm);
    const tergebnis e =
        starte({"--aufgabe", "echo.aufgabe", "--csv", "befund.csv", "befund.txt"}, ordner.path());
    // Entry 0 is the file's verdict and entry 1 the reason for the only test; empty parts are kept
    // here.
    const QStringList zeilen = e.aus.split(u'\n');
    // Kept apart because the table has the reason without it: its length cuts it off before the
    // comparison with the CSV text.
    const QString vorne = QStringLiteral("  Test 1 „eins“: ");
    QVERIFY2(zeilen.value(1).startsWith(vorne + anfang), qPrintable(zeilen.value(1)));
    QVERIFY2(zeilen.value(1).endsWith(ende), qPrintable(zeilen.value(1)));
    // The other findings are not shown beside it.
    QVERIFY2(!zeilen.value(1).contains(QStringLiteral("berichtigt")) &&
                 !zeilen.value(1).contains(QStringLiteral("übrigen Befunde")),
             qPrintable(zeilen.value(1)));
    // The table's reason is the same text.
    QFile csv(ordner.filePath(QStringLiteral("befund.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QString tabelle = QString::fromUtf8(csv.readAll());
    // A reason may stand in the table as it is or as a quoted field, in which case it opens with a
    // quote and each quote inside is doubled. The closing quote is not part of what is searched
    // for.
    QVERIFY2(tabelle.contains(zeilen.value(1).mid(vorne.size())) ||
                 tabelle.contains(u'"' + zeilen.value(1).mid(vorne.size()).replace(u'"', "\"\"")),
             qPrintable(tabelle));
}

// The teacher's view shows a hidden test as any other; a step goal fails
// a right solution that needs more, and the table has every test's steps.
void tst_lauf_klasse::verdeckt_und_schrittziel() {
    // The goals are 3 and 4 steps on purpose: richtig needs exactly 3 and meets both, the detour
    // program below needs 4 and meets only the second.
    testdatei(ordner, QStringLiteral("ziel.aufgabe"),
              "Titel: Ziel\nTest: offen\nEingabe: 1\nAusgabe: 1\nHöchstens Schritte: 3\n"
              "Test (verdeckt): geheim\nEingabe: 5\nAusgabe: 5\nHöchstens Schritte: 4\n");
    testdatei(ordner, QStringLiteral("lang.txt"), falsch);
    testdatei(ordner, QStringLiteral("kurz.txt"), richtig);
    // The length 16 is needed because the data has zero bytes in it; without it the array would
    // end at the first one, after 8 bytes.
    testdatei(ordner, QStringLiteral("bild.txt"), QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    // fehlt.txt is not written by this test, so it stands for a name that cannot be read.
    const tergebnis e = starte({"--aufgabe", "ziel.aufgabe", "--csv", "ziel.csv", "kurz.txt",
                                "lang.txt", "bild.txt", "fehlt.txt"},
                               ordner.path());
    const QStringList zeilen = e.aus.split(u'\n');
    // lang.txt also breaks both step goals with its 6 steps, but the reason given is the wrong
    // output.
    QCOMPARE(zeilen.mid(0, 5),
             QStringList({"kurz.txt: 2/2 Tests bestanden", "lang.txt: 0/2 Tests bestanden",
                          "  Test 1 „offen“: Ausgabe 1: erwartet 1, erhalten 2",
                          "  Test 2 „geheim“: Ausgabe 1: erwartet 5, erhalten 6",
                          "bild.txt: keine Textdatei: Zeile 1 enthält Steuerzeichen"}));
    QCOMPARE(e.status, 5);
    QFile csv(ordner.filePath(QStringLiteral("ziel.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // Splitting at CRLF leaves an empty last entry, which proves that the last row is closed too.
    // The byte order mark is a literal of its own because a hex escape takes every hex digit that
    // follows: joined to "Datei", it would swallow the D and the a. A file without a result still
    // fills all ten columns, with nein for each test and no steps.
    QCOMPARE(QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n")),
             QStringList({"\xEF\xBB\xBF"
                          "Datei;Bestanden;Tests;offen;geheim;Ohne Ergebnis;Grund: "
                          "offen;Grund: geheim;Schritte: offen;Schritte: geheim",
                          "kurz.txt;2;2;ja;ja;;;;3;3",
                          "lang.txt;0;2;nein;nein;;\"Ausgabe 1: erwartet 1, erhalten 2\";"
                          "\"Ausgabe 1: erwartet 5, erhalten 6\";6;6",
                          "bild.txt;0;2;nein;nein;keine Textdatei;;;;",
                          "fehlt.txt;0;2;nein;nein;fehlt;;;;", ""}));
    // Right results, too many steps.
    testdatei(ordner, QStringLiteral("umweg.txt"),
              "00 INM 10\r\n01 JMP 02\r\n02 OUT 10\r\n03 END\r\n10 DEF 0\r\n");
    // INM, JMP, OUT and END make 4 steps. As the whole output is compared, this also fixes that a
    // single file named directly gets no count line, though a pattern that finds one file does.
    const tergebnis u = starte({"--aufgabe", "ziel.aufgabe", "umweg.txt"}, ordner.path());
    QCOMPARE(u.aus, QStringLiteral("umweg.txt: 1/2 Tests bestanden\n"
                                   "  Test 1 „offen“: Zu viele Schritte: 4 statt höchstens 3\n"));
}

// A pupil who typed "anna" in the save dialog handed in a file without an
// extension; the exercise and the table may lie in the class folder, the
// table there from the last run. Each file is graded or named with why not.
void tst_lauf_klasse::ordner_ganz_bewertet() {
    QVERIFY(QDir(ordner.path()).mkpath(QStringLiteral("7b")));
    testdatei(ordner, QStringLiteral("7b/echo.aufgabe"), aufgabe);
    // All but the last must show up in the output. The name with a dot in front is expected
    // neither in the lines nor in the count.
    const std::pair<const char*, QByteArray> dateien[] = {
        {"anna", richtig},
        {"ben.txt", falsch},
        {"CARLA.TXT", richtig},
        {"bild.png", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)},
        {".versteckt", falsch}};
    for (const auto& [name, bytes] : dateien)
        testdatei(ordner, QStringLiteral("7b/") + QString::fromUtf8(name), bytes);
    // Four files are counted: anna, ben.txt, bild.png and CARLA.TXT. The picture is named but not
    // graded, hence 3 of 4. The exercise and the table lie in the same folder and must not be
    // counted.
    const QStringList erwartet = {systemform("7b/anna") + ": 1/1 Tests bestanden",
                                  systemform("7b/ben.txt") + ": 0/1 Tests bestanden",
                                  "  Test 1 „eins“: Ausgabe 1: erwartet 1, erhalten 2",
                                  systemform("7b/bild.png") +
                                      ": keine Textdatei: Zeile 1 enthält Steuerzeichen",
                                  systemform("7b/CARLA.TXT") + ": 1/1 Tests bestanden",
                                  "3 von 4 Dateien bewertet.",
                                  ""};
    // The first run writes klasse.csv into the folder it grades, the second finds it there. Both
    // have to print the same, or the table would be taken for a pupil's file.
    for (int lauf = 0; lauf < 2; ++lauf) {
        const tergebnis e =
            starte({"--aufgabe", "7b/echo.aufgabe", "--csv", "7b/klasse.csv", "7b"}, ordner.path());
        QCOMPARE(e.aus.split(u'\n'), erwartet);
        QCOMPARE(e.fehler, QString());
        QCOMPARE(e.status, 5);
        QVERIFY(QFile::exists(ordner.filePath(QStringLiteral("7b/klasse.csv"))));
    }
}

// For a learning platform: a hidden test's name and verdict, not its data;
// a reason all shown tests share is said once. The teacher sees everything.
void tst_lauf_klasse::schueler_sieht_nur_urteile() {
    // The hidden test stands in the middle, so the output shows that the visible test after it
    // keeps its number 3.
    testdatei(ordner, QStringLiteral("drei.aufgabe"),
              "Titel: Drei\nTest: eins\nEingabe: 1\nAusgabe: 1\n"
              "Test (verdeckt): groß\nEingabe: 100000\nAusgabe: 100000\n"
              "Test: zwei\nEingabe: 2\nAusgabe: 2\n");
    testdatei(ordner, QStringLiteral("plus.txt"), falsch);
    testdatei(ordner, QStringLiteral("klein.txt"),
              "00 inm 10\r\n01 out 10\r\n02 end\r\n10 def 0\r\n");
    const tergebnis s =
        starte({"--schueler", "--aufgabe", "drei.aufgabe", "plus.txt", "klein.txt"}, ordner.path());
    const QStringList zeilen = s.aus.split(u'\n');
    // The hidden line carries only the verdict, while the visible ones show expected and received
    // values.
    QCOMPARE(zeilen.mid(0, 4), QStringList({"plus.txt: 0/3 Tests bestanden",
                                            "  Test 1 „eins“: Ausgabe 1: erwartet 1, erhalten 2",
                                            "  Test 2 „groß“ (verdeckt): nicht bestanden",
                                            "  Test 3 „zwei“: Ausgabe 1: erwartet 2, erhalten 3"}));
    QCOMPARE(zeilen.value(4), QStringLiteral("klein.txt: 0/3 Tests bestanden"));
    QVERIFY2(zeilen.value(5).startsWith(QStringLiteral("  Alle 2 sichtbaren Tests: Zeile 0: Kein "
                                                       "Befehl dieses Programms steht in "
                                                       "Großbuchstaben")),
             qPrintable(zeilen.value(5)));
    // Only the findings shown are spoken of.
    QVERIFY(!zeilen.value(5).contains(QStringLiteral("übrigen Befunde")));
    // The shared reason covers tests 1 and 3, so the hidden test 2 comes after it on a line of its
    // own.
    QCOMPARE(zeilen.mid(6), QStringList({"  Test 2 „groß“ (verdeckt): nicht bestanden",
                                         "2 von 2 Dateien bewertet.", ""}));
    // Neither the expected value nor the 100001 that falsch prints may appear, since either one
    // would give the hidden data away.
    QVERIFY(!s.aus.contains(QStringLiteral("100000")) && !s.aus.contains(QStringLiteral("100001")));
    QCOMPARE(s.status, 5);
    const tergebnis l =
        starte({"--aufgabe", "drei.aufgabe", "plus.txt", "klein.txt"}, ordner.path());
    const QStringList lehrer = l.aus.split(u'\n');
    QCOMPARE(lehrer.value(2),
             QStringLiteral("  Test 2 „groß“: Ausgabe 1: erwartet 100000, erhalten 100001"));
    QVERIFY2(lehrer.value(5).startsWith(QStringLiteral("  Alle 3 Tests: Zeile 0:")),
             qPrintable(lehrer.value(5)));
    // Four lines for plus.txt, two for klein.txt whose three tests share one reason, the count
    // line, and the empty part after the last line break.
    QCOMPARE(lehrer.size(), 8);
    // The table is the teacher's.
    const tergebnis t = starte(
        {"--schueler", "--aufgabe", "drei.aufgabe", "--csv", "x.csv", "plus.txt"}, ordner.path());
    // The two options together are refused with status 2, and the refusal has to come before any
    // table is written.
    QCOMPARE(t.status, 2);
    QVERIFY(!QFile::exists(ordner.filePath(QStringLiteral("x.csv"))));
}

// Pairs of an exercise and the exact bytes of its copy. An empty copy means that the command must
// refuse.
void tst_lauf_klasse::schuelerkopie_data() {
    QTest::addColumn<QByteArray>("aufgabe");
    QTest::addColumn<QByteArray>("kopie");
    // The note "# geheim" goes with the test below it, while "# offen" above a visible test stays.
    // The blank lines before the note and after the hidden test both stay, so two follow each
    // other before Test: c. The last test is cut although its final line has no line break.
    QTest::newRow("mitte und ende, crlf und marke")
        << QByteArray("\xEF\xBB\xBFTitel: T\r\n# offen\r\nTest: a\r\nEingabe: 1\r\n"
                      "Ausgabe: 1\r\n\r\n# geheim: große Zahl\r\nTest (verdeckt): b\r\n"
                      "  Eingabe: 99999\r\n  # knapp\r\n  Ausgabe: 99999\r\n\r\n"
                      "Test: c\r\nEingabe: 2\r\nAusgabe: 2\r\n"
                      "Test (verdeckt): d\r\nEingabe: 77777\r\nAusgabe: 77777")
        << QByteArray("\xEF\xBB\xBFTitel: T\r\n# offen\r\nTest: a\r\nEingabe: 1\r\n"
                      "Ausgabe: 1\r\n\r\n\r\nTest: c\r\nEingabe: 2\r\nAusgabe: 2\r\n");
    QTest::newRow("keiner verdeckt") << QByteArray("Titel: T\nTest: a\nEingabe: 1\n")
                                     << QByteArray("Titel: T\nTest: a\nEingabe: 1\n");
    QTest::newRow("alle verdeckt")
        << QByteArray("Titel: T\nTest (verdeckt): a\nEingabe: 1\n") << QByteArray();
}

// The copy pupils get: the exercise byte for byte without its hidden tests
// and the teacher's note right above one, and still an exercise.
void tst_lauf_klasse::schuelerkopie() {
    // This local variable hides the constant of the same name at the top of the file.
    QFETCH(QByteArray, aufgabe);
    QFETCH(QByteArray, kopie);
    const QString pfad = testdatei(ordner, QStringLiteral("voll.aufgabe"), aufgabe);
    // Started directly so that the output can be compared as raw bytes, with the mark and the line
    // ends as they were written.
    QProcess prozess;
    prozess.start(QStringLiteral(KALKULON_LAUF), {"--aufgabe-fuer-schueler", pfad});
    QVERIFY(prozess.waitForFinished(60'000));
    // On refusal standard output must be empty, so that nobody takes a part of the exercise for a
    // copy.
    if (kopie.isEmpty()) {
        QCOMPARE(prozess.exitCode(), 2);
        QCOMPARE(QString::fromUtf8(prozess.readAllStandardError()),
                 QStringLiteral("kalkulon-lauf: ") + systemform(pfad) +
                     QStringLiteral(": alle Tests sind verdeckt; die Kopie für Schüler hätte "
                                    "keinen Test.\n"));
        QVERIFY(prozess.readAllStandardOutput().isEmpty());
        return;
    }
    QCOMPARE(prozess.exitCode(), 0);
    QCOMPARE(prozess.readAllStandardError(), QByteArray());
    const QByteArray geschrieben = prozess.readAllStandardOutput();
    QCOMPARE(geschrieben, kopie);
    // The copy is fed back as an exercise and a right program graded with it: status 0 shows that
    // it can still be read and passed.
    const QString schueler = testdatei(ordner, QStringLiteral("schueler.aufgabe"), geschrieben);
    QCOMPARE(starte({"--aufgabe", schueler, testdatei(ordner, "echo.txt", richtig)}).status, 0);
}

// The table as LibreOffice Calc reads it with the separators its import
// dialog ticks by default (tab, comma, semicolon): every row as many
// columns as the head, each under its own. Written back with tabs.
void tst_lauf_klasse::tabelle_in_libreoffice() {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice (soffice) fehlt: Debian-Paket libreoffice-calc");
    // The names hold a comma and quotes, the characters that would shift columns if a field were
    // written unquoted or its quotes not doubled. The file name "b, c.txt" does the same for the
    // first column.
    testdatei(ordner, QStringLiteral("komma.aufgabe"),
              "Titel: Komma\nTest: eins, zwei\nEingabe: 1\nAusgabe: 1\n"
              "Test: \"drei\"\nEingabe: 3\nAusgabe: 3\n");
    testdatei(ordner, QStringLiteral("b, c.txt"), falsch);
    testdatei(ordner, QStringLiteral("a.txt"), richtig);
    QCOMPARE(starte({"--aufgabe", "komma.aufgabe", "--csv", "komma.csv", "a.txt", "b, c.txt"},
                    ordner.path())
                 .status,
             5);
    QProcess lo;
    // The relative names komma.csv and calc are resolved here. In the filter text 9, 44 and 59 are
    // the character codes of tab, comma and semicolon, and 34 is the quote.
    lo.setWorkingDirectory(ordner.path());
    // A profile of its own: another LibreOffice running would take the file.
    lo.start(soffice,
             {"-env:UserInstallation=" +
                  QUrl::fromLocalFile(ordner.filePath(QStringLiteral("lo"))).toString(),
              "--headless", "--infilter=CSV:9/44/59,34,76,1", "--convert-to",
              "csv:Text - txt - csv (StarCalc):9,34,76,1", "--outdir", "calc", "komma.csv"});
    QVERIFY(lo.waitForFinished(120'000));
    QCOMPARE(lo.exitCode(), 0);
    QFile gelesen(ordner.filePath(QStringLiteral("calc/komma.csv")));
    // Checked besides the exit code, with LibreOffice's own error text shown if the converted file
    // cannot be opened.
    QVERIFY2(gelesen.open(QIODevice::ReadOnly), qPrintable(lo.readAllStandardError()));
    QList<QStringList> tabelle;
    for (const QString& zeile :
         QString::fromUtf8(gelesen.readAll()).split(QStringLiteral("\n"), Qt::SkipEmptyParts)) {
        // A plain split is enough because no name or reason in this table contains a tab.
        QStringList zellen = zeile.split(u'\t');
        // Undoes the quoting: """drei""" loses its outer quotes, leaving ""drei"", and the doubled
        // ones become single, giving "drei". The size check keeps a lone quote from counting as
        // both opening and closing.
        for (QString& z : zellen) {
            if (z.size() >= 2 && z.startsWith(u'"') && z.endsWith(u'"'))
                z = z.mid(1, z.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        }
        tabelle.append(zellen);
    }
    // The head and one row for each of the two files.
    QCOMPARE(tabelle.size(), 3);
    QCOMPARE(tabelle[0], QStringList({"Datei", "Bestanden", "Tests", "eins, zwei", "\"drei\"",
                                      "Ohne Ergebnis", "Grund: eins, zwei", "Grund: \"drei\"",
                                      "Schritte: eins, zwei", "Schritte: \"drei\""}));
    QCOMPARE(tabelle[1], QStringList({"a.txt", "2", "2", "ja", "ja", "", "", "", "3", "3"}));
    // Comparing whole lists also checks the number of cells: had the comma in the file name or in
    // a reason split its field, the row would be longer than ten.
    QCOMPARE(tabelle[2], QStringList({"b, c.txt", "0", "2", "nein", "nein", "",
                                      "Ausgabe 1: erwartet 1, erhalten 2",
                                      "Ausgabe 1: erwartet 3, erhalten 4", "6", "6"}));
}

// Supplies main and runs the slots. The moc file has to be included below because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_lauf_klasse)
#include "tst_lauf_klasse.moc"
