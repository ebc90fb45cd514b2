/*
 * Converts text to signed 32-bit numbers and back, upper-cases ASCII letters and splits text into
 * lines. The number reader goes once from left to right through blanks, sign, prefix and digits,
 * and gives no value at the first character that does not fit. The functions share no state, so
 * they can be called in any order.
 */
#include "umwandlung.h"

namespace {

int ziffernwert(QChar c, bool hex) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (hex && u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (hex && u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

std::optional<qint32> zahl_aus_text_allgemein(QStringView text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;
    bool negativ = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negativ = text[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    // Blanks, a sign or a prefix without digits, such as "-" or "0x", give no number.
    if (i == n)
        return std::nullopt;
    // The negative decimal limit is one higher so that -2147483648 can be read. Testing it after
    // each digit also keeps wert from overflowing on long input.
    const quint64 grenze = hex ? 0xFFFFFFFFull : (negativ ? 2147483648ull : 2147483647ull);
    const int basis = hex ? 16 : 10;
    quint64 wert = 0;
    for (; i < n; ++i) {
        const int ziffer = ziffernwert(text[i], hex);
        if (ziffer < 0)
            return std::nullopt;
        wert = wert * basis + ziffer;
        if (wert > grenze)
            return std::nullopt;
    }
    // Hexadecimal is a 32-bit pattern; negation wraps like the machine does.
    quint32 muster = static_cast<quint32>(wert);
    if (negativ)
        muster = 0u - muster;
    return static_cast<qint32>(muster);
}

QString zahl_als_text(qint32 zahl) {
    return QString::number(zahl);
}

QString gross_schreiben(const QString& text) {
    QString ergebnis = text;
    for (QChar& c : ergebnis) {
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return ergebnis;
}

QStringList zeilen_teilen(QStringView text) {
    QStringList zeilen;
    qsizetype anfang = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        zeilen.append(text.mid(anfang, i - anfang).toString());
        // Without this skip the LF of a CR LF would end a second, empty line.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        anfang = i + 1;
    }
    if (anfang < n)
        zeilen.append(text.mid(anfang).toString());
    return zeilen;
}
