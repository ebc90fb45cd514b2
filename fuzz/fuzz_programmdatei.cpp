// Any bytes through the program-file reader, and every program it yields, or
// that the bytes spell as UTF-16, written back in each encoding and read again.
#include "programmdatei.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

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
    }
    return "?";
}

// Windows-1252 as Windows itself reads it: 0x80-0x9F carry these characters,
// the five unassigned bytes map onto the C1 controls of the same number.
bool in_windows_1252(char16_t c) {
    static const char16_t oben[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    for (char16_t z : oben) {
        if (z == c)
            return true;
    }
    return false;
}

bool ohne_einzelne_surrogate(const QString& zeile) {
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        if (zeile[i].isHighSurrogate() && i + 1 < zeile.size() && zeile[i + 1].isLowSurrogate())
            ++i;
        else if (zeile[i].isSurrogate())
            return false;
    }
    return true;
}

tkodierung marke_von(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return tkodierung::utf8;
    if (bytes.startsWith("\xFF\xFE"))
        return tkodierung::utf16le;
    if (bytes.startsWith("\xFE\xFF"))
        return tkodierung::utf16be;
    return tkodierung::ansi;
}

void ohne_zeilenende(const QStringList& zeilen) {
    for (const QString& zeile : zeilen) {
        if (zeile.contains(u'\r') || zeile.contains(u'\n'))
            fehlschlag("Zeilenende in einer Zeile", zeilen);
    }
}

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
    for (tkodierung k :
         {tkodierung::ansi, tkodierung::utf8, tkodierung::utf16le, tkodierung::utf16be}) {
        tkodierung geschrieben = k;
        const QByteArray bytes = programm_kodieren(zeilen, geschrieben);
        const tkodierung erwartet =
            k == tkodierung::ansi && !(ansi_passt && !wie_marke) ? tkodierung::utf8 : k;
        if (geschrieben != erwartet) {
            std::fprintf(stderr, "%s geschrieben als %s\n", name(k), name(geschrieben));
            fehlschlag("falsche Kodierung gemeldet", zeilen);
        }
        if (zeilen.isEmpty() != bytes.isEmpty())
            fehlschlag("leeres Programm und leere Datei passen nicht", zeilen);
        if (!haltbar)
            continue;
        const tprogrammtext zurueck = programm_dekodieren(bytes);
        if (zurueck.zeilen != zeilen || (!zeilen.isEmpty() && zurueck.kodierung != geschrieben)) {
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
    if (!zeile.isEmpty())
        zeilen.append(zeile);
    return zeilen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t anzahl) {
    const QByteArrayView bytes(daten, qsizetype(anzahl));
    const tprogrammtext gelesen = programm_dekodieren(bytes);
    if (gelesen.kodierung != marke_von(bytes))
        fehlschlag("Marke falsch erkannt", gelesen.zeilen);
    ohne_zeilenende(gelesen.zeilen);
    rundreise(gelesen.zeilen);

    QString utf16(qsizetype(anzahl / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < utf16.size(); ++i)
        utf16[i] = QChar(char16_t(daten[2 * i] << 8 | daten[2 * i + 1]));
    rundreise(zerlegt(utf16));
    return 0;
}
