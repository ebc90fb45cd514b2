// The start of the window program and what it leaves behind: the program
// file on its command line, the folder its dialogs open in, and no state of
// Qt's own in the registry or the user's settings after Laden and Speichern.
#include "aufgabenfenster.h"
#include "dialoghelfer.h"
#include "fenster.h"
#include "fensterhelfer.h"
#include "sprache.h"
#include "start.h"
#include "systempfad.h"
#include "testdateien.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Everything Qt's widgets keep for themselves where they keep it unless told
// otherwise: the registry on Windows, QtProject.conf in the configuration
// folder on Linux. Opening Qt's key would make it: it is looked for first.
// Read from where it lies, not where the program may have pointed Qt.
QMap<QString, QVariant> qt_eigenes([[maybe_unused]] const QString& konfiguration) {
#ifdef Q_OS_WIN
    const QString ort = QStringLiteral("HKEY_CURRENT_USER\\Software");
    if (!QSettings(ort, QSettings::NativeFormat).childGroups().contains("QtProject"))
        return {{"<kein Schlüssel>", {}}};
    QSettings einstellungen(ort + "\\QtProject", QSettings::NativeFormat);
#else
    QSettings einstellungen(konfiguration + "/QtProject.conf", QSettings::IniFormat);
#endif
    einstellungen.setFallbacksEnabled(false);
    QMap<QString, QVariant> werte;
    for (const QString& schluessel : einstellungen.allKeys())
        werte.insert(schluessel, einstellungen.value(schluessel));
    return werte;
}

// What another Qt program's file dialog left: a folder, a history and a
// view that Qt's own defaults never give.
const QMap<QString, QVariant> fremder_zustand{
    {"FileDialog/history", QStringList{"file:///fremd/verlauf"}},
    {"FileDialog/viewMode", "List"},
    {"FileDialog/qtVersion", "6.4.2"},
};

// Put where another program's dialog keeps it; taken away again at the end
// of the scope, with what was there before put back.
class tfremder_dialogzustand {
  public:
    // Opening the key makes it: what was there is read first.
    explicit tfremder_dialogzustand(const QString& konfiguration)
        : vorher(qt_eigenes(konfiguration)),
#ifdef Q_OS_WIN
          ort("HKEY_CURRENT_USER\\Software\\QtProject\\OrganizationDefaults",
              QSettings::NativeFormat)
#else
          ort(konfiguration + "/QtProject.conf", QSettings::IniFormat)
#endif
    {
        for (auto it = fremder_zustand.begin(); it != fremder_zustand.end(); ++it)
            ort.setValue(it.key(), it.value());
        // A folder that exists, beside the one the test starts in.
        ort.setValue("FileDialog/lastVisited",
                     QUrl::fromLocalFile(QFileInfo(konfiguration).path()).toString());
        ort.sync();
    }
    ~tfremder_dialogzustand() {
        ort.remove("FileDialog");
        ort.sync();
#ifdef Q_OS_WIN
        if (vorher.contains("<kein Schlüssel>")) {
            QSettings("HKEY_CURRENT_USER\\Software", QSettings::NativeFormat).remove("QtProject");
            return;
        }
#endif
        for (auto it = vorher.begin(); it != vorher.end(); ++it) {
            if (it.key().startsWith("OrganizationDefaults/FileDialog/"))
                ort.setValue(it.key().mid(21), it.value());
        }
    }
    tfremder_dialogzustand(const tfremder_dialogzustand&) = delete;
    tfremder_dialogzustand& operator=(const tfremder_dialogzustand&) = delete;

  private:
    const QMap<QString, QVariant> vorher;
    QSettings ort;
};

} // namespace

class tst_start : public QObject {
    Q_OBJECT
  public:
    explicit tst_start(QString daheim) : daheim_(std::move(daheim)) {}

  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keine_spuren();
    void befehlszeile_data();
    void befehlszeile();
    void arbeitsordner_data();
    void arbeitsordner();
    void andere_aufgabe_im_ordner_der_aufgabe_data();
    void andere_aufgabe_im_ordner_der_aufgabe();

  private:
    const QString daheim_;
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<TForm1> f;
    std::unique_ptr<tdialoghelfer> dialoge;
};

void tst_start::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    // As the program sets itself up.
    sprache_einrichten(*qApp);
}

void tst_start::init() {
    ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(ordner->isValid());
    fenster_oeffnen(f, dialoge);
}

void tst_start::cleanup() {
    fenster_schliessen(f, dialoge);
    ordner.reset();
}

// Qt's file dialog would note its folders, its history and its view on
// closing, where every Qt program of the user keeps them; the next start
// would read them back, and the other programs' would be read or lost.
void tst_start::keine_spuren() {
    const QString konfiguration = daheim_ + "/.config";
    const tfremder_dialogzustand fremd(konfiguration);
    const QMap<QString, QVariant> vorher = qt_eigenes(konfiguration);
    const tarbeitsordner hier(ordner->path());
    const QString aufgabe = ordner->filePath("a.aufgabe");
    schreiben(aufgabe, "Titel: T\nTest: a\n");
    // How the first dialog of the process opened: the other program's view
    // and folder would show there.
    QFileDialog::ViewMode ansicht = QFileDialog::List;
    QString erster_ordner;
    QStringList verlauf;
    // Ctrl+T's dialog ("Andere Aufgabe …" after the first).
    const auto aufgabe_waehlen = [&] {
        dialoge->dann([&](QWidget* w) {
            auto* d = static_cast<QFileDialog*>(w);
            if (erster_ordner.isEmpty()) {
                ansicht = d->viewMode();
                erster_ordner = d->directory().absolutePath();
                verlauf = d->history();
            }
            tdialoghelfer::datei_annehmen(w, aufgabe);
        });
        if (f->aufgabenfenster() && f->aufgabenfenster()->hat_aufgabe()) {
            f->aufgabenfenster()->andere->click();
        } else {
            f->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f.get()));
            QTest::keyClick(f.get(), Qt::Key_T, Qt::ControlModifier);
        }
        QTRY_VERIFY(dialoge->alle_beantwortet());
        QTRY_VERIFY(f->aufgabenfenster() && f->aufgabenfenster()->hat_aufgabe());
    };
    // First, too: on Linux the first guarded dialog points Qt's settings away
    // for the rest of the process.
    aufgabe_waehlen();
    QCOMPARE(ansicht, QFileDialog::Detail);
    QCOMPARE(erster_ordner, QDir(ordner->path()).absolutePath());
    QVERIFY2(!verlauf.join(' ').contains("fremd"), qPrintable(verlauf.join(' ')));
    const QString quelle = ordner->filePath("quelle.txt");
    schreiben(quelle, "00 END\r\n");
    dialoge->datei_waehlen(quelle);
    klicken(f->Button1);
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), QStringList{"00 END"});
    dialoge->datei_waehlen(ordner->filePath("kopie.txt"));
    klicken(f->Button2);
    QVERIFY(QFile::exists(ordner->filePath("kopie.txt")));
    dialoge->abbrechen();
    klicken(f->Button1);
    aufgabe_waehlen();
    fenster_schliessen(f, dialoge);

    QCOMPARE(qt_eigenes(konfiguration), vorher);
#ifdef Q_OS_WIN
    const QStringList eigene{"Documents"};
#else
    const QStringList eigene{".config", "Documents"};
    QCOMPARE(QDir(konfiguration).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"QtProject.conf"});
#endif
    QCOMPARE(QDir(daheim_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             eigene);
}

void tst_start::befehlszeile_data() {
    // <ordner> for the folder the program starts in, <system> for the same in
    // the system's form.
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QStringList>("zeilen");
    // The error box's text, <fehlt> for the missing file's full path and
    // <grund> for the system's reason; empty for none.
    QTest::addColumn<QString>("fehler");
    const QStringList programm{"00 LDA 10 Zähler", "01 END", "10 DEF 5"};
    const QStringList alt{"99 ALT"};
    QTest::newRow("keine Datei") << QStringList{} << alt << QString();
    QTest::newRow("relativ zum Startordner")
        << QStringList{"Schüler Programm.txt"} << programm << QString();
    QTest::newRow("voller Pfad") << QStringList{"<ordner>/Schüler Programm.txt"} << programm
                                 << QString();
    QTest::newRow("in der Form des Systems")
        << QStringList{"<system>Schüler Programm.txt"} << programm << QString();
    QTest::newRow("Datei fehlt") << QStringList{"fehlt.txt"} << alt
                                 << "Datei <fehlt> kann nicht geöffnet werden. <grund>";
    QTest::newRow("zwei Dateien") << QStringList{"Schüler Programm.txt", "fehlt.txt"} << alt
                                  << "Nur eine Programmdatei erlaubt.";
    QTest::newRow("zwei Aufgaben") << QStringList{"a.aufgabe", "Schüler Programm.txt", "b.AUFGABE"}
                                   << alt << "Nur eine Aufgabe erlaubt.";
}

// As "Laden" would load it: into the list and the editor, its encoding kept
// for saving; a file that cannot be read gives the usual box.
void tst_start::befehlszeile() {
    QFETCH(QStringList, argumente);
    QFETCH(QStringList, zeilen);
    QFETCH(QString, fehler);
    schreiben(ordner->filePath("Schüler Programm.txt"),
              "\xEF\xBB\xBF" +
                  QStringList{"00 LDA 10 Zähler", "01 END", "10 DEF 5"}.join("\r\n").toUtf8());
    programm_uebernehmen(*f, {"99 ALT"});
    tstart start;
    {
        const tarbeitsordner hier(ordner->path());
        argumente.replaceInStrings("<ordner>", ordner->path());
        argumente.replaceInStrings("<system>", systemform(ordner->path() + "/"));
        start = befehlszeile_lesen(QStringList{"kalkulon"} + argumente);
    }
    std::vector<tmeldungsbox> boxen;
    if (!fehler.isEmpty())
        dialoge->ok_merken(boxen);
    f->befehlszeile_ausfuehren(start);

    QCOMPARE(zeilen_der_ansicht(f->ListBox1), zeilen);
    if (fehler.isEmpty()) {
        QVERIFY(boxen.empty());
        if (zeilen != QStringList{"99 ALT"}) {
            QCOMPARE(f->Memo2->toPlainText(), editortext(zeilen));
            QCOMPARE(f->programm_kodierung, tkodierung::utf8);
        }
        return;
    }
    QFile fehlt(ordner->filePath("fehlt.txt"));
    QVERIFY(!fehlt.open(QIODevice::ReadOnly));
    fehler.replace("<fehlt>", systemform(QFileInfo(fehlt).absoluteFilePath()));
    fehler.replace("<grund>", fehlt.errorString());
    QCOMPARE(boxen.size(), 1u);
    QCOMPARE(boxen[0].titel, QString("Kalkulon 2.0"));
    QCOMPARE(boxen[0].text, fehlerbox_text(fehler));
    QCOMPARE(boxen[0].symbol, QMessageBox::Critical);
    QVERIFY(f->isVisible());
}

void tst_start::arbeitsordner_data() {
    // The folder the program starts in; empty for one of the test's own.
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("dokumente");
    QTest::newRow("im Programmordner") << QCoreApplication::applicationDirPath() << true;
    QTest::newRow("anderswo") << QString() << false;
#ifdef Q_OS_WIN
    const QString windows = qEnvironmentVariable("SystemRoot");
    QVERIFY(!windows.isEmpty());
    QTest::newRow("im Windows-Ordner") << windows << true;
    QTest::newRow("im Systemordner") << windows + "/System32" << true;
    QTest::newRow("unter dem Systemordner") << windows + "/System32/drivers" << false;
#endif
}

void tst_start::arbeitsordner() {
    QFETCH(QString, start);
    QFETCH(bool, dokumente);
    if (start.isEmpty())
        start = ordner->path();
    QVERIFY(QDir(start).exists());
    const tarbeitsordner hier(start);
    arbeitsordner_waehlen();
    const QString eigene = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(QDir(eigene).exists());
    QCOMPARE(QDir::current(), QDir(dokumente ? eigene : start));
}

void tst_start::andere_aufgabe_im_ordner_der_aufgabe_data() {
    // How the exercise came: on the command line, or through Ctrl+T's dialog
    // with a Laden from the working folder after it.
    QTest::addColumn<bool>("befehlszeile");
    QTest::newRow("von der Befehlszeile") << true;
    QTest::newRow("gewählt, dann anderswo geladen") << false;
}

// "Andere Aufgabe …" opens where the exercise lies, which is seldom where
// the program started or the last program came from.
void tst_start::andere_aufgabe_im_ordner_der_aufgabe() {
    QFETCH(bool, befehlszeile);
    QVERIFY(QDir(ordner->path()).mkpath("Arbeit"));
    QVERIFY(QDir(ordner->path()).mkpath("Aufgaben"));
    const QString aufgabe = ordner->filePath("Aufgaben/a.aufgabe");
    schreiben(aufgabe, "Titel: T\nTest: a\n");
    schreiben(ordner->filePath("Arbeit/p.txt"), "00 END\r\n");
    const tarbeitsordner hier(ordner->filePath("Arbeit"));
    if (befehlszeile) {
        f->befehlszeile_ausfuehren(befehlszeile_lesen({"kalkulon", aufgabe}));
    } else {
        dialoge->datei_waehlen(aufgabe);
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QTest::keyClick(f.get(), Qt::Key_T, Qt::ControlModifier);
        QTRY_VERIFY(dialoge->alle_beantwortet());
        dialoge->datei_waehlen(ordner->filePath("Arbeit/p.txt"));
        klicken(f->Button1);
        QCOMPARE(zeilen_der_ansicht(f->ListBox1), QStringList{"00 END"});
    }
    QTRY_VERIFY(f->aufgabenfenster() && f->aufgabenfenster()->hat_aufgabe());
    QString geoeffnet;
    dialoge->dann([&](QWidget* w) {
        geoeffnet = static_cast<QFileDialog*>(w)->directory().absolutePath();
        static_cast<QDialog*>(w)->reject();
    });
    f->aufgabenfenster()->andere->click();
    QTRY_VERIFY(dialoge->alle_beantwortet());
    QCOMPARE(geoeffnet, QDir(ordner->filePath("Aufgaben")).absolutePath());
}

// The user's home and settings lie in a folder of the test's own, from
// before Qt first looks for them: the check sees nothing that other programs
// left there, and leaves nothing behind.
int main(int argc, char* argv[]) {
    QTemporaryDir daheim;
    if (!daheim.isValid() || !QDir(daheim.path()).mkpath("Documents"))
        qFatal("kein Ordner auf Zeit");
    qputenv("HOME", QFile::encodeName(daheim.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(daheim.path() + "/.config"));
    QApplication anwendung(argc, argv);
    tst_start test(daheim.path());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_start.moc"
