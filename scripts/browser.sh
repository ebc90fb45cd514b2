#!/bin/sh
# Builds Kalkulon as a static web page into build/web/ and tests it: the
# machine and file tests as WebAssembly under Node, then the page itself in
# headless Chromium and Firefox ESR. Prints the page's size and its time to
# the first paint, with WebGL and without. Then one lesson on the page under
# Orca in each browser (tests/browser/vorlesen.sh), side by side.
#
# Qt for WebAssembly is built once into the cache (scripts/qt_wasm.sh);
# puppeteer-core, which drives Debian's Chromium, comes from npm into the
# cache too.
set -eu
cd "$(dirname "$0")/.."
wurzel=$(pwd)
cache=${KALKULON_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kalkulon}
jobs=${KALKULON_JOBS:-$(nproc)}

# Debian's packages; brotli only where Debian has it (the page then comes
# with gzip copies alone).
# shellcheck disable=SC2046
./scripts/installieren.sh $(grep -v '^#' scripts/pakete-browser.txt)
# Debian's Node comes without npm; a Node from elsewhere may bring its own.
command -v npm >/dev/null 2>&1 || ./scripts/installieren.sh npm
./scripts/installieren.sh brotli || echo "Ohne brotli: nur gzip-Kopien der Seite"

beginn=$(date +%s)
qt=$(KALKULON_JOBS=$jobs ./scripts/qt_wasm.sh)
echo "Qt für WebAssembly: $qt ($(($(date +%s) - beginn)) s)"

# emcc finds its JavaScript modules (acorn) only there with Debian's Node.
export NODE_PATH=/usr/share/nodejs
export EMSDK="$cache/emsdk"
bau=build/browser
beginn=$(date +%s)
# A build folder configured with another Qt keeps that Qt's package folders
# in its cache (Qt6_DIR, Qt6Widgets_DIR, ...); qt-cmake with the new Qt's
# toolchain leaves them, and the page would link the old, fuller Qt. Such a
# folder is configured afresh.
frisch=
if [ -f "$bau/CMakeCache.txt" ] &&
    ! grep -qxF "Qt6_DIR:PATH=$qt/lib/cmake/Qt6" "$bau/CMakeCache.txt"; then
    echo "$bau nannte ein anderes Qt: neu eingerichtet"
    frisch=--fresh
fi
# shellcheck disable=SC2086
"$qt/bin/qt-cmake" $frisch -S . -B "$bau" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALKULON_WERROR=ON \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DKALKULON_SEITE="$wurzel/build/web" \
    -DKALKULON_QT_QUELLE="$(./scripts/qt_quelle.sh)" >/dev/null
cmake --build "$bau" -j"$jobs"
echo "Seite gebaut in $(($(date +%s) - beginn)) s: build/web/"
ctest --test-dir "$bau" --output-on-failure -j"$jobs"

# puppeteer-core only: it drives /usr/bin/chromium and /usr/bin/firefox-esr
# and downloads no browser.
# Version 24 runs on Debian 12's Node 18; version 25 needs Node 22.
puppeteer=$cache/puppeteer-24.43.1
if [ ! -f "$puppeteer/fertig" ]; then
    rm -rf "$puppeteer"
    mkdir -p "$puppeteer"
    (cd "$puppeteer" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-save --no-package-lock \
        --no-audit --no-fund puppeteer-core@24.43.1)
    touch "$puppeteer/fertig"
fi
export NODE_PATH="$puppeteer/node_modules"
# Node runs test files one at a time where it sees two cores; these mostly
# wait for the browsers, so the two files run side by side.
protokolle=$(mktemp -d)
trap 'rm -rf "$protokolle"' EXIT
. scripts/nebenher.sh
nebenher_ordner=$protokolle
for datei in seite aufgabe; do
    nebenher "$datei.test.js" node --test "tests/browser/$datei.test.js"
done
nebenher_abwarten 0 seite.test.js aufgabe.test.js
# The page under the real screen reader, in both browsers side by side:
# each lesson has its own X server, buses and Orca, apart from the other
# (scripts/abseits.sh), and mostly waits for Orca, so two take as long as
# the slower one, on two cores as well.
beginn=$(date +%s)
for name in firefox chromium; do
    nebenher "vorlesen-$name" env KALKULON_VORLESEN_BROWSER=$name ./tests/browser/vorlesen.sh
done
nebenher_abwarten 0 vorlesen-firefox vorlesen-chromium
echo "Seite mit Orca: $(($(date +%s) - beginn)) s"
node bench/seite_messung.js build/web
