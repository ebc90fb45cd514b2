#include "codeseite.h"

#ifdef Q_OS_WIN

#include <windows.h>

#include <limits>

// Qt's system codec drops a trailing NUL and silently substitutes what the
// code page lacks, so the conversion is Windows' own.
QString ansi_lesen(QByteArrayView bytes) {
    QString text;
    qsizetype gelesen = 0;
    while (gelesen < bytes.size()) {
        // Pieces that fit an int; a single-byte code page splits anywhere.
        const int stueck = static_cast<int>(std::min<qsizetype>(bytes.size() - gelesen, 1 << 28));
        const qsizetype vorher = text.size();
        text.resize(vorher + stueck);
        const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data() + gelesen, stueck,
                                          reinterpret_cast<wchar_t*>(text.data() + vorher), stueck);
        text.resize(vorher + n);
        gelesen += stueck;
    }
    return text;
}

std::optional<QByteArray> ansi_schreiben(QStringView text) {
    if (text.isEmpty())
        return QByteArray();
    if (text.size() > std::numeric_limits<int>::max() / 2)
        return std::nullopt;
    const auto* breit = reinterpret_cast<const wchar_t*>(text.utf16());
    const int laenge = static_cast<int>(text.size());
    BOOL ersetzt = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, breit, laenge, nullptr, 0,
                                      nullptr, &ersetzt);
    if (n <= 0 || ersetzt)
        return std::nullopt;
    QByteArray bytes(n, Qt::Uninitialized);
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, breit, laenge, bytes.data(), n, nullptr,
                        &ersetzt);
    // A code page can map two characters to one byte; only a round trip
    // proves that the file reads back as it was.
    if (ersetzt || ansi_lesen(bytes) != text)
        return std::nullopt;
    return bytes;
}

#else

#include <algorithm>
#include <iterator>

namespace {

// Windows-1252, the code page Windows uses in Western Europe, for systems
// without one. Written out because a browser's Qt has no codecs beyond
// Unicode and Latin-1. Bytes 0x80 to 0x9F; the five that the code page
// leaves free stand for the control character of the same number, as on
// Windows.
constexpr char16_t zeichen_80_bis_9f[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString ansi_lesen(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    std::transform(bytes.begin(), bytes.end(), text.begin(), [](char b) {
        const auto byte = static_cast<unsigned char>(b);
        return QChar(byte >= 0x80 && byte < 0xA0 ? zeichen_80_bis_9f[byte - 0x80] : char16_t(byte));
    });
    return text;
}

std::optional<QByteArray> ansi_schreiben(QStringView text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t z = text[i].unicode();
        if (z < 0x80 || (z >= 0xA0 && z <= 0xFF)) {
            bytes[i] = static_cast<char>(z);
            continue;
        }
        const auto* gefunden =
            std::find(std::begin(zeichen_80_bis_9f), std::end(zeichen_80_bis_9f), z);
        if (gefunden == std::end(zeichen_80_bis_9f))
            return std::nullopt;
        bytes[i] = static_cast<char>(0x80 + (gefunden - std::begin(zeichen_80_bis_9f)));
    }
    return bytes;
}

#endif
