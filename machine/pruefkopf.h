// What the program check reads of a line, shared by its walk and its rules.
#pragma once

#include "umwandlung.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>

// Positions 1 to 9, all the machine ever reads of a line, as it will read
// them.
class tkopf {
  public:
    tkopf(QStringView zeile, bool gross) {
        n_ = std::min<qsizetype>(zeile.size(), 9);
        for (qsizetype i = 0; i < n_; ++i) {
            char16_t c = zeile[i].unicode();
            if (gross && c >= u'a' && c <= u'z')
                c = char16_t(c - u'a' + u'A');
            puffer_[i] = c;
        }
    }
    // Characters von..von+anzahl-1, only those that exist.
    QStringView feld(qsizetype von, qsizetype anzahl) const {
        const qsizetype start = von - 1;
        if (start >= n_)
            return {};
        return QStringView(puffer_.data() + start, std::min(anzahl, n_ - start));
    }
    qsizetype laenge() const { return n_; }
    QChar an(qsizetype pos) const { return pos <= n_ ? QChar(puffer_[pos - 1]) : QChar(); }

  private:
    std::array<char16_t, 9> puffer_{};
    qsizetype n_;
};

namespace pruefkopf {

inline constexpr std::array<QStringView, 19> bekannte = {
    u"LDA", u"STA", u"ADD", u"SUB", u"MUL", u"DIV", u"INC", u"DEC", u"NEG", u"OUT",
    u"INM", u"JMP", u"JMS", u"JPL", u"JZE", u"JNM", u"JNP", u"JNZ", u"END"};

inline bool ist_bekannt(QStringView m) {
    return std::find(bekannte.begin(), bekannte.end(), m) != bekannte.end();
}
inline bool ohne_operand(QStringView m) {
    return m == u"INC" || m == u"DEC" || m == u"NEG" || m == u"END";
}
inline bool liest_stelle(QStringView m) {
    return m == u"LDA" || m == u"STA" || m == u"ADD" || m == u"SUB" || m == u"MUL" || m == u"DIV" ||
           m == u"OUT" || m == u"INM";
}
inline bool ist_ziffer(QChar c) {
    return c >= u'0' && c <= u'9';
}
inline bool nur_blanks(QStringView s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u' '; });
}
inline QString zitat(QStringView s) {
    return QChar(u'„') + s.toString() + QChar(u'“');
}

} // namespace pruefkopf
