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

#include <QStringDecoder>
#include <QStringEncoder>

// Systems without an ANSI code page: the one Windows uses in Western Europe.
QString ansi_lesen(QByteArrayView bytes) {
    QStringDecoder dekodierer("windows-1252");
    return dekodierer.decode(bytes);
}

std::optional<QByteArray> ansi_schreiben(QStringView text) {
    QStringEncoder kodierer("windows-1252");
    QByteArray bytes = kodierer.encode(text);
    if (kodierer.hasError())
        return std::nullopt;
    return bytes;
}

#endif
