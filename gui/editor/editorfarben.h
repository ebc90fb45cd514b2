// The colours of the editor's text, from the system's palette, each
// readable on the editor's background.
#pragma once

#include <QColor>

class QPalette;

// The contrast every text colour reaches on the editor's background.
constexpr double kleinster_kontrast = 4.5;

struct tfarben {
    QColor befehl, operand, kommentar, fehler;
};

// The contrast of two opaque colours as the web's accessibility guidelines
// define it, from 1 to 21.
double kontrast(const QColor& a, const QColor& b);
tfarben farben_aus(const QPalette& palette);
// The background of a blank line inside the program, which has no
// character to underline.
QColor leer_getoent(const QPalette& palette);
