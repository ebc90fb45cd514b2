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
// closing; the next start would read them back.
void tst_start::keine_spuren() {
    const QString konfiguration = daheim_ + "/.config";
    const QMap<QString, QVariant> vorher = qt_eigenes(konfiguration);
    const QString aufgabe = ordner->filePath("a.aufgabe");
    schreiben(aufgabe, "Titel: T\nTest: a\n");
    // Ctrl+T's dialog ("Andere Aufgabe …" after the first).
    const auto aufgabe_waehlen = [&] {
        dialoge->datei_waehlen(aufgabe);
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
    // The exercise's dialog, last: on Windows a later dialog would clear
    // what an earlier one left.
    aufgabe_waehlen();
    fenster_schliessen(f, dialoge);

    QCOMPARE(qt_eigenes(konfiguration), vorher);
    QCOMPARE(QDir(daheim_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Documents"});
    QCOMPARE(QDir(konfiguration).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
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
    QTest::addColumn<bool>("im_programmordner");
    QTest::newRow("im Programmordner") << true;
    QTest::newRow("anderswo") << false;
}

void tst_start::arbeitsordner() {
    QFETCH(bool, im_programmordner);
    const QString start =
        im_programmordner ? QCoreApplication::applicationDirPath() : ordner->path();
    const tarbeitsordner hier(start);
    arbeitsordner_waehlen();
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(QDir(dokumente).exists());
    QCOMPARE(QDir::current(), QDir(im_programmordner ? dokumente : start));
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
