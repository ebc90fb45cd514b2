/*
 * Tests reading and writing program files as lists of lines, together with the choice between
 * ANSI, UTF-8 with or without a mark, and marked UTF-16. Table rows drive decoding and encoding in
 * memory first: bytes go in and lines plus an encoding come out, or the reverse. A further table
 * covers lines that the chosen encoding could not give back unchanged, where the encoder switches
 * to another one and reports it. The remaining tests go through real files, mostly in temporary
 * folders, and check round trips, the wording of errors and that failed writes leave an existing
 * file alone.
 */
#include "programmdatei.h"
#include "systempfad.h"
#include "testdateien.h"
#include "werkzeug.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Lets the test tables hold this type: addColumn and QFETCH pass values through Qt's meta-type
// system.
Q_DECLARE_METATYPE(tkodierung)

class tst_programmdatei : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test pairs slots by name: the one ending in _data fills a table, and its partner runs
    // once per row. Rename both together, or the partner finds no rows to fetch.
    void dekodieren_data();
    void dekodieren();
    void kodieren_data();
    void kodieren();
    void ansi_rueckfall_data();
    void ansi_rueckfall();
    void schreiben_und_lesen();
    void utf8_ohne_marke_rundreise();
    void datei_fehlt();
    void datei_nicht_lesbar();
    void schreiben_scheitert_ohne_schaden();
};

void tst_programmdatei::dekodieren_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<tkodierung>("kodierung");
    QTest::newRow("leer") << QByteArray() << QStringList{} << tkodierung::ansi;
    // E4 is not followed by a UTF-8 continuation byte, so the bytes are taken as ANSI, where 80 is
    // the euro sign as in Windows-1252. The expected text is a narrow literal, which QString reads
    // as UTF-8.
    QTest::newRow("ansi umlaute") << QByteArray("00 LDA 10 \xe4\xf6\xfc\xdf\x80\r\n")
                                  << QStringList{"00 LDA 10 äöüß€"} << tkodierung::ansi;
    // The length 5 is given because the literal holds NUL bytes, which would otherwise end it
    // early. A NUL is ordinary text, and the last line counts although no line end follows it.
    QTest::newRow("ansi nul am ende")
        << QByteArray("\0a\r\n\0", 5) << QStringList{QStringLiteral("\0a"), QString(QChar(0))}
        << tkodierung::ansi;
    // The literal is split because a hex escape takes in every hex digit after it: "\xBFa" would
    // be read as one escape.
    QTest::newRow("utf8 marke") << QByteArray("\xEF\xBB\xBF"
                                              "a\xc3\xa4\nb")
                                << QStringList{"aä", "b"} << tkodierung::utf8;
    // Covers sequences of two, three and four bytes: C3 A4 is ä, E2 82 AC is € and F0 9F 98 80 is
    // U+1F600.
    QTest::newRow("utf8 ohne marke")
        << QByteArray("00 LDA 10 z\xc3\xa4hlen\n\xe2\x82\xac\xf0\x9f\x98\x80")
        << QStringList{"00 LDA 10 zählen", QStringLiteral("€\U0001F600")}
        << tkodierung::utf8_ohne_marke;
    // Pure ASCII bytes are the same in ANSI and in unmarked UTF-8, so the tie goes to ANSI.
    QTest::newRow("nur ascii ist ansi")
        << QByteArray("00 END\n") << QStringList{"00 END"} << tkodierung::ansi;
    // Anything short of valid UTF-8 stays in the ANSI code page.
    QTest::newRow("ansi nach utf8")
        << QByteArray("\xc3\xa4\xe4") << QStringList{"Ã¤ä"} << tkodierung::ansi;
    // The final C3 lacks its second byte. That turns the whole text to ANSI, so even the valid C3
    // A4 before it becomes two characters.
    QTest::newRow("utf8 abgeschnitten")
        << QByteArray("a\xc3\xa4\xc3") << QStringList{"aÃ¤Ã"} << tkodierung::ansi;
    // C0 AF is a two-byte form of "/" (2F), which UTF-8 forbids because one byte is enough.
    QTest::newRow("utf8 ueberlang")
        << QByteArray("\xc3\xa4\xc0\xaf") << QStringList{"Ã¤À¯"} << tkodierung::ansi;
    // ED A0 80 would give U+D800, a surrogate, which UTF-8 may not encode.
    QTest::newRow("utf8 surrogat")
        << QByteArray("\xed\xa0\x80") << QStringList{"í\u00a0€"} << tkodierung::ansi;
    // F4 90 80 80 would give U+110000, one past the last Unicode code point. Read as ANSI, byte 90
    // becomes the control character U+0090.
    QTest::newRow("utf8 jenseits 10ffff")
        << QByteArray("\xf4\x90\x80\x80") << QStringList{"ô\u0090€€"} << tkodierung::ansi;
    QTest::newRow("utf16le") << QByteArray("\xFF\xFE"
                                           "a\0\xe4\0\r\0\n\0b\0",
                                           12)
                             << QStringList{"aä", "b"} << tkodierung::utf16le;
    // The line end here is a lone CR, in contrast to the CR LF of the little-endian row.
    QTest::newRow("utf16be") << QByteArray("\xFE\xFF\0a\0\xe4\0\r\0b", 10) << QStringList{"aä", "b"}
                             << tkodierung::utf16be;
    // A mark settles the encoding even with no text after it, whereas a file of no bytes counts as
    // ANSI.
    QTest::newRow("nur marke") << QByteArray("\xEF\xBB\xBF") << QStringList{} << tkodierung::utf8;
    // Only the first EF BB BF is removed as the mark; the second stays in the line as U+FEFF.
    QTest::newRow("utf8 zweite marke gehoert zur zeile")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                      "a")
        << QStringList{QStringLiteral("\uFEFFa")} << tkodierung::utf8;
    QTest::newRow("utf16le zweite marke gehoert zur zeile")
        << QByteArray("\xFF\xFE\xFF\xFE"
                      "a\0",
                      6)
        << QStringList{QStringLiteral("\uFEFFa")} << tkodierung::utf16le;
    QTest::newRow("utf16be zweite marke gehoert zur zeile")
        << QByteArray("\xFE\xFF\xFE\xFF\0a", 6) << QStringList{QStringLiteral("\uFEFFa")}
        << tkodierung::utf16be;
    // CR LF, LF and CR each end one line, and CR LF is not counted twice. Two LFs in a row give an
    // empty line, but the final LF does not open a seventh one.
    QTest::newRow("zeilenenden") << QByteArray("a\r\nb\nc\rd\n\ne\n")
                                 << QStringList{"a", "b", "c", "d", "", "e"} << tkodierung::ansi;
}

void tst_programmdatei::dekodieren() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, zeilen);
    QFETCH(tkodierung, kodierung);
    const tprogrammtext text = programm_dekodieren(bytes);
    QCOMPARE(text.zeilen, zeilen);
    QCOMPARE(text.kodierung, kodierung);
}

void tst_programmdatei::kodieren_data() {
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<tkodierung>("kodierung");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("leer ansi") << QStringList{} << tkodierung::ansi << QByteArray();
    // With no lines not even the mark is written, so the result is zero bytes in each encoding.
    QTest::newRow("leer utf8") << QStringList{} << tkodierung::utf8 << QByteArray();
    QTest::newRow("leer utf16le") << QStringList{} << tkodierung::utf16le << QByteArray();
    QTest::newRow("leer utf16be") << QStringList{} << tkodierung::utf16be << QByteArray();
    // Every line gets a CR LF, the last one included, so the empty middle line shows up as a bare
    // CR LF.
    QTest::newRow("ansi") << QStringList{"ä", "", "b"} << tkodierung::ansi
                          << QByteArray("\xe4\r\n\r\nb\r\n");
    QTest::newRow("utf8") << QStringList{"ä"} << tkodierung::utf8
                          << QByteArray("\xEF\xBB\xBF\xc3\xa4\r\n");
    QTest::newRow("utf16le") << QStringList{"a"} << tkodierung::utf16le
                             << QByteArray("\xFF\xFE"
                                           "a\0\r\0\n\0",
                                           8);
    QTest::newRow("utf16be") << QStringList{"a"} << tkodierung::utf16be
                             << QByteArray("\xFE\xFF\0a\0\r\0\n", 8);
    QTest::newRow("utf8 zeile mit feff")
        << QStringList{QStringLiteral("\uFEFFa")} << tkodierung::utf8
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                      "a\r\n");
    QTest::newRow("utf8 ohne marke") << QStringList{"zählen", ""} << tkodierung::utf8_ohne_marke
                                     << QByteArray("z\xc3\xa4hlen\r\n\r\n");
    QTest::newRow("leer utf8 ohne marke")
        << QStringList{} << tkodierung::utf8_ohne_marke << QByteArray();
}

void tst_programmdatei::kodieren() {
    QFETCH(QStringList, zeilen);
    QFETCH(tkodierung, kodierung);
    QFETCH(QByteArray, bytes);
    // programm_kodieren may change the encoding passed to it, so it gets a copy that can then be
    // compared with the row's value.
    tkodierung k = kodierung;
    QCOMPARE(programm_kodieren(zeilen, k), bytes);
    QCOMPARE(k, kodierung);
    if (!zeilen.isEmpty())
        QCOMPARE(programm_dekodieren(bytes).zeilen, zeilen);
}

void tst_programmdatei::ansi_rueckfall_data() {
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<tkodierung>("gewaehlt");
    // "gewaehlt" is the encoding asked for, "kodierung" the one that must really be used.
    QTest::addColumn<tkodierung>("kodierung");
    const auto ansi = tkodierung::ansi;
    QTest::newRow("nicht darstellbar") << QStringList{"00 LDA 10 ł"} << ansi << tkodierung::utf8;
    // Windows would write look-alikes ("lódz") or "?" without a word.
    QTest::newRow("nur aehnlich darstellbar")
        << QStringList{"00 OUT 10 łódź"} << ansi << tkodierung::utf8;
    QTest::newRow("gar nicht darstellbar")
        << QStringList{"00 OUT 10 中"} << ansi << tkodierung::utf8;
    // In ANSI, ÿþ is FF FE, which a reader would take for the UTF-16 little-endian mark. The next
    // two rows do the same with FE FF and EF BB BF.
    QTest::newRow("wie utf16le marke") << QStringList{"ÿþ00 END"} << ansi << tkodierung::utf8;
    QTest::newRow("wie utf16be marke") << QStringList{"þÿ", "00 END"} << ansi << tkodierung::utf8;
    QTest::newRow("wie utf8 marke") << QStringList{"ï»¿00 END"} << ansi << tkodierung::utf8;
    // A mark counts only in the first bytes of the file. FF and FE also never occur in valid
    // UTF-8, so this text reads back as ANSI.
    QTest::newRow("marke nicht am anfang") << QStringList{"00 END ÿþ"} << ansi << ansi;
    QTest::newRow("marke in zweiter zeile") << QStringList{"00 END", "ÿþ"} << ansi << ansi;
    // Its ANSI bytes C3 A4 would read back as UTF-8 "ä".
    QTest::newRow("ansi wie utf8") << QStringList{"00 END Ã¤"} << ansi << tkodierung::utf8;
    // Without a mark of its own, the file would start with the line's U+FEFF as EF BB BF, and
    // reading would strip it. A real mark in front protects it.
    QTest::newRow("utf8 ohne marke, zeile mit feff")
        << QStringList{QStringLiteral("\uFEFF00 END ä")} << tkodierung::utf8_ohne_marke
        << tkodierung::utf8;
}

// Whatever would not read back as written is saved as UTF-8 with a mark.
void tst_programmdatei::ansi_rueckfall() {
    QFETCH(QStringList, zeilen);
    QFETCH(tkodierung, gewaehlt);
    QFETCH(tkodierung, kodierung);
    tkodierung k = gewaehlt;
    const QByteArray bytes = programm_kodieren(zeilen, k);
    QCOMPARE(k, kodierung);
    const tprogrammtext zurueck = programm_dekodieren(bytes);
    QCOMPARE(zurueck.zeilen, zeilen);
    QCOMPARE(zurueck.kodierung, kodierung);
}

void tst_programmdatei::schreiben_und_lesen() {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("prog.txt");
    // The ö matters: with ASCII alone, the file written as UTF-8 without a mark would read back as
    // ANSI.
    const QStringList zeilen = {"00 LDA 10", "", "10 DEF 5 ö"};
    for (tkodierung k : {tkodierung::ansi, tkodierung::utf8, tkodierung::utf16le,
                         tkodierung::utf16be, tkodierung::utf8_ohne_marke}) {
        // The return value is the encoding really used, which here must be the one asked for.
        QCOMPARE(programm_schreiben(pfad, zeilen, k), k);
        const tprogrammtext text = programm_lesen(pfad);
        QCOMPARE(text.zeilen, zeilen);
        QCOMPARE(text.kodierung, k);
    }
}

// A file from a Linux editor: UTF-8 without a mark, LF line ends.
void tst_programmdatei::utf8_ohne_marke_rundreise() {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("linux.txt");
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write("00 LDA 10 z\xc3\xa4hlen\n01 END\n10 DEF 5  Gr\xc3\xb6\xc3\x9f"
                "e\n");
    // Closing flushes the buffered bytes to disk before the file is read by its path.
    datei.close();
    const tprogrammtext text = programm_lesen(pfad);
    QCOMPARE(text.zeilen, QStringList({"00 LDA 10 zählen", "01 END", "10 DEF 5  Größe"}));
    QCOMPARE(text.kodierung, tkodierung::utf8_ohne_marke);
    QCOMPARE(programm_schreiben(pfad, text.zeilen, text.kodierung), tkodierung::utf8_ohne_marke);
    // The encoding survives the round trip but the line ends do not: each LF read comes back as CR
    // LF.
    QVERIFY(datei.open(QIODevice::ReadOnly));
    QCOMPARE(datei.readAll(),
             QByteArray("00 LDA 10 z\xc3\xa4hlen\r\n01 END\r\n10 DEF 5  Gr\xc3\xb6\xc3\x9f"
                        "e\r\n"));
}

// Given by a relative path, the file is named by its full path.
void tst_programmdatei::datei_fehlt() {
    QTemporaryDir ordner;
    // Declared after the temporary folder, so it is destroyed first, before the folder is removed.
    const tarbeitsordner hier(ordner.path());
    try {
        programm_lesen("fehlt.txt");
        QFAIL("no error raised");
    } catch (const tfehler& f) {
        const QString anfang = "Datei " + systemform(QDir::currentPath() + "/fehlt.txt") +
                               " kann nicht geöffnet werden. ";
        QVERIFY2(f.text().startsWith(anfang), qPrintable(f.text()));
        // The message must go on after the fixed part, so that a reason for the failure is given.
        QVERIFY(f.text().size() > anfang.size());
    }
}

// A file that opens but whose bytes cannot be read.
void tst_programmdatei::datei_nicht_lesbar() {
#ifdef Q_OS_WIN
    // A locked range would fail the read on Windows, but Wine does not enforce
    // byte-range locks between handles, so nothing here shows it.
    QSKIP("needs /proc/self/mem, which only Linux has");
#else
    // On Linux this file opens, but reading from its start fails because nothing is mapped at
    // address 0 of the process.
    const QString pfad = QStringLiteral("/proc/self/mem");
    if (!QFile::exists(pfad))
        QSKIP("no /proc/self/mem on this system");
    try {
        programm_lesen(pfad);
        QFAIL("no error raised");
    } catch (const tfehler& f) {
        const QString anfang = "Datei " + pfad + " kann nicht gelesen werden. ";
        QVERIFY2(f.text().startsWith(anfang), qPrintable(f.text()));
        QVERIFY2(f.text().size() > anfang.size(), qPrintable(f.text()));
    }
#endif
}

void tst_programmdatei::schreiben_scheitert_ohne_schaden() {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("alt.txt");
    programm_schreiben(pfad, {"00 END"}, tkodierung::ansi);
    QVERIFY(QDir(ordner.path()).mkdir("ein_ordner"));
    // Given relative, each is named by its full path.
    const tarbeitsordner hier(ordner.path());
    // Three ways to fail: the parent folder is missing, the target is itself a folder, and the
    // path runs through a regular file.
    for (const QString ziel : {"fehlt/neu.txt", "ein_ordner", "alt.txt/neu.txt"}) {
        try {
            programm_schreiben(ziel, {"01 END"}, tkodierung::ansi);
            QFAIL(qPrintable("no error for " + ziel));
        } catch (const tfehler& f) {
            const QString anfang = "Datei " + systemform(QDir::currentPath() + "/" + ziel) +
                                   " kann nicht erstellt werden. ";
            QVERIFY2(f.text().startsWith(anfang), qPrintable(f.text()));
            QVERIFY2(f.text().size() > anfang.size(), qPrintable(f.text()));
        }
    }
    // The last target used alt.txt as if it were a folder; its first content must still be there
    // byte for byte.
    QFile alt(pfad);
    QVERIFY(alt.open(QIODevice::ReadOnly));
    QCOMPARE(alt.readAll(), QByteArray("00 END\r\n"));
}

// Runs the tests without a GUI application. The .moc file is included below because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_programmdatei)
#include "tst_programmdatei.moc"
