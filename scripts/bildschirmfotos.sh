#!/bin/sh
# Renews the screenshots under docs/ with the real window under Xvfb.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build/fotos -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/fotos --target kalkulon-fotos -j"$(nproc)"
xvfb-run -a -s "-noreset -screen 0 1024x768x24" build/fotos/tools/kalkulon-fotos docs
# A projector or Windows at 150 %: the same window, scaled.
QT_SCALE_FACTOR=1.5 xvfb-run -a -s "-noreset -screen 0 1536x1152x24" \
    build/fotos/tools/kalkulon-fotos docs -150
