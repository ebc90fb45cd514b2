/*
 * Finds the line boundaries of a file once and then builds changed copies by cutting at them. The
 * constructor stores the byte offset behind each line in enden_ and the file's first line end in
 * ende_; mit and ohne copy the stretches between those offsets unchanged. Offsets count bytes, not
 * characters, and scanning moves by breite_, so a UTF-16 unit is not split.
 */
#include "bytezeilen.h"

namespace {

qsizetype marke_laenge(tkodierung k) {
    switch (k) {
    case tkodierung::utf8:
        return 3;
    case tkodierung::utf16le:
    case tkodierung::utf16be:
        return 2;
    default:
        return 0;
    }
}

} // namespace

tbytezeilen::tbytezeilen(const QByteArray& bytes, tkodierung kodierung)
    : bytes_(bytes),
      breite_(kodierung == tkodierung::utf16le || kodierung == tkodierung::utf16be ? 2 : 1),
      gross_(kodierung == tkodierung::utf16be), marke_(marke_laenge(kodierung)) {
    // Starts behind the byte-order mark, which thus belongs to no line. "a\r\nb" gives the ends 3
    // and 4; "a\n" gives only 2, with no empty line after it.
    qsizetype i = marke_;
    for (;;) {
        while (i < bytes_.size() && !ist_ende(i))
            i += breite_;
        if (i >= bytes_.size()) {
            enden_.push_back(bytes_.size());
            break;
        }
        const bool cr = einheit(i) == u'\r';
        // The first line end found is the one used for inserted lines, even if later lines end
        // differently.
        if (ende_.isEmpty())
            ende_ = cr && i + breite_ < bytes_.size() && einheit(i + breite_) == u'\n'
                        ? QStringLiteral("\r\n")
                        : QString(QChar(einheit(i)));
        i += breite_;
        if (cr && i < bytes_.size() && einheit(i) == u'\n')
            i += breite_;
        enden_.push_back(i);
        if (i >= bytes_.size())
            break;
    }
    if (ende_.isEmpty())
        ende_ = QStringLiteral("\n");
}

QByteArray tbytezeilen::mit(const std::map<qsizetype, QStringList>& einschuebe) const {
    QByteArray neu;
    qsizetype von = 0;
    // The map runs in ascending line numbers, so von never moves back. Each number must lie
    // between 1 and the count of lines.
    for (const auto& [nummer, texte] : einschuebe) {
        const qsizetype bis = enden_[static_cast<std::size_t>(nummer - 1)];
        neu += bytes_.mid(von, bis - von);
        const bool ohne_ende = bis == bytes_.size() && !endet_mit_zeilenende();
        for (const QString& text : texte)
            neu += ohne_ende ? kodieren(ende_ + text) : kodieren(text + ende_);
        von = bis;
    }
    neu += bytes_.mid(von);
    return neu;
}

QByteArray tbytezeilen::ohne(const std::vector<std::pair<qsizetype, qsizetype>>& bereiche) const {
    QByteArray neu;
    qsizetype von = 0;
    // The pairs must be ascending and must not overlap, as each copy starts where the pair before
    // it ended.
    for (const auto& [erste, letzte] : bereiche) {
        neu += bytes_.mid(von, anfang(erste) - von);
        von = enden_[static_cast<std::size_t>(letzte - 1)];
    }
    neu += bytes_.mid(von);
    return neu;
}

qsizetype tbytezeilen::anfang(qsizetype nummer) const {
    return nummer <= 1 ? marke_ : enden_[static_cast<std::size_t>(nummer - 2)];
}

char16_t tbytezeilen::einheit(qsizetype i) const {
    const auto b = [this](qsizetype j) { return static_cast<unsigned char>(bytes_[j]); };
    if (breite_ == 1)
        return b(i);
    // A lone last byte in UTF-16 is half a unit; it reads as 0 and so is no line end.
    if (i + 1 >= bytes_.size())
        return 0;
    return gross_ ? char16_t(b(i) << 8 | b(i + 1)) : char16_t(b(i + 1) << 8 | b(i));
}

bool tbytezeilen::ist_ende(qsizetype i) const {
    return einheit(i) == u'\n' || einheit(i) == u'\r';
}

bool tbytezeilen::endet_mit_zeilenende() const {
    return bytes_.size() >= breite_ && ist_ende(bytes_.size() - breite_);
}

// What is inserted is ASCII: the same bytes in UTF-8 and any ANSI page.
QByteArray tbytezeilen::kodieren(const QString& text) const {
    if (breite_ == 1)
        return text.toLatin1();
    QByteArray b;
    for (const QChar c : text) {
        const char hoch = char(c.unicode() >> 8), tief = char(c.unicode() & 0xFF);
        b += gross_ ? QByteArray{&hoch, 1} + QByteArray{&tief, 1}
                    : QByteArray{&tief, 1} + QByteArray{&hoch, 1};
    }
    return b;
}
