#include "programmdatei.h"

#include "codeseite.h"
#include "umwandlung.h"
#include "werkzeug.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <optional>

namespace {

QStringConverter::Encoding unicode_art(tkodierung k) {
    switch (k) {
    case tkodierung::utf16le:
        return QStringConverter::Utf16LE;
    case tkodierung::utf16be:
        return QStringConverter::Utf16BE;
    default:
        return QStringConverter::Utf8;
    }
}

QString voller_pfad(const QString& pfad) {
    return systempfad(QFileInfo(pfad).absoluteFilePath());
}

// The byte-order mark that bytes begin with: its length, 0 for none, and the
// encoding it selects.
qsizetype marke_lesen(QByteArrayView bytes, tkodierung& kodierung) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        kodierung = tkodierung::utf8;
        return 3;
    }
    if (bytes.startsWith("\xFF\xFE")) {
        kodierung = tkodierung::utf16le;
        return 2;
    }
    if (bytes.startsWith("\xFE\xFF")) {
        kodierung = tkodierung::utf16be;
        return 2;
    }
    kodierung = tkodierung::ansi;
    return 0;
}

// Windows-1252 text with umlauts is never valid UTF-8, so files written on
// Windows read as before; pure ASCII reads the same either way.
std::optional<QString> als_utf8(QByteArrayView bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) < 0x80; }))
        return std::nullopt;
    QStringDecoder dekodierer(QStringConverter::Utf8,
                              QStringConverter::Flag::Stateless |
                                  QStringConverter::Flag::ConvertInitialBom);
    QString text = dekodierer.decode(bytes);
    if (dekodierer.hasError())
        return std::nullopt;
    return text;
}

// The system's reason follows a full stop: it starts with a capital, as Qt
// gives some in lower case ("file to open is a directory").
QString grund(const QFileDevice& datei) {
    QString text = datei.errorString();
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

tprogrammtext programm_dekodieren(QByteArrayView bytes) {
    tprogrammtext ergebnis;
    const qsizetype marke = marke_lesen(bytes, ergebnis.kodierung);
    const QByteArrayView rumpf = bytes.sliced(marke);
    QString text;
    std::optional<QString> utf8;
    if (ergebnis.kodierung == tkodierung::ansi && (utf8 = als_utf8(rumpf))) {
        ergebnis.kodierung = tkodierung::utf8_ohne_marke;
        text = std::move(*utf8);
    } else if (ergebnis.kodierung == tkodierung::ansi) {
        text = ansi_lesen(rumpf);
    } else {
        // The mark is cut off already; Qt would also swallow a second one,
        // which belongs to the first line.
        QStringDecoder dekodierer(unicode_art(ergebnis.kodierung),
                                  QStringConverter::Flag::Stateless |
                                      QStringConverter::Flag::ConvertInitialBom);
        text = dekodierer.decode(rumpf);
    }
    ergebnis.zeilen = zeilen_teilen(text);
    return ergebnis;
}

tprogrammtext programm_lesen(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw tfehler(QStringLiteral("Datei %1 kann nicht geöffnet werden. %2")
                          .arg(voller_pfad(pfad), grund(datei)));
    const QByteArray bytes = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        throw tfehler(QStringLiteral("Datei %1 kann nicht gelesen werden. %2")
                          .arg(voller_pfad(pfad), grund(datei)));
    return programm_dekodieren(bytes);
}

QByteArray programm_kodieren(const QStringList& zeilen, tkodierung& kodierung) {
    QString text;
    qsizetype laenge = 0;
    for (const QString& zeile : zeilen)
        laenge += zeile.size() + 2;
    text.reserve(laenge);
    for (const QString& zeile : zeilen) {
        text += zeile;
        text += QStringLiteral("\r\n");
    }
    if (kodierung == tkodierung::ansi) {
        std::optional<QByteArray> bytes = ansi_schreiben(text);
        // A first line like "ÿþ" would read back as another encoding.
        tkodierung gelesen = tkodierung::ansi;
        if (bytes && marke_lesen(*bytes, gelesen) == 0 && !als_utf8(*bytes))
            return std::move(*bytes);
        kodierung = tkodierung::utf8;
    }
    if (kodierung == tkodierung::utf8_ohne_marke) {
        // A first line that begins with U+FEFF would read back as a mark.
        if (!text.startsWith(QChar(0xFEFF)))
            return QStringEncoder(QStringConverter::Utf8).encode(text);
        kodierung = tkodierung::utf8;
    }
    // An empty program stays an empty file, mark or not.
    if (text.isEmpty())
        return {};
    QStringEncoder kodierer(unicode_art(kodierung), QStringConverter::Flag::WriteBom);
    return kodierer.encode(text);
}

tkodierung programm_schreiben(const QString& pfad, const QStringList& zeilen,
                              tkodierung kodierung) {
    const QByteArray bytes = programm_kodieren(zeilen, kodierung);
    QSaveFile datei(pfad);
    // A teacher's shared folder: the file may be written, the folder not, so
    // no temporary file can be made beside it. Written in place as a plain
    // write would; a new file in such a folder still fails.
    const QFileInfo ziel(pfad);
    if (ziel.isFile() && ziel.isWritable() && !QFileInfo(ziel.absolutePath()).isWritable())
        datei.setDirectWriteFallback(true);
    const auto fehler = [&] {
        return tfehler(QStringLiteral("Datei %1 kann nicht erstellt werden. %2")
                           .arg(voller_pfad(pfad), grund(datei)));
    };
    if (!datei.open(QIODevice::WriteOnly))
        throw fehler();
    // commit() does not notice when the buffered bytes fail to reach the
    // disk, and would replace the old file with a cut-off one.
    if (datei.write(bytes) != bytes.size() || !datei.flush()) {
        const tfehler f = fehler();
        datei.cancelWriting();
        throw f;
    }
    if (!datei.commit())
        throw fehler();
    return kodierung;
}
