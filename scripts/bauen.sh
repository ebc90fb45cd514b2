#!/bin/sh
# Builds the program into build/ (the window build/gui/kalkulon, the runner
# build/runner/kalkulon-lauf).
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
