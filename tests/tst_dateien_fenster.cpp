// "Laden" and "Speichern" in the real window, with real files in a
// temporary folder and the real file dialogs.
#include "dialoghelfer.h"
#include "fenster.h"
#include "fensterhelfer.h"
#include "sprache.h"
#include "systempfad.h"

#include <QAccessible>
#include <QCompleter>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#ifdef KALKULON_PLATTFORM_PRIVAT
#include <qpa/qwindowsysteminterface.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// The ANSI code page here is Windows-1252.
QByteArray kodiert(const QString& art, const QString& text) {
    // toUtf8 puts no mark in front, so the three mark bytes are added here; the branch below
    // leaves them out and tests files that can only be recognised by their bytes.
    if (art == "utf8")
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    if (art == "utf8 ohne marke")
        return text.toUtf8();
    if (art == "utf16le" || art == "utf16be")
        return utf16(text, art == "utf16le");
    // Every other name ends up here, not just "ansi", so a misspelt encoding in a data row quietly
    // yields Windows-1252 bytes.
    return windows_1252(text);
}

// What saving must write: CR LF after every line; an empty program is an
// empty file.
QByteArray gespeichert(const QString& art, const QStringList& zeilen) {
    // join only puts CR LF between lines, so the last one is added by hand: {"a", ""} becomes "a",
    // CR LF, CR LF. Without the test for an empty list, no lines at all would still give one CR LF
    // and, for "utf8", a mark.
    return zeilen.isEmpty() ? QByteArray() : kodiert(art, zeilen.join("\r\n") + "\r\n");
}

QByteArray lesen(const QString& pfad) {
    QFile datei(pfad);
    // A text that no test file holds, so that a missing file never compares equal to an empty one.
    if (!datei.open(QIODevice::ReadOnly))
        return "<fehlt>";
    return datei.readAll();
}

// Folders are listed as well, so that a stray one is noticed. entryList sorts by name, which is
// why the tests can compare with a fixed order such as {"kopie", "quelle.txt"}.
QStringList dateien(const QTemporaryDir& ordner) {
    return QDir(ordner.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

#ifdef Q_OS_WIN
// A file held open without shared delete access cannot be replaced, so the
// save fails once it has written the new bytes elsewhere.
class tschreibsperre {
  public:
    explicit tschreibsperre(const QString& datei) {
        // OPEN_EXISTING means the file must be there already. If the call fails, griff holds
        // INVALID_HANDLE_VALUE and the destructor closes nothing. The converted path is a
        // temporary that lives until the end of this statement, long enough for the call.
        griff = CreateFileW(
            reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(datei).utf16()), GENERIC_READ,
            FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~tschreibsperre() {
        if (griff != INVALID_HANDLE_VALUE)
            CloseHandle(griff);
    }
    // A copy would own the same handle and close it a second time.
    tschreibsperre(const tschreibsperre&) = delete;
    tschreibsperre& operator=(const tschreibsperre&) = delete;

  private:
    HANDLE griff = INVALID_HANDLE_VALUE;
};
#else
// Writes beyond 64 bytes fail with "File too large" instead of a signal, so
// the save fails part-way through its bytes.
class tschreibsperre {
  public:
    explicit tschreibsperre(const QString&) {
        // The old limit is kept for the destructor. Only the soft limit is lowered afterwards; the
        // hard one stays, so an ordinary user may raise the soft limit again.
        getrlimit(RLIMIT_FSIZE, &alt);
        // The signal's default action would end the whole test program. It is ignored before the
        // limit drops, and the destructor goes the other way round, so the low limit never meets
        // the default action.
        vorher = std::signal(SIGXFSZ, SIG_IGN);
        rlimit neu = alt;
        // The limit counts for every file the process writes, a test log sent to a file included,
        // so an object of this class should live only as long as the save it disturbs.
        neu.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~tschreibsperre() {
        setrlimit(RLIMIT_FSIZE, &alt);
        std::signal(SIGXFSZ, vorher);
    }
    tschreibsperre(const tschreibsperre&) = delete;
    tschreibsperre& operator=(const tschreibsperre&) = delete;

  private:
    rlimit alt{};
    void (*vorher)(int) = SIG_DFL;
};
#endif

// An umlaut, a euro sign, ß and an empty line: all of it exists in Windows-1252 too, so the same
// program can go through every encoding in the table without loss.
const QStringList programm = {"00 LDA 10 Zähler €", "", "01 END", "10 DEF 5 Größe"};

} // namespace

class tst_dateien_fenster : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void laden_und_speichern_data();
    void laden_und_speichern();
    void speichern_vor_laden_data();
    void speichern_vor_laden();
    void kodierung_gemerkt();
    void kleinbuchstaben_unveraendert();
    void editor_behaelt_zeichen_data();
    void editor_behaelt_zeichen();
    void laden_abgebrochen_data();
    void laden_abgebrochen();
    void laden_abgebrochen_hinterlaesst_nichts();
    void speichern_abgebrochen();
    void laden_beim_zaehler();
    void laden_unmoeglich();
    void laden_ohne_speicher();
    void speichern_unmoeglich_data();
    void speichern_unmoeglich();
    void box_zeigt_klartext();
    void speichern_im_geschuetzten_ordner();
    void dateidialog_gross_genug_data();
    void dateidialog_gross_genug();
    void getippt_mit_ergaenzungen();

  private:
    // Not a slot, so Qt Test does not run it as a test of its own;
    // speichern_im_geschuetzten_ordner calls it with the folder to use.
    void geschuetzt_speichern(const QString& geschuetzt);

    // Made anew by init for each test function and each data row, and cleared by cleanup, so no
    // test sees the files, the window or the dialogs of another.
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<TForm1> f;
    std::unique_ptr<tdialoghelfer> dialoge;

    QString pfad(const QString& name) const { return ordner->filePath(name); }
    // With fehler, the error box that follows is answered too.
    void laden(const QString& datei, bool fehler = false) {
        // The answers are lined up before the click, because the dialogs come up and must be
        // answered while the click is still being handled. Their order is the order in which the
        // dialogs appear: first the file dialog, then the error box.
        dialoge->datei_waehlen(datei);
        if (fehler)
            dialoge->ok();
        klicken(f->Button1);
    }
    void speichern(const QString& datei, bool fehler = false) {
        dialoge->datei_waehlen(datei);
        if (fehler)
            dialoge->ok();
        klicken(f->Button2);
    }
};

void tst_dateien_fenster::initTestCase() {
    // Each test closes its window. Without this, closing the last one would ask the application to
    // quit while further tests still need its event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    sprache_einrichten(*qApp);
}

void tst_dateien_fenster::init() {
    ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(ordner->isValid());
    fenster_oeffnen(f, dialoge);
}

void tst_dateien_fenster::cleanup() {
    // The folder goes last, so it still exists while the window and its dialogs are being closed.
    // Qt Test calls cleanup after a failed test too, and resetting the QTemporaryDir deletes the
    // files in it.
    fenster_schliessen(f, dialoge);
    ordner.reset();
}

void tst_dateien_fenster::laden_und_speichern_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("inhalt");
    QTest::addColumn<QStringList>("zeilen");
    // With a line end after the last line too, the form that saving writes; the rows that use join
    // alone check a last line without one.
    const QString crlf = programm.join("\r\n") + "\r\n";
    QTest::newRow("utf8 mit marke") << "utf8" << crlf << programm;
    QTest::newRow("utf16le mit marke") << "utf16le" << crlf << programm;
    QTest::newRow("utf16be mit marke") << "utf16be" << crlf << programm;
    QTest::newRow("utf16le lf ohne ende") << "utf16le" << programm.join("\n") << programm;
    QTest::newRow("ansi umlaute") << "ansi" << crlf << programm;
    // Without a mark, only the bytes tell UTF-8 from Windows-1252: the ö in "Größe" is C3 B6 in
    // the one and F6 in the other. Saving must leave the mark out again.
    QTest::newRow("utf8 ohne marke lf") << "utf8 ohne marke" << programm.join("\n") << programm;
    QTest::newRow("cr") << "ansi" << programm.join("\r") << programm;
    QTest::newRow("cr am ende") << "ansi" << programm.join("\r") + "\r" << programm;
    QTest::newRow("lf") << "ansi" << programm.join("\n") << programm;
    QTest::newRow("lf am ende") << "ansi" << programm.join("\n") + "\n" << programm;
    QTest::newRow("crlf") << "ansi" << programm.join("\r\n") << programm;
    // CR LF counts as one line end, but LF followed by CR as two: after "d" the LF ends that line
    // and the CR ends an empty one, which gives a, b, c, d, "", e.
    QTest::newRow("gemischt") << "ansi"
                              << "a\r\nb\nc\rd\n\re\r\n"
                              << QStringList{"a", "b", "c", "d", "", "e"};
    // Only the last line end closes the text without starting a new line, so the first CR LF ends
    // "a" and the second ends an empty line: two lines, not one or three.
    QTest::newRow("zwei zeilenenden am ende") << "utf8"
                                              << "a\r\n\r\n"
                                              << QStringList{"a", ""};
    // The file holds just the three mark bytes. It loads as no lines, and saving gives an empty
    // file without the mark, as gespeichert returns no bytes for an empty list.
    QTest::newRow("nur marke") << "utf8"
                               << "" << QStringList{};
    QTest::newRow("leer") << "ansi"
                          << "" << QStringList{};
}

// The lines reach the list and the editor as they are; saving writes them
// back in the file's encoding with CR LF, under exactly the chosen name.
void tst_dateien_fenster::laden_und_speichern() {
    QFETCH(QString, art);
    QFETCH(QString, inhalt);
    QFETCH(QStringList, zeilen);
    schreiben(pfad("quelle.txt"), kodiert(art, inhalt));
    // An old program in the list shows that loading replaces it instead of adding to it, and that
    // an empty file empties the list.
    programm_uebernehmen(*f, {"99 ALT"});
    // Accepting skips the dialog's own check of the name: its mode says
    // what it would take.
    QStringList endungen;
    std::vector<QFileDialog::FileMode> modi;
    // Lines up one answer that first notes the dialog's settings. The path is captured by value,
    // since the answer runs after this lambda has returned; the two lists are captured by
    // reference and outlive both clicks.
    const auto waehlen = [&](const QString& datei) {
        dialoge->dann([&endungen, &modi, datei](QWidget* w) {
            endungen.append(static_cast<QFileDialog*>(w)->defaultSuffix());
            modi.push_back(static_cast<QFileDialog*>(w)->fileMode());
            tdialoghelfer::datei_annehmen(w, datei);
        });
    };
    waehlen(pfad("quelle.txt"));
    klicken(f->Button1);
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), zeilen);
    QCOMPARE(f->Memo2->toPlainText(), editortext(zeilen));
    // Loading runs nothing, so the three register fields of the new window are still empty.
    QCOMPARE(register_felder(*f), QStringList({"", "", ""}));
    // The dialog must be gone once the click is done, not stay behind as a hidden child of the
    // window.
    QVERIFY(f->findChildren<QFileDialog*>().isEmpty());

    waehlen(pfad("kopie"));
    klicken(f->Button2);
    QCOMPARE(lesen(pfad("kopie")), gespeichert(art, zeilen));
    // Exactly these two names: no temporary file is left over, and "kopie" has not been given an
    // ending.
    QCOMPARE(dateien(*ordner), QStringList({"kopie", "quelle.txt"}));
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), zeilen);
    QVERIFY(f->findChildren<QFileDialog*>().isEmpty());
    // An empty default suffix for both dialogs, otherwise QFileDialog would turn a typed "kopie"
    // into a name with an ending.
    QCOMPARE(endungen, QStringList({"", ""}));
    // Loading takes only a file that exists; saving must also accept a name that does not exist
    // yet.
    QCOMPARE(modi, std::vector({QFileDialog::ExistingFile, QFileDialog::AnyFile}));
    QCOMPARE(dialoge->gesehen.size(), 2u);
    QCOMPARE(dialoge->gesehen[0].text, QString("oeffnen"));
    QCOMPARE(dialoge->gesehen[1].text, QString("speichern"));
}

void tst_dateien_fenster::speichern_vor_laden_data() {
    QTest::addColumn<QStringList>("editor");
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<QString>("art");
    QTest::newRow("ansi") << QStringList{"00 lda 10 äöü ÄÖÜ ß €", "", "10 def 5"}
                          << QStringList{"00 LDA 10 äöü ÄÖÜ ß €", "", "10 DEF 5"} << "ansi";
    // The editor raises only a to z, even within a comment: in "łódź" the d becomes D while ł, ó
    // and ź stay. Windows-1252 has no ł or ź, so this program is saved as UTF-8 with a mark.
    QTest::newRow("nicht in ansi") << QStringList{"00 lda 10 łódź", "01 end"}
                                   << QStringList{"00 LDA 10 łóDź", "01 END"} << "utf8";
    QTest::newRow("leer") << QStringList{} << QStringList{} << "ansi";
}

// Without a file loaded, the ANSI code page without a mark, unless that would
// lose characters.
void tst_dateien_fenster::speichern_vor_laden() {
    QFETCH(QStringList, editor);
    QFETCH(QStringList, zeilen);
    QFETCH(QString, art);
    programm_uebernehmen(*f, editor);
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), zeilen);
    speichern(pfad("p.txt"));
    QCOMPARE(lesen(pfad("p.txt")), gespeichert(art, zeilen));
}

// Neither "Neu" nor the editor forgets the encoding of the last file loaded.
void tst_dateien_fenster::kodierung_gemerkt() {
    schreiben(pfad("be.txt"), kodiert("utf16be", "00 END\r\n"));
    laden(pfad("be.txt"));
    klicken(f->Button5);
    QCOMPARE(f->ListBox1->model()->rowCount(), 0);
    // The ä would fit into the ANSI code page, so a window that had forgotten the encoding would
    // write an ANSI file here and the comparison below would fail.
    programm_uebernehmen(*f, {"00 lda 10 ä", "01 end"});
    speichern(pfad("neu.txt"));
    QCOMPARE(lesen(pfad("neu.txt")), gespeichert("utf16be", {"00 LDA 10 ä", "01 END"}));
}

// A lowercase mnemonic from a file is unknown to the machine until it has
// gone through the editor.
void tst_dateien_fenster::kleinbuchstaben_unveraendert() {
    schreiben(pfad("klein.txt"), "00 lda 10\r\n10 DEF 3\r\n");
    laden(pfad("klein.txt"));
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), QStringList({"00 lda 10", "10 DEF 3"}));
    QCOMPARE(f->Memo2->toPlainText(), QString("00 lda 10\n10 DEF 3\n"));
    klicken(f->Button3);
    // The fields are the line just run, the next counter and the accumulator. The unknown "lda"
    // only moves the counter on to 1; the accumulator stays 0 although cell 10 is defined as 3.
    QCOMPARE(register_felder(*f), QStringList({"00 lda 10", "1", "0"}));
    klicken(f->Button5);
    klicken(f->Button8);
    klicken(f->Button7);
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), QStringList({"00 LDA 10", "10 DEF 3"}));
    klicken(f->Button3);
    QCOMPARE(register_felder(*f), QStringList({"00 LDA 10", "1", "3"}));
}

// A loaded program taken back from the editor unchanged is saved byte for
// byte as it came: no-break spaces, separators and all.
void tst_dateien_fenster::editor_behaelt_zeichen_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<QStringList>("zeilen");
    // QPlainTextEdit hands a no-break space back as an ordinary one in toPlainText, so lines
    // rebuilt from that text alone would differ from the file. One line consists of nothing but
    // such a space.
    QTest::newRow("feste leerzeichen")
        << "ansi"
        << QStringList{QStringLiteral("00 LDA 10\u00A0; ÄÖÜ\u00A0€"), QStringLiteral("\u00A0"),
                       "01 END", "10 DEF 5"};
    // The editor would take these for line or block ends.
    QTest::newRow("zeilen- und absatztrenner")
        << "utf8"
        << QStringList{QStringLiteral("00 LDA 10 A\u2028B"), QStringLiteral("\u2029"),
                       QStringLiteral("\u2028\u2028X\u2029\u2028"), "01 END"};
    // Qt's text document uses these two code points inside itself to mark where a frame begins and
    // ends, and toPlainText turns them into line ends. In a program they are characters like
    // others and must survive.
    QTest::newRow("rahmenzeichen") << "utf8"
                                   << QStringList{QStringLiteral("00 INC \uFDD0 \uFDD1"),
                                                  QStringLiteral("\uFDD1\u2029\uFDD0")};
    QStringList viele;
    // Every seventh line, 715 of the 5000, carries both separators, so lines with and without them
    // alternate over a long text. The numbers start again at 0 after 99, so equal lines occur many
    // times.
    for (int i = 0; i < 5000; ++i)
        viele.append(i % 7 == 0 ? QStringLiteral("%1 INC\u2028\u2029").arg(i % 100)
                                : QStringLiteral("%1 DEC").arg(i % 100));
    QTest::newRow("langes programm") << "utf8" << viele;
}

void tst_dateien_fenster::editor_behaelt_zeichen() {
    QFETCH(QString, art);
    QFETCH(QStringList, zeilen);
    // Built in the very form that saving writes, with CR LF after the last line, so the saved file
    // can be compared with these bytes directly.
    const QByteArray bytes = gespeichert(art, zeilen);
    schreiben(pfad("nbsp.txt"), bytes);
    laden(pfad("nbsp.txt"));
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), zeilen);
    // Button8 opens the editor and Button7 takes its text into the list; nothing is typed in
    // between.
    klicken(f->Button8);
    klicken(f->Button7);
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), zeilen);
    speichern(pfad("zurueck.txt"));
    QCOMPARE(lesen(pfad("zurueck.txt")), bytes);
}

void tst_dateien_fenster::laden_abgebrochen_data() {
    QTest::addColumn<QStringList>("liste");
    QTest::newRow("leere liste") << QStringList{};
    QTest::newRow("programm") << QStringList{"00 INC", "", "01 END"};
}

// Cancelling still copies the program list into the editor, so the typed
// text is lost.
void tst_dateien_fenster::laden_abgebrochen() {
    QFETCH(QStringList, liste);
    // The row with the empty list leaves the new window untouched, so there cancelling meets a
    // list that was never filled.
    if (!liste.isEmpty())
        programm_uebernehmen(*f, liste);
    klicken(f->Button8);
    // Differs from the list on purpose. Button9 leaves the editor without taking the text over, so
    // the list still holds the old program when the load is cancelled.
    f->Memo2->setPlainText("00 dec\n01 neg");
    klicken(f->Button9);
    dialoge->abbrechen();
    klicken(f->Button1);
    QCOMPARE(dialoge->gesehen.size(), 1u);
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), liste);
    QCOMPARE(f->Memo2->toPlainText(), editortext(liste));
}

// A whole process that cancelled one Laden: Qt's dialog state would be left
// in the temporary folder or the user's settings. The temporary folder and
// home are the child's own, so that nothing else is counted.
void tst_dateien_fenster::laden_abgebrochen_hinterlaesst_nichts() {
    QVERIFY(QDir(ordner->path()).mkpath("zeit"));
    QVERIFY(QDir(ordner->path()).mkpath("daheim/laufzeit"));
    // Qt accepts a runtime directory only if it belongs to the user and nobody else has rights to
    // it, hence read, write and enter for the owner alone.
    QVERIFY(QFile::setPermissions(pfad("daheim/laufzeit"), QFileDevice::ReadOwner |
                                                               QFileDevice::WriteOwner |
                                                               QFileDevice::ExeOwner));
    QProcess kind;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // Unix looks at TMPDIR, Windows at TEMP and TMP; setting all three sends the child to the same
    // folder on either.
    for (const char* name : {"TMPDIR", "TEMP", "TMP"})
        umgebung.insert(name, QDir::toNativeSeparators(pfad("zeit")));
    umgebung.insert("HOME", pfad("daheim"));
    // A value inherited from the session would take precedence over HOME and lead the settings
    // past the folder that is searched below.
    umgebung.insert("XDG_CONFIG_HOME", pfad("daheim/.config"));
    // Qt would make one in the temporary folder, as a desktop session has.
    umgebung.insert("XDG_RUNTIME_DIR", pfad("daheim/laufzeit"));
    kind.setProcessEnvironment(umgebung);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    // The program starts itself again with a function and a data row as its argument, so the child
    // runs only that row, with the usual init and cleanup around it.
    kind.start(QCoreApplication::applicationFilePath(), {"laden_abgebrochen:programm"});
    QVERIFY(kind.waitForFinished(60'000));
    const QByteArray ausgabe = kind.readAll();
    QVERIFY2(kind.exitStatus() == QProcess::NormalExit && kind.exitCode() == 0,
             ausgabe.constData());
    // The exit code alone does not say which test ran; the line in the log shows that this very
    // row did.
    QVERIFY2(ausgabe.contains("PASS   : tst_dateien_fenster::laden_abgebrochen(programm)"),
             ausgabe.constData());
    // Lists everything below a folder, hidden entries and subfolders included, with paths relative
    // to it, so that a failure prints short names.
    const auto alles = [](const QString& wurzel) {
        QStringList gefunden;
        QDirIterator it(wurzel, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            gefunden.append(QDir(wurzel).relativeFilePath(it.next()));
        return gefunden;
    };
    // The child's own QTemporaryDir is made in here as well and is deleted by its cleanup, so the
    // folder must be completely empty. Joining the names makes a failure show what was left.
    QCOMPARE(alles(pfad("zeit")).join(" "), QString());
    // Other libraries may put files into the home folder, so only the name under which Qt keeps
    // its own settings is looked for.
    QVERIFY2(!alles(pfad("daheim")).join(' ').contains("QtProject"),
             qPrintable(alles(pfad("daheim")).join(' ')));
}

void tst_dateien_fenster::speichern_abgebrochen() {
    schreiben(pfad("alt.txt"), "alt\r\n");
    programm_uebernehmen(*f, programm);
    // A name is chosen before the dialog is rejected, once an existing file and once a new one.
    // Code that used the name in spite of the cancel would overwrite the first or create the
    // second.
    dialoge->dann([this](QWidget* w) {
        static_cast<QFileDialog*>(w)->selectFile(pfad("alt.txt"));
        static_cast<QDialog*>(w)->reject();
    });
    dialoge->dann([this](QWidget* w) {
        static_cast<QFileDialog*>(w)->selectFile(pfad("neu.txt"));
        static_cast<QDialog*>(w)->reject();
    });
    klicken(f->Button2);
    klicken(f->Button2);
    QCOMPARE(dialoge->gesehen.size(), 2u);
    QCOMPARE(lesen(pfad("alt.txt")), QByteArray("alt\r\n"));
    QCOMPARE(dateien(*ordner), QStringList({"alt.txt"}));
}

// Loading leaves the machine alone: the next step runs line 7 of the new
// program, without a DEF scan.
void tst_dateien_fenster::laden_beim_zaehler() {
    programm_uebernehmen(*f, {"00 INC", "01 INC", "02 INC", "03 INC", "04 INC", "05 INC", "06 INC",
                              "07 INC", "08 END", "10 DEF 1"});
    // The first step also reads the DEF lines, and the seven INC bring counter and accumulator to
    // 7.
    for (int i = 0; i < 7; ++i)
        klicken(f->Button3);
    QCOMPARE(register_felder(*f), QStringList({"06 INC", "7", "7"}));
    schreiben(pfad("sieben.txt"), "00 END\r\n01 END\r\n02 END\r\n03 END\r\n04 END\r\n05 END\r\n"
                                  "06 END\r\n07 ADD 20\r\n08 END\r\n20 DEF 9\r\n");
    laden(pfad("sieben.txt"));
    QCOMPARE(register_felder(*f), QStringList({"06 INC", "7", "7"}));
    klicken(f->Button3);
    // Cell 20 is still unknown to the machine, so ADD 20 turns 7 into 6. Had loading caused a new
    // DEF scan, the 9 from "20 DEF 9" would have given 16. The memory list likewise still shows
    // only cell 10 of the old program.
    QCOMPARE(register_felder(*f), QStringList({"07 ADD 20", "8", "6"}));
    QCOMPARE(zeilen_der_ansicht(f->ListBox2), QStringList({"Nr 10: 1"}));
    QCOMPARE(f->ListBox1->selectionModel()->selectedRows().value(0).row(), 7);
}

// The error box names the full path and the system's reason; the list and
// the editor keep what they held.
void tst_dateien_fenster::laden_unmoeglich() {
    programm_uebernehmen(*f, {"00 INC", "01 END"});
    klicken(f->Button8);
    // Different from the list, so the last check can tell whether the editor was touched. After a
    // cancelled load the list is copied over this text; after a failed one it must stay.
    f->Memo2->setPlainText("00 dec");
    klicken(f->Button9);
    const QString datei = QFileInfo(pfad("fehlt.txt")).absoluteFilePath();
    // The test fails to open the same file itself to learn the system's reason, so the expected
    // text fits any platform and language.
    QFile fehlt(datei);
    QVERIFY(!fehlt.open(QIODevice::ReadOnly));
    laden(datei, true);
    QCOMPARE(dialoge->gesehen.size(), 2u);
    QCOMPARE(dialoge->gesehen[1].art, QString("fehler"));
    QCOMPARE(dialoge->gesehen[1].titel, QString("Kalkulon 2.0"));
    QCOMPARE(dialoge->gesehen[1].text,
             fehlerbox_text("Datei " + systemform(datei) + " kann nicht geöffnet werden. " +
                            fehlt.errorString()));
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), QStringList({"00 INC", "01 END"}));
    QCOMPARE(f->Memo2->toPlainText(), QString("00 dec"));
    QVERIFY(f->isVisible());
}

#if !defined(Q_OS_WIN) && !defined(__SANITIZE_ADDRESS__)
namespace {

// Set in the child run of laden_ohne_speicher.
constexpr char kind_mit_grenze[] = "KALKULON_TEST_SPEICHERGRENZE";

// The address space in use, from the kernel's own count; 0 if unknown.
qint64 belegter_adressraum() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // Files under /proc report a size of 0, so the end is found by reading, not by asking for it.
    // A blank line still holds its line feed; only the end of the file or an error gives an empty
    // array.
    for (QByteArray zeile = status.readLine(); !zeile.isEmpty(); zeile = status.readLine()) {
        // From "VmSize:   123456 kB" the first 7 characters are cut off, the rest is trimmed and
        // split, and 123456 is multiplied by 1024 to give bytes.
        if (zeile.startsWith("VmSize:"))
            return zeile.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// Allocations beyond what is in use plus frei bytes fail.
class tadressraum_grenze {
  public:
    explicit tadressraum_grenze(qint64 frei) {
        getrlimit(RLIMIT_AS, &alt);
        rlimit neu = alt;
        // Memory already in use is kept, only new requests beyond the limit fail. The hard limit
        // stays as it was, so the destructor can set the old soft limit again.
        neu.rlim_cur = static_cast<rlim_t>(belegter_adressraum() + frei);
        setrlimit(RLIMIT_AS, &neu);
    }
    ~tadressraum_grenze() { setrlimit(RLIMIT_AS, &alt); }
    tadressraum_grenze(const tadressraum_grenze&) = delete;
    tadressraum_grenze& operator=(const tadressraum_grenze&) = delete;

  private:
    rlimit alt{};
};

} // namespace
#endif

// A file larger than the memory left ends the load with the out-of-memory
// message; the program and the editor stay as they were. The memory runs
// out in a child run of this test, so nothing else here feels it.
void tst_dateien_fenster::laden_ohne_speicher() {
#if defined(Q_OS_WIN)
    QSKIP("needs RLIMIT_AS, which Windows lacks");
#elif defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves more address space than any limit leaves");
#else
    // Without a measured value the limit would be the free amount alone, less than the process
    // already uses, and every further request to the system would fail.
    if (belegter_adressraum() == 0)
        QSKIP("no /proc/self/status to measure the address space in use");
    // The variable tells the child that it is the child. Without it, each run would start another
    // one and none would reach the test itself.
    if (!qEnvironmentVariableIsSet(kind_mit_grenze)) {
        QProcess kind;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(kind_mit_grenze, QStringLiteral("1"));
        kind.setProcessEnvironment(umgebung);
        kind.setProcessChannelMode(QProcess::MergedChannels);
        kind.start(QCoreApplication::applicationFilePath(), {"laden_ohne_speicher"});
        QVERIFY(kind.waitForFinished(300'000));
        const QByteArray aus = kind.readAll();
        QVERIFY2(kind.exitStatus() == QProcess::NormalExit && kind.exitCode() == 0,
                 aus.constData());
        QVERIFY2(aus.contains("PASS   : tst_dateien_fenster::laden_ohne_speicher()"),
                 aus.constData());
        return;
    }

    // 48 MiB, or 50,331,648 bytes: meant to be enough for the window and the error box, but only a
    // third of the file written below.
    constexpr qint64 frei = 48 << 20;
    const QByteArray zeile = "00 NOP 00 ein Kommentar, der Platz nimmt\r\n";
    const QString gross = pfad("gross.txt");
    {
        QFile datei(gross);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        // The line has 42 bytes, so a block has 2,752,512. The loop stops after 55 blocks, at
        // 151,388,160 bytes, the first size that is not below three times the free memory. The
        // braces around it close the file before it is loaded.
        const QByteArray block = zeile.repeated(1 << 16);
        while (datei.size() < 3 * frei)
            QCOMPARE(datei.write(block), block.size());
    }
    programm_uebernehmen(*f, {"00 INC", "01 END"});
    // Held outside the answer, because the load starts only after the dialog has been accepted and
    // the answer has returned. The limit must last through the load and the error box.
    std::unique_ptr<tadressraum_grenze> grenze;
    // Once the dialog is up, so that the limit meets the load alone.
    dialoge->dann([&](QWidget* w) {
        grenze = std::make_unique<tadressraum_grenze>(frei);
        tdialoghelfer::datei_annehmen(w, gross);
    });
    dialoge->ok();
    klicken(f->Button1);
    // Lifted before the checks, so that comparing and logging have memory again.
    grenze.reset();
    QCOMPARE(dialoge->gesehen.size(), 2u);
    QCOMPARE(dialoge->gesehen[1].art, QString("fehler"));
    QCOMPARE(dialoge->gesehen[1].text, QString("Nicht genügend Arbeitsspeicher."));
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), QStringList({"00 INC", "01 END"}));
    QCOMPARE(f->Memo2->toPlainText(), QString("00 INC\n01 END"));
    klicken(f->Button3);
    QCOMPARE(register_felder(*f), QStringList({"00 INC", "1", "1"}));
#endif
}

void tst_dateien_fenster::speichern_unmoeglich_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("datei_voll");
    QTest::addColumn<bool>("ist_ordner");
    QTest::newRow("ordner fehlt") << "fehlt/p.txt" << false << false;
    QTest::newRow("pfad ist ordner") << "ordner" << false << true;
    // alt.txt is a file, so no path can lead through it.
    QTest::newRow("unter einer datei") << "alt.txt/p.txt" << false << false;
    // Here the path is fine and only the writing fails: datei_voll puts a tschreibsperre on the
    // file during the save.
    QTest::newRow("schreiben scheitert") << "alt.txt" << true << false;
}

// A failed save names the file, leaves the old file whole and no stray file
// behind.
void tst_dateien_fenster::speichern_unmoeglich() {
    QFETCH(QString, name);
    QFETCH(bool, datei_voll);
    QFETCH(bool, ist_ordner);
    schreiben(pfad("alt.txt"), "00 ALT\r\n");
    if (ist_ordner)
        QVERIFY(QDir(ordner->path()).mkdir(name));
    // Each line has 27 characters and a line end of 2, so the file would have 5800 bytes and
    // passes the limit of 64 within its third line.
    const QStringList langes_programm(200, "00 NEG EIN LANGER KOMMENTAR");
    programm_uebernehmen(*f, langes_programm);
    {
        // The lock ends with these braces, before the checks: they read the file again and may
        // write to a log, which the lock could disturb.
        std::unique_ptr<tschreibsperre> sperre;
        if (datei_voll)
            sperre = std::make_unique<tschreibsperre>(pfad("alt.txt"));
        speichern(pfad(name), true);
    }
    QCOMPARE(dialoge->gesehen.size(), 2u);
    const tgesehener_dialog& box = dialoge->gesehen[1];
    QCOMPARE(box.art, QString("fehler"));
    QCOMPARE(box.titel, QString("Kalkulon 2.0"));
    const QString datei = QFileInfo(pfad(name)).absoluteFilePath();
    QVERIFY2(box.text.startsWith("Datei " + systemform(datei) + " kann nicht erstellt werden. "),
             qPrintable(box.text));
    // The reason in the middle differs by row and platform, so only the beginning and the final
    // full stop are compared.
    QVERIFY(box.text.endsWith(u'.'));
    QCOMPARE(lesen(pfad("alt.txt")), QByteArray("00 ALT\r\n"));
    QStringList erwartet{"alt.txt"};
    if (ist_ordner) {
        erwartet.append(name);
        // The folder that stood in the way must still be there and empty, with no half-written
        // file inside it.
        QVERIFY(QDir(pfad(name)).isEmpty());
    }
    QCOMPARE(dateien(*ordner), erwartet);
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), langes_programm);
    QVERIFY(f->isVisible());
}

// A file name is shown as it is, tags and all, also to a screen reader.
void tst_dateien_fenster::box_zeigt_klartext() {
    // The slash in the closing tag makes this a path through a folder that does not exist, so the
    // file cannot be opened and the error box shows the whole path.
    const QString datei = QFileInfo(pfad("<b>fett</b>.txt")).absoluteFilePath();
    QString gezeigt, vorgelesen;
    dialoge->datei_waehlen(datei);
    dialoge->dann([&](QWidget* w) {
        // The name QMessageBox itself gives to the label that holds its text.
        auto* text = w->findChild<QLabel*>("qt_msgbox_label");
        QVERIFY(text);
        // A label that guesses its format would draw "fett" in bold and swallow the tags, while
        // text() still returned them. So the format is checked too, and anything but plain text
        // yields a string that cannot match.
        gezeigt = text->textFormat() == Qt::PlainText ? text->text() : "<Rich Text>";
        vorgelesen = QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name);
        tdialoghelfer::ok_druecken(w);
    });
    klicken(f->Button1);
    QVERIFY2(gezeigt.startsWith("Datei " + systemform(datei) + " kann nicht"), qPrintable(gezeigt));
    QCOMPARE(vorgelesen, gezeigt);
}

// A teacher's shared folder: the student may write the file but not the
// folder, so no temporary file can be made beside it. The old file is
// overwritten in place; a new file still fails.
void tst_dateien_fenster::speichern_im_geschuetzten_ordner() {
#ifdef Q_OS_WIN
    QSKIP("Ordnerrechte lassen sich unter Windows nicht mit Dateirechten entziehen");
#else
    const QString vorgegeben = qEnvironmentVariable("KALKULON_GESCHUETZTER_ORDNER");
    // Set only in the child started further down, or by hand: the folder is then ready and just
    // the shared check is run on it.
    if (!vorgegeben.isEmpty()) {
        geschuetzt_speichern(vorgegeben);
        return;
    }
    const QString geschuetzt = pfad("geschuetzt");
    QVERIFY(QDir().mkdir(geschuetzt));
    schreiben(geschuetzt + "/alt.txt", "00 ALT\r\n");
    const QFileDevice::Permissions lesen_ausfuehren =
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
        QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // The rights of a folder do not hold root back, so this shorter way only proves something for
    // an ordinary user.
    if (geteuid() != 0) {
        QVERIFY(QFile::setPermissions(geschuetzt, lesen_ausfuehren));
        geschuetzt_speichern(geschuetzt);
        // Without the right to write, the file inside could not be deleted and the temporary
        // folder would stay behind. A failed check in geschuetzt_speichern returns only from that
        // function, so this line is reached all the same.
        QFile::setPermissions(geschuetzt, lesen_ausfuehren | QFileDevice::WriteOwner);
        return;
    }
    // Root may write anywhere: the same test again as the user nobody, in a
    // child process, on a folder that only root may write.
    QVERIFY(QFile::setPermissions(ordner->path(), lesen_ausfuehren | QFileDevice::WriteOwner));
    QVERIFY(QFile::setPermissions(geschuetzt, lesen_ausfuehren | QFileDevice::WriteOwner));
    // Everyone may write the file while only root may write its folder, which is the case the test
    // is about.
    QVERIFY(QFile::setPermissions(geschuetzt + "/alt.txt",
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                      QFileDevice::ReadOther | QFileDevice::WriteOther));
    QProcess kind;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert("KALKULON_GESCHUETZTER_ORDNER", geschuetzt);
    // The home folder inherited from root may be closed to the other user.
    umgebung.insert("HOME", ordner->path());
    kind.setProcessEnvironment(umgebung);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    // setpriv changes user and group, drops the further groups root may have, and then runs this
    // one test. 65534 is the usual number of nobody.
    kind.start("setpriv",
               {"--reuid=65534", "--regid=65534", "--clear-groups",
                QCoreApplication::applicationFilePath(), "speichern_im_geschuetzten_ordner"});
    if (!kind.waitForStarted())
        QSKIP("setpriv fehlt: ohne einen anderen Benutzer als root lässt sich das nicht prüfen");
    QVERIFY(kind.waitForFinished(60'000));
    const QByteArray ausgabe = kind.readAll();
    // Qt Test begins its log with these words. If they are missing, the test program never started
    // under the other user, which says nothing about saving, so the test is skipped and not
    // failed.
    if (!ausgabe.contains("Start testing"))
        QSKIP(qPrintable("Kein anderer Benutzer als root möglich: " + ausgabe.left(300)));
    QVERIFY2(kind.exitStatus() == QProcess::NormalExit && kind.exitCode() == 0,
             ausgabe.constData());
    QVERIFY2(ausgabe.contains("PASS   : tst_dateien_fenster::speichern_im_geschuetzten_ordner"),
             ausgabe.constData());
    QCOMPARE(lesen(geschuetzt + "/alt.txt"), QByteArray("00 NEU\r\n01 END\r\n"));
    QCOMPARE(QDir(geschuetzt).entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList({"alt.txt"}));
#endif
}

void tst_dateien_fenster::geschuetzt_speichern(const QString& geschuetzt) {
    // If the folder could be written after all, the save would succeed in the ordinary way and the
    // test would prove nothing.
    QVERIFY(!QFileInfo(geschuetzt).isWritable());
    programm_uebernehmen(*f, {"00 neu", "01 end"});
    speichern(geschuetzt + "/alt.txt");
    // Only the file dialog was seen: overwriting in place brings up no error box.
    QCOMPARE(dialoge->gesehen.size(), 1u);
    QCOMPARE(lesen(geschuetzt + "/alt.txt"), QByteArray("00 NEU\r\n01 END\r\n"));
    speichern(geschuetzt + "/neu.txt", true);
    // Two file dialogs and one error box by now, so the box is at index 2.
    QCOMPARE(dialoge->gesehen.size(), 3u);
    QCOMPARE(dialoge->gesehen[2].art, QString("fehler"));
    QVERIFY2(dialoge->gesehen[2].text.startsWith(
                 "Datei " + systemform(QFileInfo(geschuetzt).absoluteFilePath() + "/neu.txt") +
                 " kann nicht erstellt werden. "),
             qPrintable(dialoge->gesehen[2].text));
    QCOMPARE(QDir(geschuetzt).entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList({"alt.txt"}));
}

void tst_dateien_fenster::dateidialog_gross_genug_data() {
    QTest::addColumn<bool>("speichern");
    QTest::newRow("laden") << false;
    QTest::newRow("speichern") << true;
}

// Whole names, sizes, types and dates: no column squeezed to "Ver…nis".
void tst_dateien_fenster::dateidialog_gross_genug() {
    QFETCH(bool, speichern);
    // A long name, so that the name column needs more room than usual.
    const QString lang = "aufgabe_07_schleife_mit_zaehler_klasse_9b_loesung.txt";
    schreiben(pfad(lang), "00 END\r\n");
    QVERIFY(QDir(ordner->path()).mkdir("Unterordner"));
    // Filled in while the dialog is open and checked after it has closed.
    QStringList zu_schmal;
    QSize groesse;
    dialoge->dann([&](QWidget* w) {
        auto* d = static_cast<QFileDialog*>(w);
        d->setDirectory(ordner->path());
        auto* ansicht = d->findChild<QTreeView*>();
        QVERIFY(ansicht);
        // The file dialog reads the folder in the background. Two rows, the file and the
        // subfolder, mean that it is done; measuring earlier would find columns without content.
        QTRY_COMPARE(ansicht->model()->rowCount(ansicht->rootIndex()), 2);
        const auto schmale_spalten = [ansicht] {
            QStringList schmal;
            const QHeaderView* kopf = ansicht->header();
            for (int spalte = 0; spalte < kopf->count(); ++spalte) {
                // A column needs the larger of two widths, its widest entry or its heading. The
                // cast is needed because QTreeView declares sizeHintForColumn protected, while it
                // is public in QAbstractItemView.
                const int noetig =
                    std::max(static_cast<QAbstractItemView*>(ansicht)->sizeHintForColumn(spalte),
                             kopf->sectionSizeHint(spalte));
                // Hidden columns have a width of 0 and would always count as too narrow.
                if (!kopf->isSectionHidden(spalte) && kopf->sectionSize(spalte) < noetig)
                    schmal.append(
                        QStringLiteral("%1: %2 < %3")
                            .arg(ansicht->model()->headerData(spalte, Qt::Horizontal).toString())
                            .arg(kopf->sectionSize(spalte))
                            .arg(noetig));
            }
            return schmal;
        };
        // The folder's columns are fitted once it is read.
        (void)QTest::qWaitFor([&] { return schmale_spalten().isEmpty(); }, 2000);
        zu_schmal = schmale_spalten();
        groesse = d->size();
        d->reject();
    });
    klicken(speichern ? f->Button2 : f->Button1);
    QVERIFY2(zu_schmal.isEmpty(), qPrintable(zu_schmal.join(", ")));
    // The dialog may not buy its wide columns by growing beyond the usable part of the screen.
    QVERIFY(groesse.width() <= QGuiApplication::primaryScreen()->availableGeometry().width());
    QVERIFY(groesse.height() <= QGuiApplication::primaryScreen()->availableGeometry().height());
}

#ifdef KALKULON_PLATTFORM_PRIVAT
// The window manager activates the window beneath as the dialog goes away,
// before Qt has done anything else.
class taktiviert_beim_verschwinden : public QObject {
  public:
    taktiviert_beim_verschwinden(QWidget* dialog, QWidget* darunter) : darunter_(darunter) {
        // As an event filter this object sees the dialog's events before the dialog does, and so
        // can act at the very start of its disappearance.
        dialog->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Hide) {
            // Noted before the activation is sent, since that may itself close an open list.
            liste_offen = QApplication::activePopupWidget() != nullptr;
            // Synchronous delivery handles the activation here and now, still within the hide
            // event; a queued one would arrive only after Qt had tidied up.
            QWindowSystemInterface::handleWindowActivated<
                QWindowSystemInterface::SynchronousDelivery>(darunter_->windowHandle(),
                                                             Qt::ActiveWindowFocusReason);
        }
        // The event goes on to the dialog, which hides as usual.
        return false;
    }
    bool liste_offen = false;

  private:
    // Not owned; the window must outlive the dialog being watched.
    QWidget* darunter_;
};
#endif

// A name typed to its end and taken with Return while the list of
// completions under it is open: the list is gone before the dialog, so the
// window takes its activation back, and a screen reader follows it again.
void tst_dateien_fenster::getippt_mit_ergaenzungen() {
#ifndef KALKULON_PLATTFORM_PRIVAT
    QSKIP("Ohne Qts private Kopfdateien kommt keine Aktivierung wie vom Fenstermanager");
#else
    schreiben(pfad("programm.txt"), "00 INC\r\n01 END\r\n");
    // Both start with the value that fails, so an answer that stops half-way cannot pass the
    // checks at the end.
    bool liste_sichtbar = false;
    bool liste_offen_beim_verschwinden = true;
    dialoge->dann([&](QWidget* w) {
        auto* d = static_cast<QFileDialog*>(w);
        d->setDirectory(ordner->path());
        // The object name Qt gives to the name field in its own, non-native file dialog.
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name && name->completer());
        QCompleter* ergaenzung = name->completer();
        name->setFocus();
        // One letter short, so that the last one is typed when the folder has been read and there
        // is something to complete.
        QTest::keyClicks(name, QStringLiteral("programm.tx"));
        // The pupil looks at the list once the folder is read.
        ergaenzung->setCompletionPrefix(name->text());
        QTRY_VERIFY(ergaenzung->completionCount() > 0);
        QTest::keyClicks(name, QStringLiteral("t"));
        liste_sichtbar = ergaenzung->popup()->isVisible();
        // The pupil reads the list: what its opening set off has happened.
        QCoreApplication::processEvents();
        auto* fenstermanager = new taktiviert_beim_verschwinden(d, f.get());
        // The dialog owns the filter and deletes it with itself, so its finding is copied out
        // while this answer is still running.
        fenstermanager->setParent(d);
        QTest::keyClick(name, Qt::Key_Return);
        liste_offen_beim_verschwinden = fenstermanager->liste_offen;
    });
    // The window has to be active before the dialog opens, otherwise the check that it gets its
    // activation back would mean nothing.
    sofort_aktivieren(f.get());
    f->Button1->setFocus();
    QTest::keyClick(f->Button1, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(dialoge->alle_beantwortet());
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), QStringList({"00 INC", "01 END"}));
    QVERIFY(liste_sichtbar);
    QVERIFY(!liste_offen_beim_verschwinden);
    QVERIFY(f->isActiveWindow());
    // An active window is not enough: the keyboard focus must also be on something within it, as a
    // screen reader follows the focus.
    QCOMPARE(QApplication::focusWidget()->window(), f.get());
#endif
}

// The generated main runs only the functions named on the command line, which the child processes
// above rely on.
QTEST_MAIN(tst_dateien_fenster)
#include "tst_dateien_fenster.moc"
