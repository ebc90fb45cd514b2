// "Laden" and "Speichern" in the real window, with real files in a
// temporary folder and the real file dialogs.
#include "dialoghelfer.h"
#include "fenster.h"
#include "fensterhelfer.h"
#include "sprache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace {

// An independent encoder for the few characters used here. The ANSI code
// page is Windows-1252: Latin-1 apart from the euro sign.
QByteArray kodiert(const QString& art, const QString& text) {
    QByteArray b;
    if (art == "utf8")
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    if (art == "utf8 ohne marke")
        return text.toUtf8();
    if (art == "utf16le" || art == "utf16be")
        return utf16(text, art == "utf16le");
    for (const QChar c : text) {
        Q_ASSERT(c == u'€' || c.unicode() < 0x100);
        b += c == u'€' ? '\x80' : static_cast<char>(c.unicode());
    }
    return b;
}

// What saving must write: CR LF after every line; an empty program is an
// empty file.
QByteArray gespeichert(const QString& art, const QStringList& zeilen) {
    return zeilen.isEmpty() ? QByteArray() : kodiert(art, zeilen.join("\r\n") + "\r\n");
}

QByteArray lesen(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return "<fehlt>";
    return datei.readAll();
}

QStringList dateien(const QTemporaryDir& ordner) {
    return QDir(ordner.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

// Writes beyond the limit fail with "File too large" instead of a signal.
class tdateigroesse_grenze {
  public:
    explicit tdateigroesse_grenze(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &alt);
        vorher = std::signal(SIGXFSZ, SIG_IGN);
        rlimit neu = alt;
        neu.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~tdateigroesse_grenze() {
        setrlimit(RLIMIT_FSIZE, &alt);
        std::signal(SIGXFSZ, vorher);
    }
    tdateigroesse_grenze(const tdateigroesse_grenze&) = delete;
    tdateigroesse_grenze& operator=(const tdateigroesse_grenze&) = delete;

  private:
    rlimit alt{};
    void (*vorher)(int) = SIG_DFL;
};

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
    void editor_behaelt_zeichen();
    void laden_abgebrochen_data();
    void laden_abgebrochen();
    void speichern_abgebrochen();
    void laden_beim_zaehler();
    void laden_unmoeglich();
    void laden_ohne_speicher();
    void speichern_unmoeglich_data();
    void speichern_unmoeglich();

  private:
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<TForm1> f;
    std::unique_ptr<tdialoghelfer> dialoge;

    QString pfad(const QString& name) const { return ordner->filePath(name); }
    // With fehler, the error box that follows is answered too.
    void laden(const QString& datei, bool fehler = false) {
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
    QApplication::setQuitOnLastWindowClosed(false);
    sprache_einrichten(*qApp);
}

void tst_dateien_fenster::init() {
    ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(ordner->isValid());
    fenster_oeffnen(f, dialoge);
}

void tst_dateien_fenster::cleanup() {
    fenster_schliessen(f, dialoge);
    ordner.reset();
}

void tst_dateien_fenster::laden_und_speichern_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("inhalt");
    QTest::addColumn<QStringList>("zeilen");
    const QString crlf = programm.join("\r\n") + "\r\n";
    QTest::newRow("utf8 mit marke") << "utf8" << crlf << programm;
    QTest::newRow("utf16le mit marke") << "utf16le" << crlf << programm;
    QTest::newRow("utf16be mit marke") << "utf16be" << crlf << programm;
    QTest::newRow("utf16le lf ohne ende") << "utf16le" << programm.join("\n") << programm;
    QTest::newRow("ansi umlaute") << "ansi" << crlf << programm;
    QTest::newRow("utf8 ohne marke lf") << "utf8 ohne marke" << programm.join("\n") << programm;
    QTest::newRow("cr") << "ansi" << programm.join("\r") << programm;
    QTest::newRow("cr am ende") << "ansi" << programm.join("\r") + "\r" << programm;
    QTest::newRow("lf") << "ansi" << programm.join("\n") << programm;
    QTest::newRow("lf am ende") << "ansi" << programm.join("\n") + "\n" << programm;
    QTest::newRow("crlf") << "ansi" << programm.join("\r\n") << programm;
    QTest::newRow("gemischt") << "ansi"
                              << "a\r\nb\nc\rd\n\re\r\n"
                              << QStringList{"a", "b", "c", "d", "", "e"};
    QTest::newRow("zwei zeilenenden am ende") << "utf8"
                                              << "a\r\n\r\n"
                                              << QStringList{"a", ""};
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
    programm_uebernehmen(*f, {"99 ALT"});
    // Accepting skips the dialog's own check of the name: its mode says
    // what it would take.
    QStringList endungen;
    std::vector<QFileDialog::FileMode> modi;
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
    QCOMPARE(register_felder(*f), QStringList({"", "", ""}));
    QVERIFY(f->findChildren<QFileDialog*>().isEmpty());

    waehlen(pfad("kopie"));
    klicken(f->Button2);
    QCOMPARE(lesen(pfad("kopie")), gespeichert(art, zeilen));
    QCOMPARE(dateien(*ordner), QStringList({"kopie", "quelle.txt"}));
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), zeilen);
    QVERIFY(f->findChildren<QFileDialog*>().isEmpty());
    QCOMPARE(endungen, QStringList({"", ""}));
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
void tst_dateien_fenster::editor_behaelt_zeichen() {
    const QStringList zeilen = {QStringLiteral("00 LDA 10\u00A0; ÄÖÜ\u00A0€"),
                                QStringLiteral("\u00A0"), "01 END", "10 DEF 5"};
    const QByteArray bytes = gespeichert("ansi", zeilen);
    schreiben(pfad("nbsp.txt"), bytes);
    laden(pfad("nbsp.txt"));
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), zeilen);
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
    if (!liste.isEmpty())
        programm_uebernehmen(*f, liste);
    klicken(f->Button8);
    f->Memo2->setPlainText("00 dec\n01 neg");
    klicken(f->Button9);
    dialoge->abbrechen();
    klicken(f->Button1);
    QCOMPARE(dialoge->gesehen.size(), 1u);
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), liste);
    QCOMPARE(f->Memo2->toPlainText(), editortext(liste));
}

void tst_dateien_fenster::speichern_abgebrochen() {
    schreiben(pfad("alt.txt"), "alt\r\n");
    programm_uebernehmen(*f, programm);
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
    for (int i = 0; i < 7; ++i)
        klicken(f->Button3);
    QCOMPARE(register_felder(*f), QStringList({"06 INC", "7", "7"}));
    schreiben(pfad("sieben.txt"), "00 END\r\n01 END\r\n02 END\r\n03 END\r\n04 END\r\n05 END\r\n"
                                  "06 END\r\n07 ADD 20\r\n08 END\r\n20 DEF 9\r\n");
    laden(pfad("sieben.txt"));
    QCOMPARE(register_felder(*f), QStringList({"06 INC", "7", "7"}));
    klicken(f->Button3);
    QCOMPARE(register_felder(*f), QStringList({"07 ADD 20", "8", "6"}));
    QCOMPARE(zeilen_der_ansicht(f->ListBox2), QStringList({"Nr 10: 1"}));
    QCOMPARE(f->ListBox1->selectionModel()->selectedRows().value(0).row(), 7);
}

// The error box names the full path and the system's reason; the list and
// the editor keep what they held.
void tst_dateien_fenster::laden_unmoeglich() {
    programm_uebernehmen(*f, {"00 INC", "01 END"});
    klicken(f->Button8);
    f->Memo2->setPlainText("00 dec");
    klicken(f->Button9);
    const QString datei = QFileInfo(pfad("fehlt.txt")).absoluteFilePath();
    QFile fehlt(datei);
    QVERIFY(!fehlt.open(QIODevice::ReadOnly));
    laden(datei, true);
    QCOMPARE(dialoge->gesehen.size(), 2u);
    QCOMPARE(dialoge->gesehen[1].art, QString("fehler"));
    QCOMPARE(dialoge->gesehen[1].titel, QString("Kalkulon 2.0"));
    QCOMPARE(dialoge->gesehen[1].text,
             "Datei " + datei + " kann nicht geöffnet werden. " + fehlt.errorString() + ".");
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
    for (QByteArray zeile = status.readLine(); !zeile.isEmpty(); zeile = status.readLine()) {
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
    if (belegter_adressraum() == 0)
        QSKIP("no /proc/self/status to measure the address space in use");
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

    constexpr qint64 frei = 48 << 20;
    const QByteArray zeile = "00 NOP 00 ein Kommentar, der Platz nimmt\r\n";
    const QString gross = pfad("gross.txt");
    {
        QFile datei(gross);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        const QByteArray block = zeile.repeated(1 << 16);
        while (datei.size() < 3 * frei)
            QCOMPARE(datei.write(block), block.size());
    }
    programm_uebernehmen(*f, {"00 INC", "01 END"});
    std::unique_ptr<tadressraum_grenze> grenze;
    // Once the dialog is up, so that the limit meets the load alone.
    dialoge->dann([&](QWidget* w) {
        grenze = std::make_unique<tadressraum_grenze>(frei);
        tdialoghelfer::datei_annehmen(w, gross);
    });
    dialoge->ok();
    klicken(f->Button1);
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
    QTest::newRow("unter einer datei") << "alt.txt/p.txt" << false << false;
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
    const QStringList langes_programm(200, "00 NEG EIN LANGER KOMMENTAR");
    programm_uebernehmen(*f, langes_programm);
    {
        std::unique_ptr<tdateigroesse_grenze> grenze;
        if (datei_voll)
            grenze = std::make_unique<tdateigroesse_grenze>(64);
        speichern(pfad(name), true);
    }
    QCOMPARE(dialoge->gesehen.size(), 2u);
    const tgesehener_dialog& box = dialoge->gesehen[1];
    QCOMPARE(box.art, QString("fehler"));
    QCOMPARE(box.titel, QString("Kalkulon 2.0"));
    const QString datei = QFileInfo(pfad(name)).absoluteFilePath();
    QVERIFY2(box.text.startsWith("Datei " + datei + " kann nicht erstellt werden. "),
             qPrintable(box.text));
    QVERIFY(box.text.endsWith(u'.'));
    QCOMPARE(lesen(pfad("alt.txt")), QByteArray("00 ALT\r\n"));
    QStringList erwartet{"alt.txt"};
    if (ist_ordner) {
        erwartet.append(name);
        QVERIFY(QDir(pfad(name)).isEmpty());
    }
    QCOMPARE(dateien(*ordner), erwartet);
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), langes_programm);
    QVERIFY(f->isVisible());
}

QTEST_MAIN(tst_dateien_fenster)
#include "tst_dateien_fenster.moc"
