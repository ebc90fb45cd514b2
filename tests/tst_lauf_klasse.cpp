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
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray richtig = "00 INM 10\r\n01 OUT 10\r\n02 END\r\n10 DEF 0\r\n";
const QByteArray falsch =
    "00 INM 10\r\n01 LDA 10\r\n02 INC\r\n03 STA 10\r\n04 OUT 10\r\n05 END\r\n10 DEF 0\r\n";
const QByteArray aufgabe = "Titel: Echo\nTest: eins\nEingabe: 1\nAusgabe: 1\n";

} // namespace

class tst_lauf_klasse : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void abgaben_data();
    void abgaben();
    void gruende_mit_befund_data();
    void gruende_mit_befund();
    void verdeckt_und_schrittziel();

  private:
    QTemporaryDir ordner;
    QString klasse;
};

// A folder with a blank and umlauts, files in an order the file system need
// not keep, a subfolder that is not graded, and files that are no .txt.
void tst_lauf_klasse::initTestCase() {
    klasse = QStringLiteral("Abgaben Klasse 7ä");
    QVERIFY(QDir(ordner.path()).mkpath(klasse + QStringLiteral("/alt")));
    testdatei(ordner, QStringLiteral("echo.aufgabe"), aufgabe);
    const std::pair<const char*, QByteArray> dateien[] = {{"Zoë.txt", richtig},
                                                          {"anna.txt", falsch},
                                                          {"Björn.TXT", richtig},
                                                          {"notiz.md", falsch},
                                                          {"alt/alt.txt", falsch}};
    for (const auto& [name, bytes] : dateien)
        testdatei(ordner, klasse + u'/' + QString::fromUtf8(name), bytes);
}

void tst_lauf_klasse::abgaben_data() {
    QTest::addColumn<QStringList>("argumente");
    // The files graded, in this order, by name in the folder.
    QTest::addColumn<QStringList>("dateien");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<int>("status");
    const QString k = klasse;
    QTest::newRow("ordner") << QStringList{k} << QStringList{"anna.txt", "Björn.TXT", "Zoë.txt"}
                            << "" << 5;
    QTest::newRow("ordner mit strich")
        << QStringList{k + "/"} << QStringList{"anna.txt", "Björn.TXT", "Zoë.txt"} << "" << 5;
    QTest::newRow("muster") << QStringList{k + "/*.txt"}
                            << QStringList{"anna.txt", "Björn.TXT", "Zoë.txt"} << "" << 5;
    QTest::newRow("fragezeichen") << QStringList{k + "/Zo?.txt"} << QStringList{"Zoë.txt"} << ""
                                  << 0;
    QTest::newRow("muster mit b") << QStringList{k + "/b*"} << QStringList{"Björn.TXT"} << "" << 0;
    QTest::newRow("muster ohne treffer")
        << QStringList{k + "/*.doc"} << QStringList{}
        << systemform(k + "/*.doc") + ": keine Datei passt auf dieses Muster" << 5;
    QTest::newRow("treffer und keiner") << QStringList{k + "/Z*", "*.doc"} << QStringList{"Zoë.txt"}
                                        << "*.doc: keine Datei passt auf dieses Muster" << 5;
    QTest::newRow("leerer ordner") << QStringList{k + "/alt/leer"} << QStringList{} << "" << 2;
}

// Every file named once, in order, with the folder as typed in front.
void tst_lauf_klasse::abgaben() {
    QFETCH(QStringList, argumente);
    QFETCH(QStringList, dateien);
    QFETCH(QString, meldung);
    QFETCH(int, status);
    if (QTest::currentDataTag() == QByteArrayView("leerer ordner")) {
        QVERIFY(QDir(ordner.path()).mkpath(klasse + "/alt/leer"));
        meldung = systemform(klasse + "/alt/leer") + ": keine .txt-Datei in diesem Ordner";
    }
    const tergebnis e = starte(QStringList{"--aufgabe", "echo.aufgabe"} + argumente, ordner.path());
    QStringList gesehen;
    for (const QString& zeile : e.aus.split(u'\n', Qt::SkipEmptyParts)) {
        if (!zeile.startsWith(u' '))
            gesehen.append(zeile.section(QStringLiteral(": "), 0, 0));
    }
    QStringList erwartet;
    const QString vorne =
        argumente.constFirst().contains(u'*') || argumente.constFirst().contains(u'?')
            ? systemform(klasse + u'/')
            : systemform(argumente.constFirst().endsWith(u'/') ? argumente.constFirst()
                                                               : argumente.constFirst() + u'/');
    for (const QString& d : dateien)
        erwartet.append(vorne + d);
    QCOMPARE(gesehen, erwartet);
    QCOMPARE(e.fehler, meldung.isEmpty() ? QString() : "kalkulon-lauf: " + meldung + u'\n');
    QCOMPARE(e.status, status == 2 ? 5 : status);
    // --pruefen reads the same list; a name that found nothing counts as a
    // file it cannot read.
    const tergebnis p = starte(QStringList{"--pruefen"} + argumente, ordner.path());
    QCOMPARE(p.fehler, e.fehler);
    QCOMPARE(p.status, meldung.isEmpty() ? 0 : 2);
}

void tst_lauf_klasse::gruende_mit_befund_data() {
    QTest::addColumn<QByteArray>("programm");
    QTest::addColumn<QString>("anfang");
    QTest::addColumn<QString>("ende");
    QTest::newRow("end fehlt") << QByteArray("00 INM 10\r\n01 OUT 10\r\n10 DEF 0\r\n")
                               << "Zeile 1: Nach dieser Zeile fehlt END"
                               << "„Listenindex außerhalb des gültigen Bereichs (3)“.";
    QTest::newRow("kleinbuchstaben")
        << QByteArray("00 inm 10\r\n01 out 10\r\n02 end\r\n10 def 0\r\n")
        << "Zeile 0: Kein Befehl dieses Programms steht in "
           "Großbuchstaben"
        << "Die Maschine meldet: Keine gültige Speicherstelle in Zeile 2";
    QTest::newRow("leere zeile") << QByteArray(
                                        "00 INM 10\r\n\r\n01 OUT 10\r\n02 END\r\n10 DEF 0\r\n")
                                 << "Zeile 1: Leere Zeile im Programm"
                                 << "auf dieser Zeile stehen. Leere Zeilen gehören hinter END.";
    QTest::newRow("operand daneben")
        << QByteArray("00 INM 10\r\n01 OUT   10\r\n02 END\r\n10 DEF 0\r\n")
        << "Zeile 1: Keine Zahl in Spalte 8-9: in Spalte 8-9 steht nichts"
        << "und bleibt auf dieser Zeile stehen.";
    QTest::newRow("sprung hinaus")
        << QByteArray("00 JMP 05\r\n01 END\r\n")
        << "Zeile 0: Sprungziel 5 liegt außerhalb des Programms (Adressen 0 bis 1)"
        << "„Listenindex außerhalb des gültigen Bereichs (5)“.";
    // A tab is text, and the program runs.
    QTest::newRow("tabulator") << QByteArray("00\tEND\r\n")
                               << "Zu wenige Ausgaben: 0 Ausgaben statt 1"
                               << "Zu wenige Ausgaben: 0 Ausgaben statt 1, es fehlt 1";
    QTest::newRow("leere datei") << QByteArray() << "Das Programm ist leer"
                                 << "„Listenindex außerhalb des gültigen Bereichs (0)“.";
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
    const QStringList zeilen = e.aus.split(u'\n');
    const QString vorne = QStringLiteral("  Test 1 „eins“: ");
    QVERIFY2(zeilen.value(1).startsWith(vorne + anfang), qPrintable(zeilen.value(1)));
    QVERIFY2(zeilen.value(1).endsWith(ende), qPrintable(zeilen.value(1)));
    // The table's reason is the same text.
    QFile csv(ordner.filePath(QStringLiteral("befund.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QString tabelle = QString::fromUtf8(csv.readAll());
    QVERIFY2(tabelle.contains(zeilen.value(1).mid(vorne.size())) ||
                 tabelle.contains(u'"' + zeilen.value(1).mid(vorne.size()).replace(u'"', "\"\"")),
             qPrintable(tabelle));
}

// The teacher's view shows a hidden test as any other; a step goal fails
// a right solution that needs more, and the table has every test's steps.
void tst_lauf_klasse::verdeckt_und_schrittziel() {
    testdatei(ordner, QStringLiteral("ziel.aufgabe"),
              "Titel: Ziel\nTest: offen\nEingabe: 1\nAusgabe: 1\nHöchstens Schritte: 3\n"
              "Test (verdeckt): geheim\nEingabe: 5\nAusgabe: 5\nHöchstens Schritte: 4\n");
    testdatei(ordner, QStringLiteral("lang.txt"), falsch);
    testdatei(ordner, QStringLiteral("kurz.txt"), richtig);
    testdatei(ordner, QStringLiteral("bild.txt"), QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    const tergebnis e = starte({"--aufgabe", "ziel.aufgabe", "--csv", "ziel.csv", "kurz.txt",
                                "lang.txt", "bild.txt", "fehlt.txt"},
                               ordner.path());
    const QStringList zeilen = e.aus.split(u'\n');
    QCOMPARE(zeilen.mid(0, 5),
             QStringList({"kurz.txt: 2/2 Tests bestanden", "lang.txt: 0/2 Tests bestanden",
                          "  Test 1 „offen“: Ausgabe 1: erwartet 1, erhalten 2",
                          "  Test 2 „geheim“: Ausgabe 1: erwartet 5, erhalten 6",
                          "bild.txt: keine Textdatei: Zeile 1 enthält Steuerzeichen"}));
    QCOMPARE(e.status, 5);
    QFile csv(ordner.filePath(QStringLiteral("ziel.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n")),
             QStringList({"\xEF\xBB\xBF"
                          "Datei;Bestanden;Tests;offen;geheim;Ohne Ergebnis;Grund: "
                          "offen;Grund: geheim;Schritte: offen;Schritte: geheim",
                          "kurz.txt;2;2;ja;ja;;;;3;3",
                          "lang.txt;0;2;nein;nein;;Ausgabe 1: erwartet 1, erhalten 2;Ausgabe 1: "
                          "erwartet 5, erhalten 6;6;6",
                          "bild.txt;0;2;nein;nein;keine Textdatei;;;;",
                          "fehlt.txt;0;2;nein;nein;fehlt;;;;", ""}));
    // Right results, too many steps.
    testdatei(ordner, QStringLiteral("umweg.txt"),
              "00 INM 10\r\n01 JMP 02\r\n02 OUT 10\r\n03 END\r\n10 DEF 0\r\n");
    const tergebnis u = starte({"--aufgabe", "ziel.aufgabe", "umweg.txt"}, ordner.path());
    QCOMPARE(u.aus, QStringLiteral("umweg.txt: 1/2 Tests bestanden\n"
                                   "  Test 1 „offen“: Zu viele Schritte: 4 statt höchstens 3\n"));
}

QTEST_MAIN(tst_lauf_klasse)
#include "tst_lauf_klasse.moc"
