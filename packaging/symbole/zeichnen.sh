#!/bin/sh
# Renders the PNG sizes of the icon from kalkulon.svg; they are committed, so
# building needs neither librsvg nor Qt's SVG plugin. Run again after changing
# the drawing.
set -eu
cd "$(dirname "$0")"
for seite in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$seite" -h "$seite" kalkulon.svg -o "$seite.png"
done
