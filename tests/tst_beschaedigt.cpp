// Damaged and extreme program files, loaded with "Laden" in the real window
// through the real file dialog and run by kalkulon-lauf as a process:
// nothing crashes, and the window goes on working afterwards.
#include "dialoghelfer.h"
#include "fenster.h"
#include "fensterhelfer.h"
#include "pruefstand.h"
#include "sprache.h"
#include "systempfad.h"
#include "umwandlung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <atomic>
#include <chrono>
#include <thread>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QChar ersatz = QChar::ReplacementCharacter;

// What "Speichern" on the panel makes of lines loaded into the editor:
// upper case, and nothing else; a separator inside a line stays in it.
QStringList vom_editor_zurueck(const QStringList& zeilen) {
    QStringList ergebnis;
    for (const QString& zeile : zeilen)
        ergebnis.append(gross_schreiben(zeile));
    return ergebnis;
}

// A run of replacement characters counts as one: how many a damaged
// sequence gives is the decoder's affair.
QStringList ersatz_zusammengefasst(QStringList zeilen) {
    for (QString& zeile : zeilen) {
        QString kurz;
        for (const QChar c : zeile) {
            if (c != ersatz || !kurz.endsWith(ersatz))
                kurz += c;
        }
        zeile = kurz;
    }
    return zeilen;
}

QByteArray zufall(quint32 saat, qsizetype laenge) {
    QRandomGenerator zahlen(saat);
    QByteArray b(laenge, '\0');
    for (char& c : b)
        c = static_cast<char>(zahlen.bounded(256));
    return b;
}

// A real program around a long middle: the value at the end must be found
// by the DEF scan, so every line has to arrive.
QStringList lang_zeilen(int anzahl) {
    QStringList zeilen = {"00 LDA 10", "01 OUT 10", "02 END"};
    zeilen.reserve(anzahl);
    while (zeilen.size() < anzahl - 1)
        zeilen.append(QStringLiteral("%1 NOP 00 Füller%2")
                          .arg(zeilen.size() % 100, 2, 10, QChar(u'0'))
                          .arg(zeilen.size(), 7, 10, QChar(u'0')));
    zeilen.append(QStringLiteral("10 DEF42"));
    return zeilen;
}

QByteArray ansi_crlf(const QStringList& zeilen) {
    QByteArray b;
    for (const QString& zeile : zeilen)
        b += zeile.toLatin1() + "\r\n";
    return b;
}

// Damaged bytes where the machine never looks, so the program still runs.
struct tbeschaedigt {
    QByteArray bytes;
    QStringList zeilen; // with each damaged run as one replacement character
};

template <std::size_t n> QByteArray roh(const char (&bytes)[n]) {
    return QByteArray(bytes, n - 1);
}
template <std::size_t n> QString latin1(const char (&bytes)[n]) {
    return QString::fromLatin1(bytes, n - 1);
}

tbeschaedigt nul_bytes() {
    return {roh("00 LDA 10\0\0x\r\n01 OUT 10\r\n02 END\0\r\n\0\0\0\r\n10 DEF 7\0"),
            {latin1("00 LDA 10\0\0x"), "01 OUT 10", latin1("02 END\0"), latin1("\0\0\0"),
             latin1("10 DEF 7\0")}};
}

tbeschaedigt utf8_kaputt() {
    const QByteArray b("\xEF\xBB\xBF"
                       "00 LDA 10 \xC3\x28 \xFF\xFE\r\n"
                       "01 OUT 10 \xE2\x82\r\n"
                       "02 END \xED\xA0\x80 \xC0\xAF\r\n"
                       "10 DEF 5\xF0\x9F\x98\r\n");
    return {b,
            {QStringLiteral("00 LDA 10 ") + ersatz + "( " + ersatz,
             QStringLiteral("01 OUT 10 ") + ersatz,
             QStringLiteral("02 END ") + ersatz + " " + ersatz,
             QStringLiteral("10 DEF 5") + ersatz}};
}

// The last character lacks a byte, or a byte is left over.
tbeschaedigt utf16_ungerade(bool le) {
    QByteArray b = utf16("00 LDA 10\r\n01 OUT 10\r\n02 END\r\n10 DEF 4ä", le);
    if (le)
        return {b + 'A', {"00 LDA 10", "01 OUT 10", "02 END", "10 DEF 4ä" + QString(ersatz)}};
    b.chop(1);
    return {b, {"00 LDA 10", "01 OUT 10", "02 END", "10 DEF 4" + QString(ersatz)}};
}

struct tergebnis {
    bool normal = false;
    int status = -1;
    QByteArray aus;
    QByteArray fehler;
};

tergebnis lauf_starten(const QStringList& argumente) {
    tergebnis e;
    QProcess prozess;
    prozess.start(QStringLiteral(KALKULON_LAUF), argumente);
    if (!prozess.waitForStarted())
        return e;
    prozess.closeWriteChannel();
    e.normal = prozess.waitForFinished(300'000) && prozess.exitStatus() == QProcess::NormalExit;
    e.status = prozess.exitCode();
    e.aus = prozess.readAllStandardOutput();
    e.fehler = prozess.readAllStandardError();
    return e;
}

// One step of the machine core on the same lines, to hold the window to.
struct tschritt {
    QStringList felder;
    QStringList datenliste;
    std::vector<tgesehener_dialog> dialoge;
};

tschritt ein_schritt(const QStringList& zeilen) {
    pruefstand p(zeilen);
    tschritt s;
    p.dialoge.bei_meldung = [&s](const QString& text) {
        s.dialoge.push_back({"meldung", {}, text});
    };
    p.dialoge.bei_eingabe = [&s] {
        s.dialoge.push_back({"eingabe", {}, QStringLiteral("Bitte Wert eingeben:")});
        return QString();
    };
    try {
        p.schritt_mit_anzeige();
    } catch (const tfehler& f) {
        s.dialoge.push_back({"fehler", {}, fehlerbox_text(f.text())});
    }
    s.felder = {p.befehl.inhalt, p.zaehler.inhalt, p.akku.inhalt};
    s.datenliste = p.datenliste.zeilen();
    return s;
}

const QStringList klein = {"00 LDA 10", "01 END", "10 DEF 5"};

} // namespace

class tst_beschaedigt : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void laden_data();
    void laden();
    void im_lauf_data();
    void im_lauf();
    void nicht_zu_oeffnen_data();
    void nicht_zu_oeffnen();
    void wartezeiger_beim_laden();
    void breite_zeile_im_editor();

  private:
    QString schreiben(const QString& name, const QByteArray& bytes);
    void laden_ueber_dialog(const QString& pfad) {
        dialoge->datei_waehlen(pfad);
        klicken(f->Button1);
    }
    void spalten();

    QTemporaryDir ordner;
    std::unique_ptr<TForm1> f;
    std::unique_ptr<tdialoghelfer> dialoge;
};

void tst_beschaedigt::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    sprache_einrichten(*qApp);
    QVERIFY(ordner.isValid());
}

void tst_beschaedigt::init() {
    fenster_oeffnen(f, dialoge);
}

void tst_beschaedigt::cleanup() {
    fenster_schliessen(f, dialoge);
}

QString tst_beschaedigt::schreiben(const QString& name, const QByteArray& bytes) {
    const QString pfad = QFileInfo(ordner.filePath(name)).absoluteFilePath();
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size())
        qFatal("Testdatei %s nicht geschrieben", qPrintable(pfad));
    return pfad;
}

// The file's bytes; the lines they must give (for random bytes: whatever
// the decoder makes of them, checked for line ends only); what the runner
// must print and end with, status -1 for any end but a crash or a bad call.
void tst_beschaedigt::spalten() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("zufaellig");
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("aus");
    QTest::addColumn<QByteArray>("fehler");

    const QByteArray leer_fehler =
        "kalkulon-lauf: Listenindex außerhalb des gültigen Bereichs (0)\n";
    const tbeschaedigt nul = nul_bytes();
    QTest::newRow("nul-bytes") << nul.bytes << false << nul.zeilen << 0 << QByteArray("7\n")
                               << QByteArray();
    const tbeschaedigt u8 = utf8_kaputt();
    QTest::newRow("utf8 ungueltig nach marke")
        << u8.bytes << false << u8.zeilen << 0 << QByteArray("5\n") << QByteArray();
    const tbeschaedigt le = utf16_ungerade(true);
    QTest::newRow("utf16le ungerade laenge")
        << le.bytes << false << le.zeilen << 0 << QByteArray("4\n") << QByteArray();
    const tbeschaedigt be = utf16_ungerade(false);
    QTest::newRow("utf16be ungerade laenge")
        << be.bytes << false << be.zeilen << 0 << QByteArray("4\n") << QByteArray();
    QTest::newRow("nur utf8-marke")
        << QByteArray("\xEF\xBB\xBF") << false << QStringList{} << 1 << QByteArray() << leer_fehler;
    QTest::newRow("nur utf16le-marke")
        << QByteArray("\xFF\xFE") << false << QStringList{} << 1 << QByteArray() << leer_fehler;
    QTest::newRow("nur utf16be-marke")
        << QByteArray("\xFE\xFF") << false << QStringList{} << 1 << QByteArray() << leer_fehler;
    QTest::newRow("halbe marke") << QByteArray("\xEF\xBB") << false << QStringList{"ï»"} << 1
                                 << QByteArray()
                                 << QByteArray("kalkulon-lauf: Keine gültige Speicherstelle in "
                                               "Zeile 0\n");
    QTest::newRow("zufall") << zufall(1, 1 << 16) << true << QStringList{} << -1 << QByteArray()
                            << QByteArray();
    QTest::newRow("zufall nach utf8-marke") << "\xEF\xBB\xBF" + zufall(2, 1 << 16) << true
                                            << QStringList{} << -1 << QByteArray() << QByteArray();
    QTest::newRow("zufall nach utf16le-marke")
        << "\xFF\xFE" + zufall(3, (1 << 16) + 1) << true << QStringList{} << -1 << QByteArray()
        << QByteArray();
    QTest::newRow("zufall ohne zeilenende")
        << zufall(4, 1 << 16).replace('\r', 'r').replace('\n', 'n') << true << QStringList{} << -1
        << QByteArray() << QByteArray();

    // 25 bytes a line: two million lines are 50 MB.
    const QStringList lang = lang_zeilen(2'000'000);
    QTest::newRow("2 mio. zeilen")
        << ansi_crlf(lang) << false << lang << 0 << QByteArray("42\n") << QByteArray();
    // One line of 10 MB without a single blank, then a program that uses it.
    QString breit(10'000'000, u'ß');
    breit.replace(0, 9, QStringLiteral("00 LDA 10"));
    const QStringList breit_zeilen = {breit, "01 OUT 10", "02 END", "10 DEF 9"};
    QTest::newRow("zeile von 10 mb") << ansi_crlf(breit_zeilen) << false << breit_zeilen << 0
                                     << QByteArray("9\n") << QByteArray();
}

void tst_beschaedigt::laden_data() {
    spalten();
}

// The lines arrive whole and without line ends, the editor gets them; a
// step shows what the machine holds; "Neu" and another load work.
void tst_beschaedigt::laden() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, zufaellig);
    QFETCH(QStringList, zeilen);
    if (zufaellig)
        zeilen = ersatz_zusammengefasst(programm_dekodieren(bytes).zeilen);
    const QString pfad = schreiben(QStringLiteral("beschaedigt.txt"), bytes);
    programm_uebernehmen(*f, {"99 ALT"});

    laden_ueber_dialog(pfad);
    QCOMPARE(dialoge->gesehen.size(), 1u);
    QCOMPARE(dialoge->gesehen[0].text, QString("oeffnen"));
    const QStringList geladen = zeilen_der_ansicht(f->ListBox1);
    QCOMPARE(f->programmliste().zeilen(), geladen);
    QCOMPARE(ersatz_zusammengefasst(geladen), zeilen);
    for (const QString& zeile : geladen)
        QVERIFY(!zeile.contains(u'\r') && !zeile.contains(u'\n'));
    QCOMPARE(f->Memo2->toPlainText().size(), editortext(geladen).size());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    const tschritt erwartet = ein_schritt(geladen);
    for (const tgesehener_dialog& d : erwartet.dialoge) {
        if (d.art == "eingabe")
            dialoge->abbrechen();
        else
            dialoge->ok();
    }
    klicken(f->Button3);
    QCOMPARE(dialoge->gesehen.size(), 1 + erwartet.dialoge.size());
    for (std::size_t i = 0; i < erwartet.dialoge.size(); ++i) {
        QCOMPARE(dialoge->gesehen[1 + i].art, erwartet.dialoge[i].art);
        QCOMPARE(dialoge->gesehen[1 + i].text, erwartet.dialoge[i].text);
    }
    // A one-line field shows at most 32767 characters of the register.
    const QStringList felder = register_felder(*f);
    QCOMPARE(felder.mid(1), erwartet.felder.mid(1));
    QCOMPARE(felder[0], erwartet.felder[0].left(f->Edit1->maxLength()));
    QCOMPARE(zeilen_der_ansicht(f->ListBox2), erwartet.datenliste);

    // The loaded text taken back through the editor's own "Speichern".
    klicken(f->Button8);
    klicken(f->Button7);
    QVERIFY(f->Panel1->isHidden());
    QVERIFY(f->programmliste().zeilen() == vom_editor_zurueck(geladen));

    klicken(f->Button5);
    QCOMPARE(register_felder(*f), QStringList({"", "0", "0"}));
    QCOMPARE(f->ListBox1->model()->rowCount(), 0);
    QCOMPARE(f->ListBox2->model()->rowCount(), 0);

    laden_ueber_dialog(schreiben(QStringLiteral("klein.txt"), ansi_crlf(klein)));
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), klein);
    QCOMPARE(f->Memo2->toPlainText(), editortext(klein));
    klicken(f->Button3);
    QCOMPARE(register_felder(*f), QStringList({"00 LDA 10", "1", "5"}));
    QCOMPARE(zeilen_der_ansicht(f->ListBox2), QStringList({"Nr 10: 5"}));
}

void tst_beschaedigt::im_lauf_data() {
    spalten();
}

// kalkulon-lauf reads the same files: it ends as the program says, without
// a crash or a sanitizer's report.
void tst_beschaedigt::im_lauf() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QByteArray, aus);
    QFETCH(QByteArray, fehler);
    const QString pfad = schreiben(QStringLiteral("lauf.txt"), bytes);
    const tergebnis e = lauf_starten({"--max-schritte", "100000", pfad});
    QVERIFY(e.normal);
    QVERIFY2(!e.fehler.contains("Sanitizer") && !e.fehler.contains("runtime error"),
             e.fehler.constData());
    if (status < 0) {
        QVERIFY2(e.status == 0 || e.status == 1 || e.status == 3, e.fehler.constData());
        return;
    }
    QCOMPARE(e.fehler, fehler);
    QCOMPARE(e.aus, aus);
    QCOMPARE(e.status, status);
}

void tst_beschaedigt::nicht_zu_oeffnen_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("ordner") << "ein_ordner";
    QTest::newRow("unter einer datei") << "eine_datei/p.txt";
    QTest::newRow("fehlt") << "fehlt/p.txt";
}

// The error box and the runner name the full path and the system's reason;
// the window keeps its program and goes on working.
void tst_beschaedigt::nicht_zu_oeffnen() {
    QFETCH(QString, name);
    QDir(ordner.path()).mkpath(QStringLiteral("ein_ordner"));
    schreiben(QStringLiteral("eine_datei"), "00 INC\r\n");
    const QString pfad = QFileInfo(ordner.filePath(name)).absoluteFilePath();
    QFile datei(pfad);
    QVERIFY(!datei.open(QIODevice::ReadOnly));
    // Windows' reasons end in a full stop already; after the full stop the
    // reason starts with a capital, also where Qt gives it in lower case.
    QString grund = datei.errorString();
    grund[0] = grund[0].toUpper();
    const QString text =
        fehlerbox_text("Datei " + systemform(pfad) + " kann nicht geöffnet werden. " + grund);

    programm_uebernehmen(*f, klein);
    dialoge->datei_waehlen(pfad);
    dialoge->ok();
    klicken(f->Button1);
    QCOMPARE(dialoge->gesehen.size(), 2u);
    QCOMPARE(dialoge->gesehen[1].art, QString("fehler"));
    QCOMPARE(dialoge->gesehen[1].titel, QString("Kalkulon 2.0"));
    QCOMPARE(dialoge->gesehen[1].text, text);
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), klein);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    klicken(f->Button3);
    QCOMPARE(register_felder(*f), QStringList({"00 LDA 10", "1", "5"}));

    const tergebnis e = lauf_starten({pfad});
    QVERIFY(e.normal);
    QCOMPARE(e.status, 2);
    QCOMPARE(QString::fromUtf8(e.fehler), "kalkulon-lauf: " + text + "\n");
    QCOMPARE(e.aus, QByteArray());
}

// The load is caught in the middle: the file is a pipe that is written
// only once the load has opened it, and until then the load waits.
void tst_beschaedigt::wartezeiger_beim_laden() {
#ifdef Q_OS_WIN
    QSKIP("Windows has no named pipe in the file system to hold a load half-way");
#else
    const QString pfad = QFileInfo(ordner.filePath(QStringLiteral("rohr"))).absoluteFilePath();
    const QByteArray name = QFile::encodeName(pfad);
    QCOMPARE(mkfifo(name.constData(), 0600), 0);
    std::atomic<int> zeiger{-2};
    std::thread schreiber([&] {
        int fd = -1;
        // Without a reader, opening for writing fails at once.
        for (int i = 0; i < 30'000 && fd < 0; ++i) {
            fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (fd < 0)
            return;
        const QCursor* c = QGuiApplication::overrideCursor();
        zeiger = c ? int(c->shape()) : -1;
        const QByteArray bytes = ansi_crlf(klein);
        const bool geschrieben =
            ::write(fd, bytes.constData(), std::size_t(bytes.size())) == ssize_t(bytes.size());
        ::close(fd);
        if (!geschrieben)
            zeiger = -3;
    });
    laden_ueber_dialog(pfad);
    schreiber.join();
    QCOMPARE(zeiger.load(), int(Qt::WaitCursor));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(zeilen_der_ansicht(f->ListBox1), klein);
    QFile::remove(pfad);
#endif
}

// A word of ten million characters is wrapped in the shown editor, and the
// text goes back into the program list unchanged.
void tst_beschaedigt::breite_zeile_im_editor() {
    QString breit(10'000'000, u'x');
    breit.replace(0, 9, QStringLiteral("00 lda 10"));
    const QStringList zeilen = {breit, "01 end"};
    laden_ueber_dialog(schreiben(QStringLiteral("breit.txt"), ansi_crlf(zeilen)));
    QCOMPARE(f->Memo2->wordWrapMode(), QTextOption::WrapAnywhere);
    klicken(f->Button8);
    QVERIFY(f->Memo2->isVisible());
    f->Memo2->repaint();
    QCOMPARE(f->Memo2->toPlainText(), editortext(zeilen));
    klicken(f->Button7);
    QCOMPARE(zeilen_der_ansicht(f->ListBox1),
             QStringList({gross_schreiben(breit), QStringLiteral("01 END")}));

    // A long line of short words wraps at word boundaries again.
    const QString woerter = QStringLiteral("00 LDA 10 ") + QString("ab ").repeated(300);
    laden_ueber_dialog(schreiben(QStringLiteral("woerter.txt"), ansi_crlf({woerter})));
    QCOMPARE(f->Memo2->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

QTEST_MAIN(tst_beschaedigt)
#include "tst_beschaedigt.moc"
