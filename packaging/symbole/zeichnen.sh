#!/bin/sh
# Renders the PNG sizes of the icon from kalkulon.svg; they are committed, so
# building needs neither librsvg, icoutils nor Qt's SVG plugin. Run again after changing
# the drawing.
set -eu
cd "$(dirname "$0")"
for seite in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$seite" -h "$seite" kalkulon.svg -o "$seite.png"
done
# The Windows icons, for the executables' resources (icoutils); the runner's
# shows a console instead of the program list.
icotool -c -o kalkulon.ico 16.png 24.png 32.png 48.png 64.png 128.png -r 256.png
lauf=$(mktemp -d)
for seite in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$seite" -h "$seite" kalkulon-lauf.svg -o "$lauf/$seite.png"
done
icotool -c -o kalkulon-lauf.ico "$lauf/16.png" "$lauf/24.png" "$lauf/32.png" "$lauf/48.png" \
    "$lauf/64.png" "$lauf/128.png" -r "$lauf/256.png"
rm -r "$lauf"
