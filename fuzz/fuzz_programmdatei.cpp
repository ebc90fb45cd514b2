// Any bytes through the program-file reader, and every program it yields, or
// that the bytes spell as UTF-16, written back in each encoding and read again.
#include "programmdatei.h"

#include <QByteArrayView>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Prints each line as the hex of its UTF-8 bytes, so that control characters and blanks show up,
// then aborts, which the fuzzer records as a crash for this input.
[[noreturn]] void fehlschlag(const char* was, const QStringList& zeilen) {
    std::fprintf(stderr, "%s bei den Zeilen:\n", was);
    for (const QString& zeile : zeilen)
        std::fprintf(stderr, "  [%s]\n", zeile.toUtf8().toHex(' ').constData());
    std::abort();
}

const char* name(tkodierung k) {
    switch (k) {
    case tkodierung::ansi:
        return "ANSI";
    case tkodierung::utf8:
        return "UTF-8";
    case tkodierung::utf16le:
        return "UTF-16LE";
    case tkodierung::utf16be:
        return "UTF-16BE";
    case tkodierung::utf8_ohne_marke:
        return "UTF-8 ohne Marke";
    }
    return "?";
}

// Windows-1252 as Windows itself reads it: 0x80-0x9F carry these characters,
// the five unassigned bytes map onto the C1 controls of the same number.
bool in_windows_1252(char16_t c) {
    // Entry i is the character of byte 0x80 + i.
    static const char16_t oben[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Code points 0x80 to 0x9F must go through the table, since most of those bytes stand for
    // other characters: U+0081 is found there, but U+0080 is not, because byte 0x80 is U+20AC.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    for (char16_t z : oben) {
        if (z == c)
            return true;
    }
    return false;
}

// A high surrogate directly followed by a low one counts as a pair and is stepped over whole; any
// other surrogate makes the line unfit for a round trip, as UTF-8 has no form for it.
bool ohne_einzelne_surrogate(const QString& zeile) {
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        if (zeile[i].isHighSurrogate() && i + 1 < zeile.size() && zeile[i + 1].isLowSurrogate())
            ++i;
        else if (zeile[i].isSurrogate())
            return false;
    }
    return true;
}

// Valid UTF-8 by its definition (no overlong forms, no surrogates, nothing
// past U+10FFFF) with at least one multi-byte sequence.
bool ist_utf8(QByteArrayView bytes) {
    bool mehrbyte = false;
    for (qsizetype i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int folge = 0;
        char32_t wert = 0;
        // The smallest value that needs a sequence of this length; anything below it is an
        // overlong form.
        char32_t kleinster = 0;
        if ((b & 0xE0) == 0xC0) {
            folge = 1;
            wert = b & 0x1F;
            kleinster = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            folge = 2;
            wert = b & 0x0F;
            kleinster = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            folge = 3;
            wert = b & 0x07;
            kleinster = 0x10000;
        } else {
            return false;
        }
        // The last continuation byte sits at i + folge, so a sequence cut off by the end of the
        // data is rejected before it is read.
        if (i + folge >= bytes.size())
            return false;
        for (int k = 1; k <= folge; ++k) {
            const unsigned char f = static_cast<unsigned char>(bytes[i + k]);
            if ((f & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            wert = (wert << 6) | (f & 0x3F);
        }
        // C0 80 has the right bit pattern but yields 0, below 0x80, and fails here.
        if (wert < kleinster || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF))
            return false;
        mehrbyte = true;
        i += folge + 1;
    }
    // Pure ASCII and empty input give false, so kodierung_von reports them as ANSI.
    return mehrbyte;
}

// Works out the expected encoding independently of the reader. The UTF-8 mark has to be tested
// before ist_utf8, because the mark is itself a valid multi-byte sequence and would otherwise pass
// as UTF-8 without a mark.
tkodierung kodierung_von(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return tkodierung::utf8;
    if (bytes.startsWith("\xFF\xFE"))
        return tkodierung::utf16le;
    if (bytes.startsWith("\xFE\xFF"))
        return tkodierung::utf16be;
    return ist_utf8(bytes) ? tkodierung::utf8_ohne_marke : tkodierung::ansi;
}

bool nur_ascii(const QStringList& zeilen) {
    for (const QString& zeile : zeilen) {
        for (QChar c : zeile) {
            if (c.unicode() >= 0x80)
                return false;
        }
    }
    return true;
}

void ohne_zeilenende(const QStringList& zeilen) {
    for (const QString& zeile : zeilen) {
        if (zeile.contains(u'\r') || zeile.contains(u'\n'))
            fehlschlag("Zeilenende in einer Zeile", zeilen);
    }
}

// Predicts for each requested encoding which one the writer must really use, then checks its
// report, the bytes and the text read back. An empty list passes through all the checks as well.
void rundreise(const QStringList& zeilen) {
    bool haltbar = true;
    bool ansi_passt = true;
    for (const QString& zeile : zeilen) {
        haltbar = haltbar && ohne_einzelne_surrogate(zeile);
        for (QChar c : zeile)
            ansi_passt = ansi_passt && in_windows_1252(c.unicode());
    }
    // Written without a mark, these would read back as UTF-8 or UTF-16.
    const bool wie_marke = !zeilen.isEmpty() && (zeilen[0].startsWith(u"\u00EF\u00BB\u00BF") ||
                                                 zeilen[0].startsWith(u"\u00FF\u00FE") ||
                                                 zeilen[0].startsWith(u"\u00FE\u00FF"));
    // Some ANSI texts have bytes that happen to be valid UTF-8: U+00C3 U+00A4 becomes C3 A4, which
    // would read back as U+00E4. The text is encoded only if Windows-1252 can hold it. The
    // separator is ASCII, so it can neither complete nor hide a sequence.
    bool ansi_wie_utf8 = false;
    if (ansi_passt) {
        QStringEncoder ansi("windows-1252");
        ansi_wie_utf8 = ist_utf8(QByteArray(ansi.encode(zeilen.join(u'\n'))));
    }
    // A leading U+FEFF encodes to EF BB BF, the very bytes of the mark, so such a text cannot be
    // written as UTF-8 without one.
    const bool mit_feff = !zeilen.isEmpty() && zeilen[0].startsWith(QChar(0xFEFF));
    for (tkodierung k : {tkodierung::ansi, tkodierung::utf8, tkodierung::utf16le,
                         tkodierung::utf16be, tkodierung::utf8_ohne_marke}) {
        // Goes in as the wish and comes back as the encoding actually used, which may differ from
        // k.
        tkodierung geschrieben = k;
        const QByteArray bytes = programm_kodieren(zeilen, geschrieben);
        tkodierung erwartet = k;
        // ANSI is kept only if all characters fit and the bytes would not be taken for another
        // encoding; otherwise UTF-8 with a mark is due.
        if (k == tkodierung::ansi && !(ansi_passt && !wie_marke && !ansi_wie_utf8))
            erwartet = tkodierung::utf8;
        if (k == tkodierung::utf8_ohne_marke && mit_feff)
            erwartet = tkodierung::utf8;
        if (geschrieben != erwartet) {
            std::fprintf(stderr, "%s geschrieben als %s\n", name(k), name(geschrieben));
            fehlschlag("falsche Kodierung gemeldet", zeilen);
        }
        // Holds for the encodings with a mark too: an empty program must not leave a lone mark
        // behind.
        if (zeilen.isEmpty() != bytes.isEmpty())
            fehlschlag("leeres Programm und leere Datei passen nicht", zeilen);
        // With a lone surrogate the text cannot come back unchanged, so only the checks above
        // apply.
        if (!haltbar)
            continue;
        const tprogrammtext zurueck = programm_dekodieren(bytes);
        // Pure ASCII without a mark reads as ANSI, the same text.
        const tkodierung gelesen_erwartet =
            geschrieben == tkodierung::utf8_ohne_marke && nur_ascii(zeilen) ? tkodierung::ansi
                                                                            : geschrieben;
        // An empty file carries no trace of its encoding, so for an empty program only the lines
        // are compared.
        if (zurueck.zeilen != zeilen ||
            (!zeilen.isEmpty() && zurueck.kodierung != gelesen_erwartet)) {
            std::fprintf(stderr, "%s geschrieben, als %s gelesen: %s\n", name(geschrieben),
                         name(zurueck.kodierung), bytes.toHex(' ').constData());
            fehlschlag("Rundreise verliert", zeilen);
        }
    }
}

// A line ends at every CR and every LF, so that no line holds one.
QStringList zerlegt(const QString& text) {
    QStringList zeilen;
    QString zeile;
    for (QChar c : text) {
        if (c == u'\r' || c == u'\n') {
            zeilen.append(zeile);
            zeile.clear();
        } else {
            zeile += c;
        }
    }
    // Text after the last line end counts as a line only if there is some: "a\n" gives one line,
    // "a\r\nb" gives three, the middle one empty.
    if (!zeile.isEmpty())
        zeilen.append(zeile);
    return zeilen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t anzahl) {
    const QByteArrayView bytes(daten, qsizetype(anzahl));
    const tprogrammtext gelesen = programm_dekodieren(bytes);
    // Compared for all input, even if it decodes to no lines.
    if (gelesen.kodierung != kodierung_von(bytes))
        fehlschlag("Marke falsch erkannt", gelesen.zeilen);
    ohne_zeilenende(gelesen.zeilen);
    rundreise(gelesen.zeilen);

    // An odd last byte is dropped. The string starts uninitialized, and the loop below fills each
    // unit.
    QString utf16(qsizetype(anzahl / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < utf16.size(); ++i)
        utf16[i] = QChar(char16_t(daten[2 * i] << 8 | daten[2 * i + 1]));
    // Taking the bytes as raw big-endian units, 00 41 as U+0041, brings the writer any 16-bit
    // value, lone surrogates included; zerlegt first removes the line ends, which a line must not
    // contain.
    rundreise(zerlegt(utf16));
    return 0;
}
