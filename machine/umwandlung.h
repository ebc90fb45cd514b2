// Text and number conversions shared by the machine, the editor, the pause
// field and the program files.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// Decimal or "$"/"x"/"0x" hexadecimal text to a signed 32-bit number, the text
// taken as a whole; leading blanks and a sign are allowed, nothing after it.
std::optional<qint32> zahl_aus_text_allgemein(QStringView text);
inline std::optional<qint32> zahl_aus_text(QStringView text) {
    // The usual operand, two decimal digits, is read at every step.
    if (text.size() == 2) {
        const unsigned zehner = text[0].unicode() - 0x30u;
        const unsigned einer = text[1].unicode() - 0x30u;
        if (zehner < 10u && einer < 10u)
            return static_cast<qint32>(zehner * 10 + einer);
    }
    return zahl_aus_text_allgemein(text);
}

QString zahl_als_text(qint32 zahl);

// Only a to z become upper case; umlauts and every other character stay.
QString gross_schreiben(const QString& text);

// Lines end at CR LF, LF or CR; a line end at the very end adds no line.
QStringList zeilen_teilen(QStringView text);

// Characters von..von+anzahl-1 (1-based); a range past the end yields only
// the characters that exist.
inline QStringView zeichen(const QString& zeile, qsizetype von, qsizetype anzahl) {
    const qsizetype start = von - 1;
    if (start >= zeile.size())
        return {};
    return QStringView(zeile).mid(start, qMin(anzahl, zeile.size() - start));
}
