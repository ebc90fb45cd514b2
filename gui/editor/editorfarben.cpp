#include "editorfarben.h"

#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {

// Red belongs to the findings; a palette colour close to it gives way.
QColor nicht_rot(const QColor& farbe, const QColor& ersatz) {
    const int farbton = farbe.hslHue();
    const bool rot = farbton >= 0 && farbe.hslSaturation() > 60 && (farbton < 30 || farbton > 330);
    return rot ? ersatz : farbe;
}

double leuchtdichte(const QColor& farbe) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(farbe.redF()) + 0.7152 * linear(farbe.greenF()) +
           0.0722 * linear(farbe.blueF());
}

// A colour with alpha as it shows on its background.
QColor deckend(const QColor& farbe, const QColor& grund) {
    const float a = farbe.alphaF();
    return QColor::fromRgbF(farbe.redF() * a + grund.redF() * (1 - a),
                            farbe.greenF() * a + grund.greenF() * (1 - a),
                            farbe.blueF() * a + grund.blueF() * (1 - a));
}

// Darker on a light background, lighter on a dark one, in the same hue,
// until the text is readable; a little above the bound, against rounding.
QColor lesbar(const QColor& farbe, const QColor& grund) {
    QColor c = deckend(farbe, grund);
    const bool dunkler = leuchtdichte(grund) > 0.18;
    const int ton = c.hslHue();
    const int saettigung = c.hslSaturation();
    for (int l = c.lightness(); kontrast(c, grund) < kleinster_kontrast + 0.1;) {
        l += dunkler ? -4 : 4;
        if (l < 0 || l > 255)
            break;
        c = QColor::fromHsl(ton, saettigung, l);
    }
    return c;
}

} // namespace

double kontrast(const QColor& a, const QColor& b) {
    const double la = leuchtdichte(a);
    const double lb = leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

tfarben farben_aus(const QPalette& palette) {
    const QColor grund = palette.color(QPalette::Base);
    const QColor link = palette.color(QPalette::Link);
    QColor operand = QColor::fromHsl((link.hslHue() + 240) % 360, link.hslSaturation(),
                                     std::min(link.lightness(), 110));
    if (link.hslHue() < 0)
        operand = palette.color(QPalette::Text);
    // The placeholder colour is the text colour in some palettes.
    QColor kommentar = palette.color(QPalette::PlaceholderText);
    if (kommentar == palette.color(QPalette::Text))
        kommentar = QColor::fromRgbF(0.5f, 0.5f, 0.5f);
    return {lesbar(nicht_rot(link, QColor(0, 0, 200)), grund),
            lesbar(nicht_rot(operand, QColor(0, 120, 0)), grund),
            lesbar(nicht_rot(kommentar, QColor(110, 110, 110)), grund),
            lesbar(QColor(200, 0, 0), grund)};
}

// A light red over the background, dark red over a dark one.
QColor leer_getoent(const QPalette& palette) {
    QColor rot(Qt::red);
    rot.setAlphaF(0.25f);
    return deckend(rot, palette.color(QPalette::Base));
}
