/*
 * Takes a program line apart by fixed columns: characters 4 to 6 give the operation, 8 and 9 the
 * operand. The operation is found first, because four of them return before an operand is read.
 * "10 LDA 05" thus yields lda with operand 5; the other columns are ignored.
 */
#include "zeilenform.h"

#include "umwandlung.h"

namespace {

// Sixteen bits per character keep different triples apart in the switch.
constexpr quint64 code(char16_t a, char16_t b, char16_t c) {
    return (quint64(a) << 32) | (quint64(b) << 16) | quint64(c);
}
constexpr quint64 code(const char (&m)[4]) {
    return code(m[0], m[1], m[2]);
}

tbefehl befehl_aus(QStringView m) {
    if (m.size() != 3)
        return tbefehl::sonstiger;
    switch (code(m[0].unicode(), m[1].unicode(), m[2].unicode())) {
    case code("LDA"):
        return tbefehl::lda;
    case code("STA"):
        return tbefehl::sta;
    case code("ADD"):
        return tbefehl::add;
    case code("SUB"):
        return tbefehl::sub;
    case code("MUL"):
        return tbefehl::mul;
    case code("DIV"):
        return tbefehl::div;
    case code("INC"):
        return tbefehl::inc;
    case code("DEC"):
        return tbefehl::dec;
    case code("NEG"):
        return tbefehl::neg;
    case code("OUT"):
        return tbefehl::out;
    case code("INM"):
        return tbefehl::inm;
    case code("JMP"):
        return tbefehl::jmp;
    case code("JMS"):
        return tbefehl::jms;
    case code("JPL"):
        return tbefehl::jpl;
    case code("JZE"):
        return tbefehl::jze;
    case code("JNM"):
        return tbefehl::jnm;
    case code("JNP"):
        return tbefehl::jnp;
    case code("JNZ"):
        return tbefehl::jnz;
    case code("END"):
        return tbefehl::end;
    default:
        return tbefehl::sonstiger;
    }
}

} // namespace

tzeilenform zeile_zerlegen(const QString& zeile) {
    tzeilenform form;
    form.befehl = befehl_aus(zeichen(zeile, 4, 3));
    // Looks at one letter only, so an unknown operation such as "JXX" sets sprung too.
    form.sprung = zeile.size() >= 4 && zeile.at(3) == u'J';
    switch (form.befehl) {
    case tbefehl::inc:
    case tbefehl::dec:
    case tbefehl::neg:
    case tbefehl::end:
        return form;
    default:
        break;
    }
    // A lone "5" at the line's end reads as 5, but "5 " counts as missing, since nothing may
    // follow the digits.
    const auto wert = zahl_aus_text(zeichen(zeile, 8, 2));
    form.operand_fehlt = !wert;
    form.operand = wert.value_or(0);
    return form;
}
