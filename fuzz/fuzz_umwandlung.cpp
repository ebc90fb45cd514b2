// Any text through the integer conversion: it must agree with a reading of the
// rule written another way, and every 32-bit value must survive its decimal
// and hexadecimal texts.
#include "umwandlung.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

namespace {

// std::regex recurses once per character; longer texts are only checked for
// crashes and for the round trips.
constexpr qsizetype laengste_vergleichstext = 1000;

// Prints both readings and aborts, which libFuzzer records as a crash together with the input. An
// empty optional on either side prints as "keine Zahl".
[[noreturn]] void fehlschlag(const char* was, QStringView text, std::optional<qint32> ist,
                             std::optional<qint32> soll) {
    // The temporaries behind constData() and c_str() live until the end of this full expression,
    // so their pointers stay valid while fprintf reads them.
    std::fprintf(stderr, "%s: \"%s\" ergibt %s, erwartet %s\n", was,
                 text.toString().toUtf8().constData(),
                 ist ? std::to_string(*ist).c_str() : "keine Zahl",
                 soll ? std::to_string(*soll).c_str() : "keine Zahl");
    std::abort();
}

// The rule as a pattern for the shape and 64-bit arithmetic for the value.
std::optional<qint32> vergleichswert(QStringView text) {
    std::string s;
    for (QChar c : text) {
        // No character beyond ASCII fits the pattern, so leaving here changes no verdict and keeps
        // the cast to char lossless.
        if (c.unicode() > 0x7F)
            return std::nullopt;
        s += static_cast<char>(c.unicode());
    }
    // regex_match must cover the whole text, so anything after the digits refuses it. For "0x10"
    // the decimal branch takes the 0, fails at the x and gives way to the hexadecimal one. Static,
    // because compiling the pattern for each input would be slow.
    static const std::regex form(R"( *([+-]?)(?:([0-9]+)|(?:\$|0x|0X|x|X)([0-9A-Fa-f]+)))");
    std::smatch teile;
    if (!std::regex_match(s, teile, form))
        return std::nullopt;
    const bool minus = teile[1] == "-";
    const bool hex = teile[3].matched;
    std::string ziffern = hex ? teile[3].str() : teile[2].str();
    // Leading zeros must not count towards the length. For "000" nothing else is found, npos
    // erases the whole string, and the empty rest is taken as 0 below.
    ziffern.erase(0, ziffern.find_first_not_of('0'));
    // Up to 8 hexadecimal or 10 decimal digits fit easily into 64 bits, so stoll cannot throw for
    // range.
    if (ziffern.size() > (hex ? 8u : 10u))
        return std::nullopt;
    const std::int64_t betrag = ziffern.empty() ? 0 : std::stoll(ziffern, nullptr, hex ? 16 : 10);
    std::int64_t wert = 0;
    if (hex) {
        // Hexadecimal digits name a 32-bit pattern: FFFFFFFF is 4294967295, less 4294967296 gives
        // -1. With a minus in front it then becomes 1.
        wert = betrag > INT32_MAX ? betrag - 0x100000000 : betrag;
        if (minus)
            wert = -wert;
        // Only -$80000000 lands here; it wraps back onto itself.
        if (wert > INT32_MAX)
            wert -= 0x100000000;
    } else {
        // The sign comes before the range check, since -2147483648 is valid and 2147483648 is not.
        wert = minus ? -betrag : betrag;
        if (wert < INT32_MIN || wert > INT32_MAX)
            return std::nullopt;
    }
    return static_cast<qint32>(wert);
}

void vergleiche(QStringView text) {
    const auto ist = zahl_aus_text(text);
    if (text.size() > laengste_vergleichstext)
        return;
    const auto soll = vergleichswert(text);
    if (ist != soll)
        fehlschlag("abweichend gelesen", text, ist, soll);
}

// Checks against the value known beforehand and then against the second reading, so a mistake in
// vergleichswert shows up as well. An empty optional compares unequal to every wert.
void muss_ergeben(const QString& text, qint32 wert) {
    const auto ist = zahl_aus_text(text);
    if (ist != wert)
        fehlschlag("Rundreise", text, ist, wert);
    vergleiche(text);
}

QString schreibweise(QString hex, FuzzedDataProvider& daten) {
    switch (daten.ConsumeIntegralInRange(0, 2)) {
    case 0:
        return hex.toUpper();
    case 1:
        return hex.toLower();
    default:
        // QString::number writes hexadecimal letters in lower case, so raising some of them gives
        // mixtures such as "fF0a".
        for (QChar& c : hex) {
            if (daten.ConsumeBool())
                c = c.toUpper();
        }
        return hex;
    }
}

void rundreisen(FuzzedDataProvider& daten) {
    // With no bytes left the provider returns the lower bound, so an empty input still tests
    // -2147483648.
    const qint32 wert = daten.ConsumeIntegral<qint32>();
    const QString dezimal = zahl_als_text(wert);
    if (dezimal != QString::fromStdString(std::to_string(wert)))
        fehlschlag("Zahl als Text", dezimal, std::nullopt, wert);
    const QString blanks(daten.ConsumeIntegralInRange(0, 4), u' ');
    const QString nullen(daten.ConsumeIntegralInRange(0, 12), u'0');

    muss_ergeben(dezimal, wert);
    muss_ergeben(blanks + dezimal, wert);
    // A plus before a text that already starts with a minus would make two signs. Zero takes both
    // this branch and the next, as +0 and -0.
    if (wert >= 0)
        muss_ergeben(blanks + u'+' + nullen + dezimal, wert);
    if (wert <= 0) {
        // Widened before negating, because 2147483648 does not fit qint32.
        const std::int64_t betrag = -static_cast<std::int64_t>(wert);
        muss_ergeben(blanks + u'-' + nullen + QString::number(betrag), wert);
    }

    static const char* const vorsaetze[] = {"$", "x", "X", "0x", "0X"};
    const QString vorsatz = QString::fromLatin1(vorsaetze[daten.ConsumeIntegralInRange(0, 4)]);
    const quint32 muster = static_cast<quint32>(wert);
    const QString hex = schreibweise(QString::number(muster, 16), daten);
    muss_ergeben(u'$' + hex, wert);
    muss_ergeben(blanks + vorsatz + nullen + hex, wert);
    muss_ergeben(blanks + u'+' + vorsatz + hex, wert);
    // Negation modulo 2^32: for 5 it is fffffffb, which reads as -5, and the minus in front brings
    // back 5. For the smallest value the pattern 80000000 is its own negation.
    const QString gegen = schreibweise(QString::number(0u - muster, 16), daten);
    muss_ergeben(blanks + u'-' + vorsatz + nullen + gegen, wert);

    // Nothing may follow the number, not even a blank.
    if (zahl_aus_text(dezimal + u' ') || zahl_aus_text(u'$' + hex + u' '))
        fehlschlag("Blank danach angenommen", dezimal, wert, std::nullopt);
    // The random rest may lengthen the number or spoil it, so no result is known in advance and
    // only the two readings are compared.
    const std::string rest = daten.ConsumeRandomLengthString(8);
    vergleiche(blanks + vorsatz + hex + QString::fromUtf8(rest.data(), qsizetype(rest.size())));
    vergleiche(QString::fromUtf8(rest.data(), qsizetype(rest.size())) + dezimal);
}

} // namespace

// The same bytes serve three times: as UTF-8, as UTF-16 units and as the source of choices for the
// round trips.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t anzahl) {
    const auto* zeichen_8 = reinterpret_cast<const char*>(bytes);
    vergleiche(QString::fromUtf8(zeichen_8, qsizetype(anzahl)));
    QString utf16(qsizetype(anzahl / 2), Qt::Uninitialized);
    // Fills every unit of the uninitialised string, low byte first; an odd last byte is dropped.
    // Unlike fromUtf8, this can produce unpaired surrogates.
    for (qsizetype i = 0; i < utf16.size(); ++i)
        utf16[i] = QChar(char16_t(bytes[2 * i] | bytes[2 * i + 1] << 8));
    vergleiche(utf16);

    FuzzedDataProvider daten(bytes, anzahl);
    rundreisen(daten);
    return 0;
}
