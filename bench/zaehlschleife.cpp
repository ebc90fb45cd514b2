/*
 * Builds two loop programs as text and converts between passes and steps; the factors in the step
 * formulas must follow any change to the lines of zaehlschleife.
 */
#include "zaehlschleife.h"

QStringList zaehlschleife(bool mit_ausgabe) {
    return {QStringLiteral("00 INM 10"),
            mit_ausgabe ? QStringLiteral("01 OUT 10") : QStringLiteral("01 JMP 02"),
            QStringLiteral("02 LDA 10"), QStringLiteral("03 ADD 11"), QStringLiteral("04 STA 10"),
            mit_ausgabe ? QStringLiteral("05 JNZ 01") : QStringLiteral("05 JNZ 02"),
            QStringLiteral("06 END"),
            // Cells the search passes over before it finds the counter.
            QStringLiteral("12 DEF 0"), QStringLiteral("13 DEF 0"), QStringLiteral("11 DEF-1"),
            QStringLiteral("10 DEF 0")};
}

qint64 schritte_fuer(qint64 durchlaeufe, bool mit_ausgabe) {
    // Three passes take 5 * 3 + 2 = 17 steps with output, 4 * 3 + 3 = 15 without, where JMP is the
    // extra step.
    return mit_ausgabe ? 5 * durchlaeufe + 2 : 4 * durchlaeufe + 3;
}

qint64 durchlaeufe_fuer(qint64 schritte, bool mit_ausgabe) {
    // Rounds up: 10 steps without output give (10 + 3) / 4 = 3 passes.
    const qint64 je_durchlauf = mit_ausgabe ? 5 : 4;
    return (schritte + je_durchlauf - 1) / je_durchlauf;
}

QStringList zehnzeilenschleife() {
    // Cell 12 holds 0, so ADD leaves the counter in the accumulator for JNZ.
    return {QStringLiteral("00 LDA 13"), QStringLiteral("01 LDA 10"), QStringLiteral("02 SUB 11"),
            QStringLiteral("03 STA 10"), QStringLiteral("04 ADD 12"), QStringLiteral("05 JNZ 01"),
            QStringLiteral("12 DEF 0"),  QStringLiteral("13 DEF 0"),  QStringLiteral("11 DEF 1"),
            QStringLiteral("10 DEF 0")};
}
