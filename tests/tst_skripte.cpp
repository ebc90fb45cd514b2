// The test command's own scripts, run as they run there: the background
// job that ends with its script under dash and bash, the wait for apt's
// lock, and the screen reader lesson apart from other screen readers.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString skripte = QStringLiteral(KALKULON_SKRIPTE);

void schreibe(const QString& pfad, const QByteArray& inhalt, bool ausfuehrbar = false) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size())
        qFatal("%s lässt sich nicht schreiben", qPrintable(pfad));
    if (ausfuehrbar)
        datei.setPermissions(datei.permissions() | QFile::ExeOwner | QFile::ExeGroup |
                             QFile::ExeOther);
}

// Alive: a process that exists and is no zombie (a zombie waits only for
// its parent, or for init, to collect it).
bool lebt(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray zeile = stat.readAll();
    return zeile.mid(zeile.lastIndexOf(')') + 2, 1) != "Z";
}

// Whether a live process has a file in /proc that passes the check: the
// IDs a process namespace gives are of no use outside it.
bool lebender_prozess(const char* datei, const std::function<bool(const QByteArray&)>& passt) {
    const QStringList ids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& id : ids) {
        QFile f(QStringLiteral("/proc/%1/%2").arg(id, QLatin1String(datei)));
        if (id.toLongLong() > 0 && f.open(QIODevice::ReadOnly) && passt(f.readAll()) &&
            lebt(id.toLongLong()))
            return true;
    }
    return false;
}

// An Orca of this user runs (a developer's own screen reader).
bool eigenes_orca() {
    return lebender_prozess("status", [](const QByteArray& text) {
        return text.startsWith("Name:\torca\n") &&
               text.contains("\nUid:\t" + QByteArray::number(::getuid()) + '\t');
    });
}

qint64 pid_aus(const QString& datei) {
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
}

// Waits until the process has written a line that contains text.
bool warte_auf_zeile(QProcess& prozess, const QByteArray& text, QByteArray& gelesen) {
    for (int i = 0; i < 100 && !gelesen.contains(text); ++i) {
        prozess.waitForReadyRead(100);
        gelesen += prozess.readAllStandardOutput();
    }
    return gelesen.contains(text);
}

// A folder for files that the lesson's user reads too.
struct tordner {
    QTemporaryDir dir;
    tordner() { QFile::setPermissions(dir.path(), QFile::Permissions(0x7755)); }
    QString operator()(const QString& name) const { return dir.filePath(name); }
};

} // namespace

class tst_skripte : public QObject {
    Q_OBJECT
  private slots:
    void hintergrund_endet_mit_dem_skript_data();
    void hintergrund_endet_mit_dem_skript();
    void installieren_wartet_auf_apt_data();
    void installieren_wartet_auf_apt();
    void stunde_abseits_data();
    void stunde_abseits();
    void qt_bau_nebenan();
    void qt_bau_hier();
};

void tst_skripte::hintergrund_endet_mit_dem_skript_data() {
    QTest::addColumn<QString>("shell");
    QTest::addColumn<QString>("ende");
    QTest::addColumn<int>("status");
    for (const char* shell : {"dash", "bash"}) {
        QTest::addRow("%s bestanden", shell) << shell << "bestanden" << 0;
        QTest::addRow("%s gescheitert", shell) << shell << "gescheitert" << 1;
        // A terminal's Ctrl+C reaches the whole foreground group.
        QTest::addRow("%s Strg+C", shell) << shell << "INT" << 130;
        QTest::addRow("%s beendet", shell) << shell << "TERM" << 143;
    }
}

void tst_skripte::hintergrund_endet_mit_dem_skript() {
    QFETCH(QString, shell);
    QFETCH(QString, ende);
    QFETCH(int, status);
    const QString programm = QStandardPaths::findExecutable(shell);
    if (programm.isEmpty())
        QSKIP("Diese Shell ist nicht installiert");
    QTemporaryDir ordner;
    const QString pid_datei = ordner.filePath(QStringLiteral("pid"));
    // The job's grandchild names itself; the script then waits as a check
    // would, or fails, or ends.
    schreibe(ordner.filePath(QStringLiteral("pruefung.sh")), R"(set -eu
. "$1/hintergrund.sh"
hintergrund sh -c 'sleep 300 & echo $! >"$1"; wait' sh "$2"
while [ ! -s "$2" ]; do sleep 0.05; done
echo bereit
read -r weiter
case $3 in
bestanden) ;;
gescheitert) false ;;
*) sleep 300 ;;
esac
)");
    QProcess prozess;
    // A group of its own, as a command typed into a terminal has.
    prozess.setChildProcessModifier([] { setsid(); });
    prozess.start(programm,
                  {ordner.filePath(QStringLiteral("pruefung.sh")), skripte, pid_datei, ende});
    QByteArray aus;
    QVERIFY(warte_auf_zeile(prozess, "bereit", aus));
    const qint64 hintergrund = pid_aus(pid_datei);
    QVERIFY(lebt(hintergrund));
    prozess.write("weiter\n");
    if (ende == QLatin1String("INT") || ende == QLatin1String("TERM")) {
        // The job's group is not the script's: it gets no signal itself.
        QTest::qWait(200);
        QVERIFY(lebt(hintergrund));
        ::kill(-static_cast<pid_t>(prozess.processId()),
               ende == QLatin1String("INT") ? SIGINT : SIGTERM);
    }
    QVERIFY(prozess.waitForFinished(20'000));
    QCOMPARE(prozess.exitCode(), status);
    QVERIFY2(!lebt(hintergrund), "Der Hintergrund läuft nach dem Skript weiter");
}

void tst_skripte::installieren_wartet_auf_apt_data() {
    QTest::addColumn<bool>("gesperrt");
    QTest::addColumn<bool>("freigeben");
    QTest::addColumn<int>("apt_status");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("apt_aufrufe");
    QTest::addColumn<QByteArray>("meldung");
    const QByteArray beide = "update -q\ninstall -y -q --no-install-recommends kalkulon-fehlt\n";
    QTest::newRow("frei") << false << false << 0 << 0 << beide << QByteArray();
    QTest::newRow("wird frei") << true << true << 0 << 0 << beide
                               << QByteArray("Die Paketverwaltung ist belegt");
    QTest::newRow("bleibt belegt")
        << true << false << 0 << 1 << QByteArray() << QByteArray("Noch einmal versuchen");
    // A failure of apt's own is no lock to wait for.
    QTest::newRow("apt scheitert")
        << false << false << 100 << 100 << QByteArray("update -q\n") << QByteArray();
}

void tst_skripte::installieren_wartet_auf_apt() {
    QFETCH(bool, gesperrt);
    QFETCH(bool, freigeben);
    QFETCH(int, apt_status);
    QFETCH(int, status);
    QFETCH(QByteArray, apt_aufrufe);
    QFETCH(QByteArray, meldung);
    QTemporaryDir ordner;
    // apt-get and sudo stand in for the real ones: the test is about the wait.
    const QString aufrufe = ordner.filePath(QStringLiteral("aufrufe"));
    schreibe(ordner.filePath(QStringLiteral("apt-get")),
             "#!/bin/sh\necho \"$*\" >>\"$KALKULON_TEST_AUFRUFE\"\nexit " +
                 QByteArray::number(apt_status) + "\n",
             true);
    schreibe(ordner.filePath(QStringLiteral("sudo")), "#!/bin/sh\nexec \"$@\"\n", true);
    // A lock of apt's own kind (fcntl), held by this process.
    const QString sperre = ordner.filePath(QStringLiteral("lock-frontend"));
    schreibe(sperre, {});
    const int fd = ::open(QFile::encodeName(sperre).constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(fd >= 0);
    struct flock schloss = {};
    schloss.l_type = F_WRLCK;
    schloss.l_whence = SEEK_SET;
    if (gesperrt)
        QCOMPARE(::fcntl(fd, F_SETLK, &schloss), 0);

    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("PATH"),
                    ordner.path() + u':' + umgebung.value(QStringLiteral("PATH")));
    umgebung.insert(QStringLiteral("KALKULON_TEST_AUFRUFE"), aufrufe);
    umgebung.insert(QStringLiteral("KALKULON_APT_SPERREN"),
                    ordner.filePath(QStringLiteral("fehlt")) + u' ' + sperre);
    umgebung.insert(QStringLiteral("KALKULON_APT_FRIST"), QStringLiteral("2"));
    QProcess prozess;
    prozess.setProcessEnvironment(umgebung);
    prozess.start(QStringLiteral("sh"),
                  {skripte + QStringLiteral("/installieren.sh"), QStringLiteral("kalkulon-fehlt")});
    QByteArray aus;
    if (freigeben) {
        QVERIFY(warte_auf_zeile(prozess, meldung, aus));
        QVERIFY2(!QFile::exists(aufrufe), "apt lief, während die Sperre gehalten war");
        ::close(fd);
    }
    QVERIFY(prozess.waitForFinished(20'000));
    if (!freigeben)
        ::close(fd);
    aus += prozess.readAllStandardOutput();
    const QByteArray fehler = prozess.readAllStandardError();
    QCOMPARE(prozess.exitCode(), status);
    QVERIFY2((aus + fehler).contains(meldung), (aus + fehler).constData());
    if (meldung.isEmpty())
        QVERIFY2(!aus.contains("belegt"), aus.constData());
    QFile apt(aufrufe);
    QCOMPARE(apt.open(QIODevice::ReadOnly) ? apt.readAll() : QByteArray(), apt_aufrufe);
}

void tst_skripte::stunde_abseits_data() {
    QTest::addColumn<bool>("namensraum");
    QTest::addColumn<bool>("anderes_orca");
    // In a plain chroot this one goes without a namespace too.
    QTest::newRow("wie der Rechner es erlaubt") << true << false;
    QTest::newRow("ohne Namensraum") << false << false;
    QTest::newRow("ohne Namensraum, neben einem Orca") << false << true;
}

void tst_skripte::stunde_abseits() {
    QFETCH(bool, namensraum);
    QFETCH(bool, anderes_orca);
    // Run by root, the lesson runs under the user ID it is given (the lessons
    // of other runs on this machine, as nobody, would be waited for); run by
    // another user, as root of a user namespace, or as that user without.
    const bool root = ::getuid() == 0;
    QStringList probe_argumente = {QStringLiteral("--pid"), QStringLiteral("--fork"),
                                   QStringLiteral("--mount-proc"), QStringLiteral("true")};
    if (!root)
        probe_argumente.prepend(QStringLiteral("--user"));
    QProcess probe;
    probe.start(QStringLiteral("unshare"), probe_argumente);
    const bool erlaubt = probe.waitForFinished() && probe.exitCode() == 0;
    const bool abgeschirmt = namensraum && erlaubt;
    QByteArray kennung_root =
        QByteArray::number(50000 + QCoreApplication::applicationPid() % 10000);
    while (lebender_prozess("status", [&](const QByteArray& text) {
        return text.contains("\nUid:\t" + kennung_root + '\t');
    }))
        kennung_root = QByteArray::number(kennung_root.toInt() + 1);
    const QByteArray erwartet = root          ? kennung_root + '\n'
                                : abgeschirmt ? QByteArray("0\n")
                                              : QByteArray::number(::getuid()) + '\n';
    if (!root && !abgeschirmt && eigenes_orca())
        QSKIP("Ohne Namensraum wartete die Stunde auf das eigene Orca");
    tordner ordner;
    const QString stunde = ordner(QStringLiteral("stunde"));
    QVERIFY(QDir().mkdir(stunde));
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("KALKULON_ABSEITS_KENNUNG"), QString::fromLatin1(kennung_root));
    if (!namensraum) {
        // As in a plain chroot.
        schreibe(ordner(QStringLiteral("unshare")),
                 "#!/bin/sh\necho 'unshare: cannot change root filesystem propagation: "
                 "Invalid argument' >&2\nexit 1\n",
                 true);
        umgebung.insert(QStringLiteral("PATH"),
                        ordner.dir.path() + u':' + umgebung.value(QStringLiteral("PATH")));
    }
    // Another lesson's Orca: a process of the lesson's user by that name.
    QProcess orca;
    if (anderes_orca) {
        QVERIFY(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")),
                            ordner(QStringLiteral("orca"))));
        const QString als = QStringLiteral("--reuid=%1").arg(QString::fromLatin1(kennung_root));
        if (root)
            orca.start(QStringLiteral("setpriv"),
                       {als, QStringLiteral("--regid=%1").arg(QString::fromLatin1(kennung_root)),
                        QStringLiteral("--clear-groups"), ordner(QStringLiteral("orca")),
                        QStringLiteral("300")});
        else
            orca.start(ordner(QStringLiteral("orca")), {QStringLiteral("300")});
        QVERIFY(orca.waitForStarted());
    }
    // The lesson leaves a process behind, which must end with it.
    const QByteArray zeit = "3000." + QByteArray::number(QCoreApplication::applicationPid());
    QProcess prozess;
    prozess.setProcessEnvironment(umgebung);
    prozess.start(skripte + QStringLiteral("/abseits.sh"),
                  {stunde, QStringLiteral("sh"), QStringLiteral("-c"),
                   QStringLiteral("id -u >\"$1/kennung\"; sleep %1 & echo >\"$1/gestartet\"")
                       .arg(QString::fromLatin1(zeit)),
                   QStringLiteral("sh"), stunde});
    QByteArray aus;
    if (anderes_orca) {
        QVERIFY(warte_auf_zeile(prozess, "Warte, bis das andere Orca", aus));
        QTest::qWait(500);
        QVERIFY2(!QFile::exists(stunde + QStringLiteral("/kennung")),
                 "Die Stunde begann neben dem anderen Orca");
        orca.kill();
        orca.waitForFinished();
    }
    // Without a namespace, it waits for the Orcas of other lessons too.
    QVERIFY(prozess.waitForFinished(330'000));
    aus += prozess.readAllStandardOutput();
    QCOMPARE(prozess.exitCode(), 0);
    QCOMPARE(aus.contains("Ohne eigenen Prozess-Namensraum"), !abgeschirmt);
    QVERIFY(QFile::exists(stunde + QStringLiteral("/gestartet")));
    const QByteArray zurueckgelassen = QByteArray("sleep") + '\0' + zeit + '\0';
    QVERIFY2(!lebender_prozess("cmdline",
                               [&](const QByteArray& zeile) { return zeile == zurueckgelassen; }),
             "Ein Prozess der Stunde läuft nach ihr weiter");
    QFile kennung(stunde + QStringLiteral("/kennung"));
    QVERIFY(kennung.open(QIODevice::ReadOnly));
    QCOMPARE(kennung.readAll(), erwartet);
}

// A Qt build that another run has under way is waited for, with word of
// what it is doing, and then taken as it is.
void tst_skripte::qt_bau_nebenan() {
    QTemporaryDir ordner;
    const QString ziel = ordner.filePath(QStringLiteral("windows-0123abcd"));
    const QString bau = ordner.filePath(QStringLiteral("windows-bau-0123abcd"));
    QVERIFY(QDir().mkpath(ziel) && QDir().mkpath(bau));
    schreibe(bau + QStringLiteral("/konfiguration.log"), "-- Configuring done\n");
    schreibe(bau + QStringLiteral("/bau.log"), "[1/9] Automatic MOC\n[12/345] Building CXX x.o\n");
    const QString sperre = ordner.filePath(QStringLiteral("qt-windows.lock"));
    schreibe(sperre, {});
    const int fd = ::open(QFile::encodeName(sperre).constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(fd >= 0 && ::flock(fd, LOCK_EX) == 0);
    QProcess prozess;
    prozess.setProcessChannelMode(QProcess::MergedChannels);
    prozess.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral(". \"$1/qt_lager.sh\"; qt_schon_gebaut \"$2\" \"$3\"; echo neu"),
                   QStringLiteral("sh"), skripte, ziel, sperre});
    QByteArray aus;
    QVERIFY(warte_auf_zeile(prozess, "seit 0 min: [12/345] Building CXX x.o\n", aus));
    QVERIFY(!aus.contains(ziel.toUtf8()));
    schreibe(ziel + QStringLiteral("/fertig"), {});
    ::close(fd);
    QVERIFY(prozess.waitForFinished(20'000));
    aus += prozess.readAll();
    QCOMPARE(prozess.exitCode(), 0);
    QVERIFY2(aus.endsWith('\n' + ziel.toUtf8() + '\n'), aus.constData());
}

// A Qt build of its own says what it does once a minute, and the one who
// reads its folder with $(...) gets it as soon as the build ends.
void tst_skripte::qt_bau_hier() {
    QTemporaryDir ordner;
    const QString bau = ordner.filePath(QStringLiteral("windows-bau-0123abcd"));
    QVERIFY(QDir().mkpath(bau));
    schreibe(bau + QStringLiteral("/bau.log"), "[1/9] Automatic MOC\n[12/345] Building CXX x.o\n");
    QProcess prozess;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("KALKULON_QT_MELDEN_ALLE"), QStringLiteral("1"));
    prozess.setProcessEnvironment(umgebung);
    prozess.setProcessChannelMode(QProcess::MergedChannels);
    prozess.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("ordner=$(sh -c '. \"$1/qt_lager.sh\"; qt_bau_melden \"$2\" "
                                  "Windows; sleep 2.5; echo \"$2\"' sh \"$1\" \"$2\"); "
                                  "echo \"zurück: $ordner\"; sleep 30"),
                   QStringLiteral("sh"), skripte, bau});
    QByteArray aus;
    QVERIFY(warte_auf_zeile(prozess, "zurück: " + bau.toUtf8() + '\n', aus));
    QVERIFY2(aus.contains("Qt (Windows) im Bau seit 0 min: [12/345] Building CXX x.o\n"),
             aus.constData());
    // Nothing of it is left to speak after the build.
    QTest::qWait(1500);
    aus += prozess.readAllStandardOutput();
    prozess.kill();
    prozess.waitForFinished();
    QVERIFY2(aus.endsWith("zurück: " + bau.toUtf8() + '\n'), aus.constData());
}

QTEST_GUILESS_MAIN(tst_skripte)
#include "tst_skripte.moc"
