/*
 * Decodes the program once into one entry per line, collects the DEF cells in the same pass, then
 * loops over a line counter, an accumulator and a step count. DEF lines get an entry too, so the
 * counter and the jump targets index the decoded lines directly. A counter outside the program, a
 * missing operand or an unhandled instruction ends the whole process with exit code 1, so a caller
 * sees only results from END or the step limit.
 */
#include "vorzerlegt.h"

#include "umwandlung.h"
#include "zeilenform.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct tstelle {
    qint32 nr;
    qint32 inhalt;
};

qint32 lesen(const std::vector<tstelle>& daten, qint32 nr) {
    for (const tstelle& s : daten) {
        if (s.nr == nr)
            return s.inhalt;
    }
    // A number without a cell reads as -1, which a caller cannot tell from a stored -1.
    return -1;
}

// Writing to a number without a cell does nothing; cells come only from DEF lines.
void schreiben(std::vector<tstelle>& daten, qint32 nr, qint32 wert) {
    for (tstelle& s : daten) {
        if (s.nr == nr) {
            s.inhalt = wert;
            return;
        }
    }
}

qint32 plus(qint32 a, qint32 b) {
    // Unsigned arithmetic wraps where signed overflow would be undefined: 2147483647 plus 1 gives
    // -2147483648.
    return static_cast<qint32>(quint32(a) + quint32(b));
}
qint32 minus(qint32 a, qint32 b) {
    return static_cast<qint32>(quint32(a) - quint32(b));
}

[[noreturn]] void abbruch(const char* grund, qint32 zaehler) {
    std::fprintf(stderr, "vorzerlegter Lauf: %s in Zeile %d\n", grund, zaehler);
    std::exit(1);
}

} // namespace

tvorzerlegt_ergebnis vorzerlegt_laufen(const QStringList& programm, qint32 eingabe,
                                       qint64 hoechstens) {
    std::vector<tzeilenform> befehle;
    std::vector<tstelle> daten;
    for (const QString& zeile : programm) {
        befehle.push_back(zeile_zerlegen(zeile));
        if (zeichen(zeile, 4, 3) == u"DEF") {
            // An unreadable cell number drops the cell, an unreadable value becomes 0.
            if (const auto nr = zahl_aus_text(zeichen(zeile, 1, 2)))
                daten.push_back({*nr, zahl_aus_text(zeichen(zeile, 7, 2)).value_or(0)});
        }
    }
    const auto anzahl = static_cast<qint32>(befehle.size());

    qint32 akku = 0;
    qint32 zaehler = 0;
    qint64 schritte = 0;
    for (;;) {
        // Tested before the fetch, so a limit of 0 runs nothing; a negative one never matches the
        // rising count.
        if (schritte == hoechstens)
            return {schritte, akku, lesen(daten, 10)};
        if (zaehler < 0 || zaehler >= anzahl)
            abbruch("Zähler außerhalb", zaehler);
        const tzeilenform& b = befehle[static_cast<std::size_t>(zaehler)];
        ++schritte;
        if (b.operand_fehlt)
            abbruch("kein Operand", zaehler);
        const qint32 op = b.operand;
        switch (b.befehl) {
        case tbefehl::lda:
            akku = lesen(daten, op);
            break;
        case tbefehl::sta:
            schreiben(daten, op, akku);
            break;
        case tbefehl::add:
            akku = plus(akku, lesen(daten, op));
            break;
        case tbefehl::sub:
            akku = minus(akku, lesen(daten, op));
            break;
        case tbefehl::inc:
            akku = plus(akku, 1);
            break;
        case tbefehl::dec:
            akku = minus(akku, 1);
            break;
        case tbefehl::inm:
            schreiben(daten, op, eingabe);
            break;
        case tbefehl::jmp:
            // The continue skips the increment below; the target is range-checked on the next
            // pass.
            zaehler = op;
            continue;
        case tbefehl::jnz:
            zaehler = akku != 0 ? op : plus(zaehler, 1);
            continue;
        case tbefehl::jze:
            zaehler = akku == 0 ? op : plus(zaehler, 1);
            continue;
        case tbefehl::end:
            return {schritte, akku, lesen(daten, 10)};
        default:
            abbruch("Befehl nicht im Maßstab", zaehler);
        }
        if (!b.sprung)
            zaehler = plus(zaehler, 1);
    }
}
