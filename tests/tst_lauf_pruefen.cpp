// kalkulon-lauf --pruefen: the check on real files, its lines in the form
// DATEI:ZEILE:SPALTE: TEXT and its exit status.
#include "laeufer.h"
#include "systempfad.h"
#include "testdateien.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// DATEI:ZEILE:SPALTE of every line, the text cut off.
QStringList orte_in(const QString& aus) {
    QStringList o;
    // The greedy .* carries the match to the last ":number:number: " in the line, so a colon
    // within the path, as after a drive letter, stays part of the place.
    static const QRegularExpression ort(QStringLiteral("^(.*:\\d+:\\d+): "));
    for (const QString& zeile : aus.split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = ort.match(zeile);
        // A line without a place is kept under a prefix that equals no expected place, so a stray
        // message fails the comparison and shows its text there.
        o.append(m.hasMatch() ? m.captured(1) : QStringLiteral("kein Ort: ") + zeile);
    }
    return o;
}

const QByteArray fehlerhaft = "00 LDA 10\n01 add 11\n02 OUT 10\n03 INC 10\n04 END\n"
                              "10 DEF 100\n11 DEF 2\n";
const QByteArray gesund = "00 OUT 10\n01 INM 10\n02 END\n10 DEF 5\n";

} // namespace

// Qt Test runs the slots in the order declared and calls mehrere_dateien once for each row of
// mehrere_dateien_data. Except in the README loop, test files go into one folder that lasts as
// long as the object, so files of earlier tests are still there.
class tst_lauf_pruefen : public QObject {
    Q_OBJECT
  private slots:
    void befunde_mit_ort();
    void mehrere_dateien_data();
    void mehrere_dateien();
    void zeilen_der_datei_gezaehlt();
    void beispiele_ohne_befund();
    void hilfe_nennt_pruefen();
    void ordner_ist_keine_datei();
    void ordnerschleife_aus_dem_readme();

  private:
    QString datei(const QString& name, const QByteArray& bytes);
    // No test may create "fehlt.txt" in here: two tests need that name to be missing.
    QTemporaryDir ordner;
};

QString tst_lauf_pruefen::datei(const QString& name, const QByteArray& bytes) {
    return testdatei(ordner, name, bytes);
}

void tst_lauf_pruefen::befunde_mit_ort() {
    const QString pfad = datei(QStringLiteral("fehlerhaft.txt"), fehlerhaft);
    const tergebnis e = starte({"--pruefen", pfad});
    // Named as given, in the system's form.
    const QString ort = systemform(pfad);
    // Findings belong to standard output; the error stream stays empty even though the status is
    // not 0.
    QCOMPARE(e.fehler, QString());
    QCOMPARE(orte_in(e.aus), QStringList({ort + ":2:4", ort + ":4:8", ort + ":6:8"}));
    QVERIFY2(e.aus.contains(ort + ":2:4: „add“ in Spalte 4-6 ist kein Befehl der Maschine"),
             qPrintable(e.aus));
    QVERIFY(e.aus.contains(u"Speicherstelle 10 beginnt mit 1, nicht mit 100"));
    QCOMPARE(e.status, 4);
}

void tst_lauf_pruefen::mehrere_dateien_data() {
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("orte");
    QTest::addColumn<bool>("meldung");
    QTest::newRow("gesund") << QStringList{"gesund.txt"} << 0 << QStringList{} << false;
    // The file without findings comes first and last: it adds no line, and the last one must not
    // set the status back from 4 to 0.
    QTest::newRow("gesund und fehlerhaft")
        << QStringList{"gesund.txt", "fehlerhaft.txt", "gesund.txt"} << 4
        << QStringList{"fehlerhaft.txt:2:4", "fehlerhaft.txt:4:8", "fehlerhaft.txt:6:8"} << false;
    // Status 2 outranks 4, but the missing file does not end the check: the places in the second
    // file are still printed.
    QTest::newRow("unlesbare Datei zählt vor Befunden")
        << QStringList{"fehlt.txt", "fehlerhaft.txt"} << 2
        << QStringList{"fehlerhaft.txt:2:4", "fehlerhaft.txt:4:8", "fehlerhaft.txt:6:8"} << true;
    // An empty file is a finding at its first position, not a read error, hence 4 and no message.
    QTest::newRow("leere Datei") << QStringList{"leer.txt"} << 4 << QStringList{"leer.txt:1:1"}
                                 << false;
}

// As the loop over a folder of submitted programs calls it.
void tst_lauf_pruefen::mehrere_dateien() {
    QFETCH(QStringList, namen);
    QFETCH(int, status);
    QFETCH(QStringList, orte);
    QFETCH(bool, meldung);
    datei(QStringLiteral("gesund.txt"), gesund);
    datei(QStringLiteral("fehlerhaft.txt"), fehlerhaft);
    datei(QStringLiteral("leer.txt"), {});
    // Relative names, printed as given.
    QProcess prozess;
    // The bare names in the rows resolve against this folder, which lets the expected places go
    // without a path.
    prozess.setWorkingDirectory(ordner.path());
    prozess.start(QStringLiteral(KALKULON_LAUF), QStringList{"--pruefen"} + namen);
    QVERIFY(prozess.waitForFinished(60'000));
    const QString aus = QString::fromUtf8(prozess.readAllStandardOutput());
    const QString fehler = QString::fromUtf8(prozess.readAllStandardError());
    QCOMPARE(orte_in(aus), orte);
    // Compared with the flag rather than just verified, so a message that appears unexpectedly
    // fails as well as one that is absent.
    QCOMPARE(fehler.startsWith(u"kalkulon-lauf: Datei "), meldung);
    QVERIFY2(meldung || fehler.isEmpty(), qPrintable(fehler));
    QCOMPARE(prozess.exitCode(), status);
}

// ZEILE counts the file's text lines; an encoding with a mark and lone CRs
// must not shift them.
void tst_lauf_pruefen::zeilen_der_datei_gezaehlt() {
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    // The declared type matters: encode() returns a lazy object, and turning it into a QByteArray
    // is what does the encoding.
    const QByteArray bytes =
        utf16.encode(QStringLiteral("00 LDA 10\r01 JMP 05\r02 END\r10 DEF 1\r"));
    const QString pfad = datei(QStringLiteral("utf16.txt"), bytes);
    const tergebnis e = starte({"--pruefen", pfad});
    QCOMPARE(orte_in(e.aus), QStringList{systemform(pfad) + ":2:8"});
    // Four text lines give addresses 0 to 3, the DEF line included although it is written as 10;
    // so 05 lies outside.
    QVERIFY2(e.aus.contains(u"(Adressen 0 bis 3)"), qPrintable(e.aus));
    QCOMPARE(e.status, 4);
}

void tst_lauf_pruefen::beispiele_ohne_befund() {
    const QDir beispiele(QStringLiteral(KALKULON_BEISPIELE));
    QStringList argumente{"--pruefen"};
    for (const QString& name : beispiele.entryList({QStringLiteral("*.txt")}, QDir::Files))
        argumente.append(beispiele.filePath(name));
    // The list already holds "--pruefen", so more than one entry means at least one example was
    // found. An empty folder would otherwise leave nothing to check.
    QVERIFY(argumente.size() > 1);
    const tergebnis e = starte(argumente);
    QCOMPARE(e.aus, QString());
    QCOMPARE(e.fehler, QString());
    QCOMPARE(e.status, 0);
}

void tst_lauf_pruefen::hilfe_nennt_pruefen() {
    const tergebnis e = starte({"--help"});
    QVERIFY(e.aus.contains(u"--pruefen"));
    QVERIFY(e.aus.contains(u"DATEI:ZEILE:SPALTE: TEXT"));
    QVERIFY(e.aus.contains(u"4 mit Befunden"));
    QCOMPARE(e.status, 0);
}

// The system's reason after the full stop starts with a capital. A folder
// stands for its files, here none.
void tst_lauf_pruefen::ordner_ist_keine_datei() {
    // The folder is named like a text file, so the name alone cannot tell the two apart.
    QDir(ordner.path()).mkdir(QStringLiteral("abgaben.txt"));
    const tergebnis leer = starte({"--pruefen", ordner.filePath("abgaben.txt")});
    QCOMPARE(leer.fehler, QStringLiteral("kalkulon-lauf: ") +
                              systemform(ordner.filePath("abgaben.txt")) +
                              QStringLiteral(": keine Datei in diesem Ordner\n"));
    QCOMPARE(leer.status, 2);
    const tergebnis e = starte({"--pruefen", ordner.filePath("fehlt.txt")});
    // The reason's wording depends on the system, so only its first character is captured and
    // tested for a capital.
    static const QRegularExpression satz(QStringLiteral("kann nicht geöffnet werden\\. (.)"));
    const QRegularExpressionMatch m = satz.match(e.fehler);
    QVERIFY2(m.hasMatch(), qPrintable(e.fehler));
    QVERIFY2(m.captured(1).at(0).isUpper(), qPrintable(e.fehler));
    QCOMPARE(e.status, 2);
}

// The loop the README gives for a folder of submissions, run as it stands.
void tst_lauf_pruefen::ordnerschleife_aus_dem_readme() {
    const QString bash = QStandardPaths::findExecutable(QStringLiteral("bash"));
    if (bash.isEmpty())
        QSKIP("ohne bash");
    QFile readme(QStringLiteral(KALKULON_README));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // The dot has to match line breaks for the loop to span several lines, and the lazy .*? stops
    // at the first "done" followed by the closing fence. The group leaves the fences out.
    static const QRegularExpression block(
        QStringLiteral("```sh\n(for f in abgaben/\\*\\.txt.*?\ndone\n)```"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = block.match(text);
    QVERIFY(m.hasMatch());
    QTemporaryDir hier;
    QDir(hier.path()).mkdir(QStringLiteral("abgaben"));
    // The file is closed when the lambda returns, so its bytes are written out before bash starts.
    const auto ablegen = [&](const char* name, const QByteArray& bytes) {
        QFile f(hier.filePath(QStringLiteral("abgaben/") + QLatin1StringView(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // One, three and no findings bring out the three wordings: "1 Befund", "3 Befunde" and "in
    // Ordnung".
    ablegen("a.txt", "00 LDA 10\n01 END\n10 DEF 100\n");
    ablegen("b.txt", fehlerhaft);
    ablegen("c.txt", gesund);
    QProcess prozess;
    prozess.setWorkingDirectory(hier.path());
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // The folder of the built program goes in front, so a bare command name in the loop is looked
    // up there first; the old PATH stays for everything else.
    umgebung.insert(QStringLiteral("PATH"),
                    QFileInfo(QStringLiteral(KALKULON_LAUF)).absolutePath() +
                        QDir::listSeparator() + umgebung.value(QStringLiteral("PATH")));
    prozess.setProcessEnvironment(umgebung);
    prozess.start(bash, {QStringLiteral("-c"), m.captured(1)});
    QVERIFY(prozess.waitForFinished(60'000));
    // The shell expands the pattern in sorted order, which makes the sequence a, b, c predictable.
    QCOMPARE(QString::fromUtf8(prozess.readAllStandardOutput()),
             QString("abgaben/a.txt: 1 Befund\nabgaben/b.txt: 3 Befunde\nabgaben/c.txt: in "
                     "Ordnung\n"));
}

// No window is needed, as the program under test runs in processes of its own.
QTEST_GUILESS_MAIN(tst_lauf_pruefen)
#include "tst_lauf_pruefen.moc"
