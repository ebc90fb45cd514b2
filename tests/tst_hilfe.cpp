// kalkulon --help and --version answer on standard output and end, as a
// desktop program does: no window, no platform plugin, no error box. On
// Windows (under Wine) the windowed program writes to the pipe it is given.
#include "sprachvariablen.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

class tst_hilfe : public QObject {
    Q_OBJECT
  private slots:
    void antwortet_ohne_fenster_data();
    void antwortet_ohne_fenster();
    void unbekannte_option_data();
    void unbekannte_option();
    void keine_sprachmeldung_data();
    void keine_sprachmeldung();
};

namespace {

// kalkulon with a platform that does not exist: a window would not even
// start, and Qt would end the program with its own words. True when it
// started and ended by itself.
bool ohne_fenster(QProcess& prozess, const QStringList& argumente) {
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("gibt-es-nicht"));
    umgebung.remove(QStringLiteral("DISPLAY"));
    umgebung.remove(QStringLiteral("WAYLAND_DISPLAY"));
    prozess.setProcessEnvironment(umgebung);
    prozess.start(QStringLiteral(KALKULON_FENSTER), argumente);
    return prozess.waitForStarted() && prozess.waitForFinished(30'000) &&
           prozess.exitStatus() == QProcess::NormalExit;
}

} // namespace

void tst_hilfe::antwortet_ohne_fenster_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QStringList>("enthaelt");
    const QString version = QStringLiteral("kalkulon " KALKULON_VERSION_TEXT "\n");
    QTest::newRow("--version") << QStringList{"--version"} << QStringList{version};
    QTest::newRow("-v") << QStringList{"-v"} << QStringList{version};
    const QStringList hilfe = {"Aufruf: kalkulon [Optionen] DATEI NAME.aufgabe", "-h, --help",
                               "-v, --version", "Die Aufgabe, die Strg+T testet."};
    QTest::newRow("--help") << QStringList{"--help"} << hilfe;
    QTest::newRow("-h mit datei") << QStringList{"programm.txt", "-h"} << hilfe;
}

void tst_hilfe::antwortet_ohne_fenster() {
    QFETCH(QStringList, argumente);
    QFETCH(QStringList, enthaelt);
    QProcess prozess;
    QVERIFY(ohne_fenster(prozess, argumente));
    QCOMPARE(prozess.exitCode(), 0);
    const QString aus = QString::fromUtf8(prozess.readAllStandardOutput());
    for (const QString& teil : enthaelt)
        QVERIFY2(aus.contains(teil), qPrintable(aus));
    if (enthaelt.size() == 1)
        QCOMPARE(aus, enthaelt.constFirst());
    QCOMPARE(QString::fromUtf8(prozess.readAllStandardError()), QString());
}

void tst_hilfe::unbekannte_option_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("fehler");
    const QString hilfe = QStringLiteral("Hilfe: kalkulon --help\n");
    QTest::newRow("--foo") << QStringList{"--foo"}
                           << "kalkulon: Unbekannte Option 'foo'.\n" + hilfe;
    QTest::newRow("mit datei und aufgabe") << QStringList{"programm.txt", "-x", "summe.aufgabe"}
                                           << "kalkulon: Unbekannte Option 'x'.\n" + hilfe;
    QTest::newRow("zwei") << QStringList{"--foo", "--bar"}
                          << "kalkulon: Unbekannte Optionen: foo, bar.\n" + hilfe;
}

// As kalkulon-lauf answers: a German line on standard error and status 2,
// and no window, not even an attempt at one.
void tst_hilfe::unbekannte_option() {
    QFETCH(QStringList, argumente);
    QFETCH(QString, fehler);
    QProcess prozess;
    QVERIFY(ohne_fenster(prozess, argumente));
    QCOMPARE(QString::fromUtf8(prozess.readAllStandardError())
                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
             fehler);
    QCOMPARE(prozess.exitCode(), 2);
    QCOMPARE(prozess.readAllStandardOutput(), QByteArray());
}

void tst_hilfe::keine_sprachmeldung_data() {
    QTest::addColumn<QStringList>("gesetzt");
    QTest::newRow("ohne LANG und LC_ALL") << QStringList{};
    QTest::newRow("LC_ALL=C") << QStringList{"LC_ALL=C"};
    QTest::newRow("LANG nicht installiert") << QStringList{"LANG=xx_YY.ISO-8859-1"};
}

// The window started from a session without a locale: nothing on standard
// error about it. A platform that does not exist ends the start right after
// Qt has set up its locale, with Qt's complaint as the first line.
void tst_hilfe::keine_sprachmeldung() {
    QFETCH(QStringList, gesetzt);
#ifdef Q_OS_WIN
    QSKIP("Unter Windows kommt die Sprache nicht aus der Umgebung");
#endif
    QProcessEnvironment umgebung = umgebung_mit_sprache(gesetzt);
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("gibt-es-nicht"));
    umgebung.remove(QStringLiteral("QT_LOGGING_RULES"));
    QProcess prozess;
    prozess.setProcessEnvironment(umgebung);
#ifdef Q_OS_UNIX
    // The start ends in abort(): no core file left in the build folder.
    prozess.setChildProcessModifier([] {
        const rlimit keiner{0, 0};
        setrlimit(RLIMIT_CORE, &keiner);
    });
#endif
    prozess.start(QStringLiteral(KALKULON_FENSTER), QStringList{});
    QVERIFY(prozess.waitForStarted());
    QVERIFY(prozess.waitForFinished(30'000));
    const QString fehler = QString::fromUtf8(prozess.readAllStandardError());
    QVERIFY2(fehler.startsWith(u"qt.qpa.plugin: "), qPrintable(fehler));
    QVERIFY2(fehler.contains(u"gibt-es-nicht"), qPrintable(fehler));
}

QTEST_MAIN(tst_hilfe)
#include "tst_hilfe.moc"
