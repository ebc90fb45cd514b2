// A program line taken apart: what a step needs of it besides its text.
#pragma once

#include <QString>
#include <QtGlobal>

enum class tbefehl : quint8 {
    sonstiger, // any other mnemonic, "DEF" and lowercase ones included
    lda,
    sta,
    add,
    sub,
    mul,
    div,
    inc,
    dec,
    neg,
    out,
    inm,
    jmp,
    jms,
    jpl,
    jze,
    jnm,
    jnp,
    jnz,
    end,
};

struct tzeilenform {
    qint32 operand = 0;
    tbefehl befehl = tbefehl::sonstiger;
    // The line needs an operand and positions 8-9 do not convert.
    bool operand_fehlt = false;
    // The mnemonic begins with J: the counter is not advanced after the step.
    bool sprung = false;
};

// Mnemonic from positions 4-6, operand from positions 8-9; the operand is
// not read for INC, DEC, NEG and END.
tzeilenform zeile_zerlegen(const QString& zeile);
