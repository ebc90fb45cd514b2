#include "programmdatei.h"

#include "umwandlung.h"
#include "werkzeug.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

#ifdef Q_OS_WIN
QStringDecoder ansi_dekodierer() {
    return QStringDecoder(QStringConverter::System);
}
QStringEncoder ansi_kodierer() {
    return QStringEncoder(QStringConverter::System);
}
#else
// Systems without an ANSI code page: the one Windows uses in Western Europe.
QStringDecoder ansi_dekodierer() {
    return QStringDecoder("windows-1252");
}
QStringEncoder ansi_kodierer() {
    return QStringEncoder("windows-1252");
}
#endif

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
    return QFileInfo(pfad).absoluteFilePath();
}

} // namespace

tprogrammtext programm_dekodieren(QByteArrayView bytes) {
    tprogrammtext ergebnis;
    qsizetype marke = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        ergebnis.kodierung = tkodierung::utf8;
        marke = 3;
    } else if (bytes.startsWith("\xFF\xFE")) {
        ergebnis.kodierung = tkodierung::utf16le;
        marke = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        ergebnis.kodierung = tkodierung::utf16be;
        marke = 2;
    }
    const QByteArrayView rumpf = bytes.sliced(marke);
    QString text;
    if (ergebnis.kodierung == tkodierung::ansi) {
        QStringDecoder dekodierer = ansi_dekodierer();
        text = dekodierer.decode(rumpf);
    } else {
        QStringDecoder dekodierer(unicode_art(ergebnis.kodierung),
                                  QStringConverter::Flag::Stateless);
        text = dekodierer.decode(rumpf);
    }
    ergebnis.zeilen = zeilen_teilen(text);
    return ergebnis;
}

tprogrammtext programm_lesen(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw tfehler(QStringLiteral("Datei %1 kann nicht geöffnet werden. %2")
                          .arg(voller_pfad(pfad), datei.errorString()));
    const QByteArray bytes = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        throw tfehler(QStringLiteral("Datei %1 kann nicht gelesen werden. %2")
                          .arg(voller_pfad(pfad), datei.errorString()));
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
        QStringEncoder kodierer = ansi_kodierer();
        QByteArray bytes = kodierer.encode(text);
        if (!kodierer.hasError())
            return bytes;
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
    const auto fehler = [&] {
        return tfehler(QStringLiteral("Datei %1 kann nicht erstellt werden. %2")
                           .arg(voller_pfad(pfad), datei.errorString()));
    };
    if (!datei.open(QIODevice::WriteOnly))
        throw fehler();
    if (datei.write(bytes) != bytes.size()) {
        const tfehler f = fehler();
        datei.cancelWriting();
        throw f;
    }
    if (!datei.commit())
        throw fehler();
    return kodierung;
}
