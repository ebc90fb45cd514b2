// kalkulon-lauf as a process, on program files in a temporary folder.
#include "sprachvariablen.h"
#include "systempfad.h"
#include "terminal.h"
#include "testdateien.h"
#include "textkodierung.h"
#include "uklassen.h"

#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Result of one finished run. Under merged channels fehler stays empty and aus holds both streams.
// The -1 is a start value that starte() replaces with the real exit code.
struct tergebnis {
    int status = -1;
    QByteArray aus;
    QByteArray fehler;
};

// Runs the program from start to end and hands back what it left. A failed start, a timeout or a
// crash ends the whole test program through qFatal, so callers get a result only from a run that
// ended by itself and need no check of their own.
tergebnis starte(const QStringList& argumente, const QByteArray& eingabe = {},
                 QProcess::ProcessChannelMode kanaele = QProcess::SeparateChannels,
                 const QProcessEnvironment& umgebung = QProcessEnvironment::systemEnvironment()) {
    QProcess prozess;
    // Channel mode and environment have to be set before start(); they take effect only for a
    // process started afterwards.
    prozess.setProcessChannelMode(kanaele);
    prozess.setProcessEnvironment(umgebung);
    prozess.start(QStringLiteral(KALKULON_LAUF), argumente);
    if (!prozess.waitForStarted())
        qFatal("kalkulon-lauf startet nicht");
    prozess.write(eingabe);
    // Closing sends end of input once the written bytes are out. Without it a run that waits for
    // another input line would hang until the timeout. With an empty eingabe the program meets the
    // end of input at once.
    prozess.closeWriteChannel();
    // The limit is in milliseconds, so five minutes. waitForFinished() is also true after a crash,
    // which is why the exit status is asked as well.
    if (!prozess.waitForFinished(300'000) || prozess.exitStatus() != QProcess::NormalExit)
        qFatal("kalkulon-lauf endet nicht regulär");
    // With merged channels the messages already stand in standard output, in their place among the
    // other lines; there is no separate stream to read.
    const QByteArray fehler =
        kanaele == QProcess::SeparateChannels ? prozess.readAllStandardError() : QByteArray();
    return {prozess.exitCode(), prozess.readAllStandardOutput(), fehler};
}

// Joins program lines into file bytes, one byte per character, with a line end after the last line
// too: {"00 INC", "01"} becomes "00 INC\r\n01\r\n". An empty list gives an empty file. Characters
// outside Latin-1 would be lost, so tests that need those encode their lines themselves.
QByteArray crlf(const QStringList& zeilen) {
    QByteArray bytes;
    for (const QString& zeile : zeilen)
        bytes += zeile.toLatin1() + "\r\n";
    return bytes;
}

// The worked example; umlauts stand where the machine never reads, but a
// wrong decoding would shift the mnemonic out of its positions.
const QString beispiel_text = QStringLiteral("äö LDA 10\n01 ADD 11\n02 STA 12\n03 OUT 12\n"
                                             "04 END Grüße\n10 DEF 5\n11 DEF 7\n12 DEF 0\n");
// What --zustand has to print for the example: first the program's own output 5 + 7 = 12, then the
// state. The counter is back at 0 after END, and the register holds the full text of the last
// line, words after the mnemonic included. The bytes are UTF-8 however the program file was
// encoded.
const QByteArray beispiel_zustand =
    QStringLiteral("12\nAkkumulator: 12\nBefehlszähler: 0\n"
                   "Befehlsregister: 04 END Grüße\n"
                   "Datenspeicher:\nNr 10: 5\nNr 11: 7\nNr 12: 12\n")
        .toUtf8();

// Builds the example file in one encoding. The mark is put in front by hand because QStringEncoder
// writes none unless told to. windows-1252 goes through its own helper and passes an empty mark.
QByteArray kodiert(const char* kodierung, const char* marke, const QString& zeilenende) {
    QString text = beispiel_text;
    // Line ends are swapped before encoding, so that in UTF-16 each of their characters becomes a
    // full two-byte unit.
    text.replace(u'\n', zeilenende);
    if (qstrcmp(kodierung, "windows-1252") == 0)
        return QByteArray(marke) + windows_1252(text);
    QStringEncoder kodierer(kodierung);
    return QByteArray(marke) + QByteArray(kodierer.encode(text));
}

// Prefix of the runner's own messages on standard error; trace lines come without it.
const QString meldung = QStringLiteral("kalkulon-lauf: ");
// Reads two values into cells 20 and 21 and outputs their sum from 22. With 3 and 4 the output is
// 7, so a single number shows which inputs were taken.
const QStringList zwei_eingaben = {"00 INM 20", "01 INM 21", "02 LDA 20", "03 ADD 21", "04 STA 22",
                                   "05 OUT 22", "06 END",    "20 DEF 0",  "21 DEF 0",  "22 DEF 0"};
// Takes exactly three steps, END being the third, and outputs nothing. The accumulator goes 9,
// then 9 - 2 = 7. The step limit rows and the trace rows count on that length.
const QStringList bis_drei = {"00 LDA 10", "01 SUB 11", "02 END", "10 DEF 9", "11 DEF 2"};

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name with _data first to
// fill its table. The helpers below stand outside the slots section so that they are not run as
// tests. Most tests use starte(); the two that must watch a program while it still runs drive a
// QProcess themselves.
class tst_lauf : public QObject {
    Q_OBJECT
  private slots:
    void kodierungen_data();
    void kodierungen();
    void beispiele_data();
    void beispiele();
    void enden_data();
    void enden();
    void eingaben_data();
    void eingaben();
    void zustand_data();
    void zustand();
    void spur_data();
    void spur();
    void falscher_aufruf_data();
    void falscher_aufruf();
    void datei_fehlt();
    void hilfe_und_version_data();
    void hilfe_und_version();
    void viele_ausgaben_vollstaendig();
    void zustand_utf8_data();
    void zustand_utf8();
    void meldungen_in_reihenfolge_data();
    void meldungen_in_reihenfolge();
    void ausgabe_vor_der_eingabe();
    void terminal_sieht_jede_zeile_sofort_data();
    void terminal_sieht_jede_zeile_sofort();
    void gleiche_bytes_in_jeder_sprachumgebung_data();
    void gleiche_bytes_in_jeder_sprachumgebung();
    void fehlerkanal_ohne_sprachmeldung_data();
    void fehlerkanal_ohne_sprachmeldung();

  private:
    QString datei(const QByteArray& bytes);
    // Shared by enden, eingaben, zustand and spur: the _data slot calls lauf_spalten() before its
    // rows, and the test slot does nothing but call pruefe_lauf().
    void lauf_spalten();
    void pruefe_lauf();

    // Lives as long as the test object, so files written for one row stay until the end of the
    // test program and are then removed with the folder.
    QTemporaryDir ordner;
    // Counts the files written so far, which keeps their names apart.
    int dateien = 0;
};

// Writes the bytes under a fresh name and gives back the path for the command line. The counter
// goes up first: the first file is programm1.txt, the next programm2.txt, and no row overwrites
// the file of another.
QString tst_lauf::datei(const QByteArray& bytes) {
    return testdatei(ordner, QStringLiteral("programm%1.txt").arg(++dateien), bytes);
}

// The same program in different bytes. Rows with a mark carry the byte order mark of their
// encoding; the windows-1252 rows carry none, so there the reader must tell the encoding from the
// content.
void tst_lauf::kodierungen_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("utf8 marke crlf") << kodiert("UTF-8", "\xEF\xBB\xBF", "\r\n");
    QTest::newRow("utf8 marke lf") << kodiert("UTF-8", "\xEF\xBB\xBF", "\n");
    QTest::newRow("utf16le crlf") << kodiert("UTF-16LE", "\xFF\xFE", "\r\n");
    QTest::newRow("utf16be cr") << kodiert("UTF-16BE", "\xFE\xFF", "\r");
    QTest::newRow("windows-1252 crlf") << kodiert("windows-1252", "", "\r\n");
    QTest::newRow("windows-1252 lf") << kodiert("windows-1252", "", "\n");
    QTest::newRow("windows-1252 cr") << kodiert("windows-1252", "", "\r");
    QByteArray ohne_ende = kodiert("windows-1252", "", "\r\n");
    // Cuts the final "\r\n", two bytes in windows-1252, so that the line "12 DEF 0" ends with the
    // file. It still has to count as a line, or cell 12 would be absent from the state.
    ohne_ende.chop(2);
    QTest::newRow("ohne letztes zeilenende") << ohne_ende;
}

// One expected result for all rows: neither the encoding nor the kind of line end may show in the
// output.
void tst_lauf::kodierungen() {
    QFETCH(QByteArray, bytes);
    const tergebnis e = starte({"--zustand", datei(bytes)});
    QCOMPARE(e.fehler, QByteArray());
    QCOMPARE(e.aus, beispiel_zustand);
    QCOMPARE(e.status, 0);
}

void tst_lauf::beispiele_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QByteArray>("aus");
    QTest::newRow("beispiel") << "beispiel.txt" << QStringList{} << QByteArray("12\n");
    QTest::newRow("schleife") << "schleife.txt" << QStringList{} << QByteArray("5\n4\n3\n2\n1\n");
    // Mixes both spellings of an option value, a separate argument and one after "=". The expected
    // numbers fit 6 + (-7) = -1 and 6 * (-7) = -42.
    QTest::newRow("eingabe") << "eingabe.txt" << QStringList{"--eingabe", "6", "--eingabe=-7"}
                             << QByteArray("-1\n-42\n");
}

void tst_lauf::beispiele() {
    QFETCH(QString, name);
    QFETCH(QStringList, argumente);
    QFETCH(QByteArray, aus);
    // "+" binds tighter than "<<", so folder and name are joined first and then appended as one
    // argument after the options.
    const tergebnis e = starte(argumente << QStringLiteral(KALKULON_BEISPIELE "/") + name);
    QCOMPARE(e.fehler, QByteArray());
    QCOMPARE(e.aus, aus);
    QCOMPARE(e.status, 0);
}

// Program lines, arguments before the file, standard input; exit status and
// both outputs exactly.
void tst_lauf::lauf_spalten() {
    // Rows must stream their values in this order, and pruefe_lauf() fetches them by these names
    // and types. A change here has to be made there and in every row of the four tables.
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QByteArray>("eingabe");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("aus");
    QTest::addColumn<QString>("fehler");
}

// Runs one row of a table with the lauf_spalten() columns. Messages are compared first, so a run
// that went wrong shows its own error text rather than just a different status. A failed
// comparison returns from this helper only, hence callers should do nothing after it.
void tst_lauf::pruefe_lauf() {
    QFETCH(QStringList, zeilen);
    QFETCH(QStringList, argumente);
    QFETCH(QByteArray, eingabe);
    QFETCH(int, status);
    QFETCH(QString, aus);
    QFETCH(QString, fehler);
    const tergebnis e = starte(argumente << datei(crlf(zeilen)), eingabe);
    QCOMPARE(QString::fromUtf8(e.fehler), fehler);
    QCOMPARE(QString::fromUtf8(e.aus), aus);
    QCOMPARE(e.status, status);
}

// How a run can end and with which status: 0 after END, 1 when a step fails, 3 when the step limit
// comes before END. Status 2 belongs to wrong calls and is tested further down.
void tst_lauf::enden_data() {
    lauf_spalten();
    QTest::newRow("end") << bis_drei << QStringList{} << QByteArray() << 0 << ""
                         << "";
    // The limit counts END as a step: 3 is just enough for the three lines, while 2 in the next
    // row stops before END.
    QTest::newRow("end im letzten erlaubten schritt")
        << bis_drei << QStringList{"--max-schritte", "3"} << QByteArray() << 0 << ""
        << "";
    QTest::newRow("schrittgrenze")
        << bis_drei << QStringList{"--max-schritte=2"} << QByteArray() << 3 << ""
        << meldung + "Schrittgrenze von 2 erreicht, kein END ausgeführt\n";
    // 2147483648 is one more than a signed 32-bit integer holds; the option must be read with a
    // wider type.
    QTest::newRow("grenze ueber 32 bit")
        << bis_drei << QStringList{"--max-schritte", "2147483648"} << QByteArray() << 0 << ""
        << "";
    // An endless loop without the option shows the default limit.
    QTest::newRow("schrittgrenze vorgabe")
        << QStringList{"00 JMP 00"} << QStringList{} << QByteArray() << 3 << ""
        << meldung + "Schrittgrenze von 1000000 erreicht, kein END ausgeführt\n";
    // The address field holds "5 ", not two digits. The 3 printed by the step before must survive
    // the failure. The line in the message counts from 0.
    QTest::newRow("keine speicherstelle")
        << QStringList{"00 OUT 10", "01 LDA 5 ", "02 END", "10 DEF 3"} << QStringList{}
        << QByteArray() << 1 << "3\n"
        << meldung + "Keine gültige Speicherstelle in Zeile 1\n";
    // A line too short for a mnemonic ends with the same message as a bad address.
    QTest::newRow("kurze zeile") << QStringList{"00 INC", "01"} << QStringList{} << QByteArray()
                                 << 1 << ""
                                 << meldung + "Keine gültige Speicherstelle in Zeile 1\n";
    QTest::newRow("ueber das ende hinaus")
        << QStringList{"00 INC", "01 OUT 10"} << QStringList{} << QByteArray() << 1 << "-1\n"
        << meldung + "Listenindex außerhalb des gültigen Bereichs (2)\n";
    // The message names the jump target, not the line that holds the jump.
    QTest::newRow("sprung ins leere")
        << QStringList{"00 JMP 99"} << QStringList{} << QByteArray() << 1 << ""
        << meldung + "Listenindex außerhalb des gültigen Bereichs (99)\n";
    QTest::newRow("division durch null")
        << QStringList{"00 LDA 10", "01 DIV 11", "02 END", "10 DEF 7", "11 DEF 0"} << QStringList{}
        << QByteArray() << 1 << "" << meldung + "Division durch Null.\n";
    // -2147483648 divided by -1 would be 2147483648, one beyond the 32-bit range, and must end in
    // a message instead of a crash. In "11 DEF-1" the minus sign takes the place of the blank
    // before the number.
    QTest::newRow("integerueberlauf")
        << QStringList{"00 INM 10", "01 LDA 10", "02 DIV 11", "03 END", "10 DEF 0", "11 DEF-1"}
        << QStringList{"--eingabe=-2147483648"} << QByteArray() << 1 << ""
        << meldung + "Integerüberlauf.\n";
    // Every return to line 0 appends the DEF cells again.
    QStringList voll{"00 JMP 00"};
    // Ten cells per pass and one step per pass: the store is full before the default step limit is
    // reached, so the status is 1 and not 3.
    for (int i = 10; i < 20; ++i)
        voll << QStringLiteral("%1 DEF 1").arg(i);
    // The number in the message is built from the machine's own constant, so the row follows when
    // that constant changes.
    QTest::newRow("datenspeicher voll")
        << voll << QStringList{} << QByteArray() << 1 << ""
        << meldung + QStringLiteral("Datenspeicher voll: höchstens %1 Speicherstellen.\n")
                         .arg(tkalko::hoechste_stellenzahl);
}

void tst_lauf::enden() {
    pruefe_lauf();
}

void tst_lauf::eingaben_data() {
    lauf_spalten();
    const QString ungueltig = meldung + "Ungültiger Wert!\n";
    // Puts "--eingabe" before each value as an argument of its own: {"3", "4"} becomes --eingabe 3
    // --eingabe 4.
    const auto zeile = [](const QStringList& werte) {
        QStringList argumente;
        for (const QString& wert : werte)
            argumente << "--eingabe" << wert;
        return argumente;
    };
    QTest::newRow("aus optionen") << zwei_eingaben << zeile({"3", "4"}) << QByteArray() << 0
                                  << "7\n"
                                  << "";
    QTest::newRow("negativ mit gleichheitszeichen")
        << zwei_eingaben << QStringList{"--eingabe=-5", "--eingabe=-6"} << QByteArray() << 0
        << "-11\n"
        << "";
    // A value that begins with a dash could be taken for an option. It has to be accepted as the
    // value: -5 + 2 = -3.
    QTest::newRow("negativ als eigenes argument")
        << zwei_eingaben << zeile({"-5", "2"}) << QByteArray() << 0 << "-3\n"
        << "";
    // Both hexadecimal spellings: $FF is 255 and 0x10 is 16, together 271.
    QTest::newRow("hexadezimal") << zwei_eingaben << zeile({"$FF", "0x10"}) << QByteArray() << 0
                                 << "271\n"
                                 << "";
    QTest::newRow("aus der standardeingabe")
        << zwei_eingaben << QStringList{} << QByteArray("3\n4\n") << 0 << "7\n"
        << "";
    QTest::newRow("standardeingabe crlf")
        << zwei_eingaben << QStringList{} << QByteArray("3\r\n4\r\n") << 0 << "7\n"
        << "";
    // The last line counts even when the input ends without a line end.
    QTest::newRow("letzte zeile ohne ende")
        << zwei_eingaben << QStringList{} << QByteArray("3\n4") << 0 << "7\n"
        << "";
    // Values from options are used up first, then standard input takes over: 3 + 40 = 43.
    QTest::newRow("optionen vor standardeingabe")
        << zwei_eingaben << zeile({"3"}) << QByteArray("40\n") << 0 << "43\n"
        << "";
    // INM asks again after a bad value. "abc" fails, "3" goes to cell 20, "4 " fails because of
    // the blank behind it, the empty input line fails, and " 5" is accepted with its blank in
    // front. That makes three messages and 3 + 5 = 8.
    QTest::newRow("ungueltig wird wiederholt")
        << zwei_eingaben << zeile({"abc", "3", "4 "}) << QByteArray("\n 5\n") << 0 << "8\n"
        << ungueltig + ungueltig + ungueltig;
    // The two bytes are one letter in UTF-8. The line as a whole is refused, with one message, and
    // the next two lines give 1 + 2 = 3.
    QTest::newRow("umlaut ist ungueltig")
        << zwei_eingaben << QStringList{} << QByteArray("\xc3\xa4\n1\n2\n") << 0 << "3\n"
        << ungueltig;
    // The window's prompt holds at most 255 characters.
    QTest::newRow("255 zeichen") << zwei_eingaben << zeile({QString(253, u' ') + "42", "0"})
                                 << QByteArray() << 0 << "42\n"
                                 << "";
    // 254 blanks and "42" are 256 characters. The cut after 255 drops the 2 and leaves a valid 4,
    // without a message. With 253 blanks, as in the row above, the full 42 fits.
    QTest::newRow("mehr als 255 zeichen")
        << zwei_eingaben << zeile({QString(254, u' ') + "42", "0"}) << QByteArray() << 0 << "4\n"
        << "";
    // The same limit for standard input, where the line end does not count towards the 255.
    QTest::newRow("255 zeichen aus der standardeingabe")
        << zwei_eingaben << QStringList{} << QByteArray(253, ' ') + "42\n0\n"
        << 0 << "42\n"
        << "";
    QTest::newRow("mehr als 255 zeichen aus der standardeingabe")
        << zwei_eingaben << QStringList{} << QByteArray(254, ' ') + "42\n0\n"
        << 0 << "4\n"
        << "";
    QTest::newRow("keine eingabe") << zwei_eingaben << QStringList{} << QByteArray() << 1 << ""
                                   << meldung + "Keine Eingabe mehr für INM in Zeile 0\n";
    QTest::newRow("eingaben erschoepft")
        << zwei_eingaben << zeile({"x"}) << QByteArray("1\ny\n") << 1 << ""
        << ungueltig + ungueltig + meldung + "Keine Eingabe mehr für INM in Zeile 1\n";
    // A value stored to a cell that was never defined is dropped without a message, and reading
    // that cell gives -1.
    QTest::newRow("undefinierte stelle") << QStringList{"00 INM 30", "01 OUT 30", "02 END"}
                                         << zeile({"5"}) << QByteArray() << 0 << "-1\n"
                                         << "";
}

void tst_lauf::eingaben() {
    pruefe_lauf();
}

// The state goes to standard output after the program's own output, and it is printed for failed
// and stopped runs as well. The rows fix what counter and register hold at each kind of end.
void tst_lauf::zustand_data() {
    lauf_spalten();
    const QStringList z{"--zustand"};
    QTest::newRow("end") << bis_drei << z << QByteArray() << 0
                         << "Akkumulator: 7\nBefehlszähler: 0\nBefehlsregister: 02 END\n"
                            "Datenspeicher:\nNr 10: 9\nNr 11: 2\n"
                         << "";
    QTest::newRow("leeres programm")
        << QStringList{} << z << QByteArray() << 1
        << "Akkumulator: 0\nBefehlszähler: 0\nBefehlsregister: \nDatenspeicher:\n"
        << meldung + "Listenindex außerhalb des gültigen Bereichs (0)\n";
    QTest::newRow("schrittgrenze")
        << bis_drei << QStringList{"--zustand", "--max-schritte", "1"} << QByteArray() << 3
        << "Akkumulator: 9\nBefehlszähler: 1\nBefehlsregister: 00 LDA 10\n"
           "Datenspeicher:\nNr 10: 9\nNr 11: 2\n"
        << meldung + "Schrittgrenze von 1 erreicht, kein END ausgeführt\n";
    // When a step fails, the counter stays on its line, the register shows that line, and the
    // accumulator keeps the 7 from before.
    QTest::newRow("division durch null")
        << QStringList{"00 LDA 10", "01 DIV 11", "10 DEF 7", "11 DEF 0"} << z << QByteArray() << 1
        << "Akkumulator: 7\nBefehlszähler: 1\nBefehlsregister: 01 DIV 11\n"
           "Datenspeicher:\nNr 10: 7\nNr 11: 0\n"
        << meldung + "Division durch Null.\n";
    // Without END the run goes on into the DEF line, which passes as a step without effect. Only
    // index 2 fails, so the register shows the DEF line.
    QTest::newRow("ueber das ende hinaus")
        << QStringList{"00 LDA 10", "10 DEF 5"} << z << QByteArray() << 1
        << "Akkumulator: 5\nBefehlszähler: 2\nBefehlsregister: 10 DEF 5\n"
           "Datenspeicher:\nNr 10: 5\n"
        << meldung + "Listenindex außerhalb des gültigen Bereichs (2)\n";
    QTest::newRow("keine speicherstelle")
        << QStringList{"00 LDA 10", "01 STA 1x", "10 DEF-3"} << z << QByteArray() << 1
        << "Akkumulator: -3\nBefehlszähler: 1\nBefehlsregister: 01 STA 1x\n"
           "Datenspeicher:\nNr 10: -3\n"
        << meldung + "Keine gültige Speicherstelle in Zeile 1\n";
    // The 8 was stored before the second INM ran dry; the accumulator is still 0 because no LDA
    // was reached.
    QTest::newRow("eingaben erschoepft")
        << zwei_eingaben << QStringList{"--zustand", "--eingabe", "8"} << QByteArray() << 1
        << "Akkumulator: 0\nBefehlszähler: 1\nBefehlsregister: 01 INM 21\n"
           "Datenspeicher:\nNr 20: 8\nNr 21: 0\nNr 22: 0\n"
        << meldung + "Keine Eingabe mehr für INM in Zeile 1\n";
    QTest::newRow("gleiche nummern nach rueckkehr zu zeile 0")
        << QStringList{"00 LDA 10", "01 INC", "02 STA 10", "03 JPL 05",
                       "04 JMP 00", "05 END", "10 DEF-2"}
        << z << QByteArray() << 0
        << "Akkumulator: 1\nBefehlszähler: 0\nBefehlsregister: 05 END\nDatenspeicher:\n"
           "Nr 10: 1\nNr 10: -2\nNr 10: -2\n"
        << "";
}

void tst_lauf::zustand() {
    pruefe_lauf();
}

// A trace line on standard error holds step number, line index, line text and the accumulator
// after the step, separated by tabs. LDA leaves 9, SUB 11 then leaves 9 - 2 = 7.
void tst_lauf::spur_data() {
    lauf_spalten();
    QTest::newRow("end") << bis_drei << QStringList{"--spur"} << QByteArray() << 0 << ""
                         << "1\t0\t00 LDA 10\t9\n2\t1\t01 SUB 11\t7\n3\t2\t02 END\t7\n";
    QTest::newRow("wiederholte eingabe")
        << QStringList{"00 INM 10", "01 OUT 10", "02 END", "10 DEF 0"}
        << QStringList{"--spur", "--eingabe", "-", "--eingabe", "4"} << QByteArray() << 0 << "4\n"
        << meldung + "Ungültiger Wert!\n1\t0\t00 INM 10\t0\n2\t0\t00 INM 10\t0\n"
                     "3\t1\t01 OUT 10\t0\n4\t2\t02 END\t0\n";
    QTest::newRow("fehlschlag ohne spurzeile")
        << QStringList{"00 DEC", "01 JMP 07"} << QStringList{"--spur"} << QByteArray() << 1 << ""
        << "1\t0\t00 DEC\t-1\n2\t1\t01 JMP 07\t-1\n" + meldung +
               "Listenindex außerhalb des gültigen Bereichs (7)\n";
}

void tst_lauf::spur() {
    pruefe_lauf();
}

// DATEI stands for the path of a real program, which is put in when the row runs.
void tst_lauf::falscher_aufruf_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("text");
    // Qt's parser words its own errors in the installed language: those are
    // held to naming the culprit.
    QTest::addColumn<bool>("ganz");
    const QString schritte = "--max-schritte braucht eine ganze Zahl ab 1, nicht ";
    QTest::newRow("ohne datei") << QStringList{} << "Keine Programmdatei angegeben" << true;
    QTest::newRow("pruefen ohne datei")
        << QStringList{"--pruefen"} << "Keine Programmdatei angegeben" << true;
    // b.txt does not exist in the folder; the number of files must be refused before any of them
    // is opened.
    QTest::newRow("zwei dateien") << QStringList{"DATEI", "b.txt"}
                                  << "Nur eine Programmdatei erlaubt" << true;
    QTest::newRow("unbekannte option") << QStringList{"--schnell", "DATEI"} << "schnell" << false;
    QTest::newRow("eingabe ohne wert") << QStringList{"DATEI", "--eingabe"} << "--eingabe" << false;
    QTest::newRow("schritte keine zahl")
        << QStringList{"--max-schritte", "viele", "DATEI"} << schritte + "\"viele\"" << true;
    // 0 is refused too: the smallest limit is 1.
    QTest::newRow("schritte null")
        << QStringList{"--max-schritte=0", "DATEI"} << schritte + "\"0\"" << true;
    QTest::newRow("schritte negativ")
        << QStringList{"--max-schritte=-4", "DATEI"} << schritte + "\"-4\"" << true;
}

// One message line, then where to find help.
void tst_lauf::falscher_aufruf() {
    QFETCH(QStringList, argumente);
    QFETCH(QString, text);
    QFETCH(bool, ganz);
    // A runnable program, so that only the usage can fail.
    argumente.replaceInStrings(QStringLiteral("DATEI"), datei(crlf(bis_drei)));
    const tergebnis e = starte(argumente);
    QCOMPARE(e.status, 2);
    QCOMPARE(e.aus, QByteArray());
    const QStringList zeilen = QString::fromUtf8(e.fehler).split(u'\n');
    // Two lines that both end in a line end split into three parts, the last one empty. More text
    // or an unfinished line would change the count or fill that last part.
    QCOMPARE(zeilen.size(), 3);
    if (ganz)
        QCOMPARE(zeilen[0], meldung + text);
    else
        QVERIFY2(zeilen[0].startsWith(meldung) && zeilen[0].contains(text), qPrintable(zeilen[0]));
    QCOMPARE(zeilen[1], QString("Hilfe: kalkulon-lauf --help"));
    QCOMPARE(zeilen[2], QString());
}

// A file that cannot be opened gives status 2 like a wrong call, and no state despite --zustand.
// The reason after the path is not compared; only the start, the closing full stop and the single
// line are fixed.
void tst_lauf::datei_fehlt() {
    const QString pfad = ordner.filePath(QStringLiteral("fehlt.txt"));
    const tergebnis e = starte({"--zustand", pfad});
    QCOMPARE(e.status, 2);
    QCOMPARE(e.aus, QByteArray());
    const QString fehler = QString::fromUtf8(e.fehler);
    QVERIFY2(
        fehler.startsWith(meldung + "Datei " + systemform(pfad) + " kann nicht geöffnet werden. "),
        qPrintable(fehler));
    QVERIFY2(fehler.endsWith(u".\n") && fehler.count(u'\n') == 1, qPrintable(fehler));
}

void tst_lauf::hilfe_und_version_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("enthalten");
    QTest::newRow("help") << "--help"
                          << QStringList{"Aufruf:",     "--eingabe <WERT>", "--max-schritte <N>",
                                         "--zustand",   "--spur",           "DATEI",
                                         "Rückgabewert"};
    QTest::newRow("h") << "-h" << QStringList{"Aufruf:", "Optionen:"};
    // The version is joined to the text by the preprocessor, so KALKULON_VERSION has to be a
    // string literal. The "\n" makes sure nothing follows the number on that line.
    QTest::newRow("version") << "--version" << QStringList{"kalkulon-lauf " KALKULON_VERSION "\n"};
}

// Only parts of the text are looked for, so the help may be reworded around them. On failure the
// part that was not found is printed.
void tst_lauf::hilfe_und_version() {
    QFETCH(QString, option);
    QFETCH(QStringList, enthalten);
    const tergebnis e = starte({option});
    QCOMPARE(e.status, 0);
    QCOMPARE(e.fehler, QByteArray());
    const QString aus = QString::fromUtf8(e.aus);
    for (const QString& text : enthalten)
        QVERIFY2(aus.contains(text), qPrintable(text));
}

// Far more lines than one write of the output takes, none lost or torn.
void tst_lauf::viele_ausgaben_vollstaendig() {
    constexpr int anzahl = 100'000;
    const QString pfad = datei(crlf({"00 INM 10", "01 OUT 10", "02 LDA 10", "03 SUB 11",
                                     "04 STA 10", "05 JNZ 01", "06 END", "10 DEF 0", "11 DEF 1"}));
    const tergebnis e = starte({"--eingabe", QString::number(anzahl), pfad});
    QCOMPARE(e.status, 0);
    QByteArray erwartet;
    for (int i = anzahl; i > 0; --i)
        erwartet += QByteArray::number(i) + '\n';
    // The size comes first because a difference in length already tells of lost lines. The
    // content, 588895 bytes, is checked with QVERIFY so that a failure does not try to show it.
    QCOMPARE(e.aus.size(), erwartet.size());
    QVERIFY(e.aus == erwartet);
}

// Each line as the runner writes it: a character's UTF-8 bytes, for the
// first character beyond ASCII and the last one of each length.
void tst_lauf::zustand_utf8_data() {
    QTest::addColumn<QString>("zeichen");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("U+007F") << QString(QChar(0x7F)) << QByteArray("\x7F");
    QTest::newRow("U+0080") << QString(QChar(0x80)) << QByteArray("\xC2\x80");
    // The largest value that fits two bytes: eleven one bits, spread as 110 11111 and 10 111111,
    // give DF BF. One more, U+0800, needs three bytes.
    QTest::newRow("U+07FF") << QString(QChar(0x7FF)) << QByteArray("\xDF\xBF");
    QTest::newRow("U+0800") << QString(QChar(0x800)) << QByteArray("\xE0\xA0\x80");
    QTest::newRow("U+FFFF") << QString(QChar(0xFFFF)) << QByteArray("\xEF\xBF\xBF");
    // From here on a character is two QChar units, which a single QChar cannot hold; hence
    // fromUcs4(). The writer has to join the pair into one sequence of four bytes.
    QTest::newRow("U+10000") << QString::fromUcs4(U"\U00010000") << QByteArray("\xF0\x90\x80\x80");
    QTest::newRow("U+10FFFF") << QString::fromUcs4(U"\U0010FFFF") << QByteArray("\xF4\x8F\xBF\xBF");
}

void tst_lauf::zustand_utf8() {
    QFETCH(QString, zeichen);
    QFETCH(QByteArray, bytes);
    const QString zeile = "00 END " + zeichen;
    // The mark in front makes the file UTF-8 for the reader. State and trace are asked for
    // together because both print the line, each on its own channel.
    const tergebnis e = starte({"--zustand", "--spur", datei("\xEF\xBB\xBF" + zeile.toUtf8())});
    QCOMPARE(e.aus, "Akkumulator: 0\nBefehlszähler: 0\nBefehlsregister: 00 END " + bytes +
                        "\nDatenspeicher:\n");
    QCOMPARE(e.fehler, "1\t0\t00 END " + bytes + "\t0\n");
    QCOMPARE(e.status, 0);
}

void tst_lauf::meldungen_in_reihenfolge_data() {
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("aus");
    // The 5 comes before the first message, the 7 between the two. If one stream were held back
    // longer than the other, the order would change.
    QTest::newRow("ausgaben und meldungen")
        << QStringList{"00 OUT 10", "01 INM 10", "02 OUT 10", "03 LDA 5x", "10 DEF 5"}
        << QStringList{"--eingabe", "?", "--eingabe", "7"} << 1
        << "5\n" + meldung + "Ungültiger Wert!\n7\n" + meldung +
               "Keine gültige Speicherstelle in Zeile 3\n";
    // Each trace line follows the output of its step.
    QTest::newRow("spur mit ausgaben")
        << QStringList{"00 INC", "01 OUT 10", "02 INC", "03 OUT 10", "04 END", "10 DEF 5"}
        << QStringList{"--spur"} << 0
        << "1\t0\t00 INC\t1\n5\n2\t1\t01 OUT 10\t1\n3\t2\t02 INC\t2\n5\n"
           "4\t3\t03 OUT 10\t2\n5\t4\t04 END\t2\n";
    // The output of step 1 comes before any trace line, so the very first switch between the
    // streams is covered as well.
    QTest::newRow("spur beginnt mit ausgabe")
        << QStringList{"00 OUT 10", "01 END", "10 DEF 5"} << QStringList{"--spur"} << 0
        << "5\n1\t0\t00 OUT 10\t0\n2\t1\t01 END\t0\n";
    QTest::newRow("spur mit umlauten und meldung")
        << QStringList{"00 INM 10", "01 OUT 10 Grüße", "02 END", "10 DEF 5"}
        << QStringList{"--spur", "--eingabe", "ä", "--eingabe", "3"} << 0
        << meldung + "Ungültiger Wert!\n1\t0\t00 INM 10\t0\n2\t0\t00 INM 10\t0\n3\n"
                     "3\t1\t01 OUT 10 Grüße\t0\n4\t2\t02 END\t0\n";
}

// Output, messages and the trace in one stream keep the order the run made
// them in, as with "> datei 2>&1".
void tst_lauf::meldungen_in_reihenfolge() {
    QFETCH(QStringList, zeilen);
    QFETCH(QStringList, argumente);
    QFETCH(int, status);
    QFETCH(QString, aus);
    QByteArray bytes;
    for (const QString& zeile : zeilen)
        bytes += zeile.toUtf8() + "\r\n";
    // Both streams share one pipe, the only way to see their order; it all arrives in aus. The
    // lines are written as UTF-8 here, not through crlf().
    const tergebnis e = starte(argumente << datei(bytes), {}, QProcess::MergedChannels);
    QCOMPARE(QString::fromUtf8(e.aus), aus);
    QCOMPARE(e.status, status);
}

// A program that drives the runner through a pipe sees what came before an
// INM while the runner waits for the value.
void tst_lauf::ausgabe_vor_der_eingabe() {
    // starte() would close the input at once, so the process is driven by hand and its input kept
    // open.
    QProcess prozess;
    prozess.start(
        QStringLiteral(KALKULON_LAUF),
        {datei(crlf({"00 OUT 10", "01 INM 11", "02 OUT 11", "03 END", "10 DEF 5", "11 DEF 0"}))});
    QVERIFY(prozess.waitForStarted());
    QByteArray vorher;
    // One read may deliver only part of a line, so the bytes are gathered up to the line end. A
    // minute without new data ends the loop, and the comparison below then fails.
    while (!vorher.endsWith('\n') && prozess.waitForReadyRead(60'000))
        vorher += prozess.readAllStandardOutput();
    QCOMPARE(vorher, QByteArray("5\n"));
    // Still running means that the 5 was sent while INM waited, not flushed at the end of the run.
    QCOMPARE(prozess.state(), QProcess::Running);
    prozess.write("7\n");
    prozess.closeWriteChannel();
    QVERIFY(prozess.waitForFinished(300'000));
    // Only the second output is left, since the first was taken out in the loop above.
    QCOMPARE(prozess.readAllStandardOutput(), QByteArray("7\n"));
    QCOMPARE(prozess.readAllStandardError(), QByteArray());
    QCOMPARE(prozess.exitCode(), 0);
}

void tst_lauf::terminal_sieht_jede_zeile_sofort_data() {
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<QStringList>("argumente");
    // Chooses the channel that goes to the terminal: true for standard error, false for standard
    // output.
    QTest::addColumn<bool>("fehlerkanal");
    QTest::addColumn<QByteArray>("erste_zeile");
    QTest::newRow("ausgabe") << QStringList{"00 OUT 10", "01 JMP 01", "10 DEF 5"} << QStringList{}
                             << false << QByteArray("5");
    // "x" brings the message, "1" satisfies the INM, and then the endless jump begins.
    QTest::newRow("meldung") << QStringList{"00 INM 10", "01 JMP 01", "10 DEF 5"}
                             << QStringList{"--eingabe", "x", "--eingabe", "1"} << true
                             << QByteArray("kalkulon-lauf: Ungültiger Wert!");
}

// A program that outputs a value and then runs on: a student at the
// terminal sees the value at once, not when the run ends.
void tst_lauf::terminal_sieht_jede_zeile_sofort() {
    QFETCH(QStringList, zeilen);
    QFETCH(QStringList, argumente);
    QFETCH(bool, fehlerkanal);
    QFETCH(QByteArray, erste_zeile);
    tterminal terminal;
    if (!terminal.offen())
        QSKIP(terminal.warum());
    QProcess prozess;
    // Only the channel under test is the terminal; the other stays a pipe.
    if (fehlerkanal)
        prozess.setStandardErrorFile(terminal.name(), QIODevice::Append);
    else
        prozess.setStandardOutputFile(terminal.name(), QIODevice::Append);
    // Runs far longer than any test: only the value can end the wait.
    prozess.start(QStringLiteral(KALKULON_LAUF), argumente << "--max-schritte"
                                                           << "9000000000000000000"
                                                           << datei(crlf(zeilen)));
    QVERIFY(prozess.waitForStarted());
    // The terminal turns the program's "\n" into "\r\n", so that is the end to wait for.
    const QByteArray gelesen = terminal.lesen_bis(erste_zeile + "\r\n", 60'000);
    // The state has to be read before kill(). The comparisons come after it, since a failed one
    // leaves the function at once and the endless program should be gone by then.
    const QProcess::ProcessState zustand = prozess.state();
    prozess.kill();
    prozess.waitForFinished();
    QCOMPARE(gelesen, erste_zeile + "\r\n");
    QCOMPARE(zustand, QProcess::Running);
}

void tst_lauf::gleiche_bytes_in_jeder_sprachumgebung_data() {
    QTest::addColumn<QStringList>("weg");
    QTest::addColumn<QStringList>("gesetzt");
    const QStringList alle = {"LANG", "LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE"};
    QTest::newRow("ohne LANG und LC_ALL") << alle << QStringList{};
    // Set but empty, which is not the same as removed.
    QTest::newRow("LANG leer") << alle << QStringList{"LANG="};
    QTest::newRow("C") << alle << QStringList{"LANG=C"};
    QTest::newRow("POSIX") << alle << QStringList{"LC_ALL=POSIX"};
    QTest::newRow("deutsch") << alle << QStringList{"LANG=de_DE.UTF-8"};
    QTest::newRow("latin-1") << alle << QStringList{"LANG=de_DE.ISO-8859-1"};
    QTest::newRow("englisch") << alle << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=en"};
}

// The runner's output does not depend on the locale of the machine: a
// server or a container often sets none.
void tst_lauf::gleiche_bytes_in_jeder_sprachumgebung() {
    QFETCH(QStringList, weg);
    QFETCH(QStringList, gesetzt);
#ifdef Q_OS_WIN
    QSKIP("Unter Windows kommt die Sprache nicht aus der Umgebung");
#endif
    // The umlauts in the name put arguments and printed paths to the test too, not only the file's
    // content.
    const QString umlaute = ordner.filePath(QStringLiteral("prüfe ä.txt"));
    {
        // The inner block closes the file, and so writes it out, before the first run reads it.
        QFile f(umlaute);
        const QByteArray bytes = "00 INM 10\n01 OUT 10 Grüße\n02 add 10\n03 END\n10 DEF 5\n";
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    }
    // Covers the ways text leaves the runner: state and trace, checking, help, a wrong option and
    // a file that does not exist. The checks below use positions 0 and 2, so the order matters.
    const QList<QStringList> aufrufe = {
        {"--zustand", "--spur", "--eingabe", "ö", "--eingabe", "4", umlaute},
        {"--pruefen", umlaute},
        {"--help"},
        {"--unbekannt", umlaute},
        {ordner.filePath(QStringLiteral("fehlt ü.txt"))},
    };
    // Runs all calls in one environment and packs status and both outputs of each into one entry,
    // so that one comparison of the lists covers everything and the index names the call.
    const auto alle_laeufe = [&](const QProcessEnvironment& umgebung) {
        QList<QByteArray> ergebnisse;
        for (const QStringList& aufruf : aufrufe) {
            const tergebnis e = starte(aufruf, "7\n", QProcess::SeparateChannels, umgebung);
            ergebnisse.append(QByteArray::number(e.status) + '|' + e.aus + '|' + e.fehler);
        }
        return ergebnisse;
    };
    QProcessEnvironment bezug = QProcessEnvironment::systemEnvironment();
    for (const QString& name : weg)
        bezug.remove(name);
    // The copy is taken before LC_ALL is added to the reference. Otherwise LC_ALL would override
    // LANG in the tested environment, and the LANG rows would test nothing.
    QProcessEnvironment umgebung = bezug;
    bezug.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (const QString& paar : gesetzt)
        umgebung.insert(paar.section(u'=', 0, 0), paar.section(u'=', 1));
    const QList<QByteArray> erwartet = alle_laeufe(bezug);
    // Guards the reference itself: two equally garbled results would match, so it must first
    // contain its umlauts and the help text.
    QVERIFY2(erwartet[0].contains("Grüße") && erwartet[2].contains("Aufruf:") &&
                 erwartet[2].contains("Rückgabewert"),
             erwartet[0] + erwartet[2]);
    QCOMPARE(alle_laeufe(umgebung), erwartet);
}

void tst_lauf::fehlerkanal_ohne_sprachmeldung_data() {
    QTest::addColumn<QStringList>("gesetzt");
    QTest::newRow("ohne LANG und LC_ALL") << QStringList{};
    QTest::newRow("LC_ALL=C") << QStringList{"LC_ALL=C"};
    QTest::newRow("LC_ALL=POSIX") << QStringList{"LC_ALL=POSIX"};
    // LC_CTYPE outranks LANG for the character set, so this is a C locale although LANG names
    // UTF-8.
    QTest::newRow("LC_CTYPE=C vor LANG=C.UTF-8") << QStringList{"LANG=C.UTF-8", "LC_CTYPE=C"};
    QTest::newRow("LANG nicht installiert") << QStringList{"LANG=xx_YY.ISO-8859-1"};
    QTest::newRow("LC_ALL nicht installiert") << QStringList{"LC_ALL=xx_YY"};
}

// A grading server or a cron job sets no locale and hands standard error to
// the pupil: it holds the runner's own German lines and nothing of Qt's.
void tst_lauf::fehlerkanal_ohne_sprachmeldung() {
    QFETCH(QStringList, gesetzt);
#ifdef Q_OS_WIN
    QSKIP("Unter Windows kommt die Sprache nicht aus der Umgebung");
#endif
    QProcessEnvironment umgebung = umgebung_mit_sprache(gesetzt);

    // A run that succeeds has nothing to report, so any line at all on standard error would come
    // from somewhere other than the program.
    const tergebnis gut =
        starte({datei(beispiel_text.toUtf8())}, {}, QProcess::SeparateChannels, umgebung);
    QCOMPARE(gut.fehler, QByteArray());
    QCOMPARE(gut.aus, QByteArray("12\n"));
    QCOMPARE(gut.status, 0);

    const QString fehlt = ordner.filePath(QStringLiteral("fehlt ü.txt"));
    const tergebnis schlecht = starte({fehlt}, {}, QProcess::SeparateChannels, umgebung);
    const QString fehler = QString::fromUtf8(schlecht.fehler);
    const QString anfang =
        meldung + QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(systemform(fehlt));
    // Start, end and the single line end together leave no room for a second message before or
    // after the runner's own.
    QVERIFY2(fehler.startsWith(anfang) && fehler.endsWith(u'\n') && fehler.count(u'\n') == 1,
             qPrintable(fehler));
    QCOMPARE(schlecht.aus, QByteArray());
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_lauf)
#include "tst_lauf.moc"
