#!/bin/sh
# Builds Kalkulon as a static web page into build/web/ and tests it: the
# machine and file tests as WebAssembly under Node, then the page itself in
# headless Chromium. Prints the page's size and its time to the first paint.
#
# Qt for WebAssembly is built once into the cache (scripts/qt_wasm.sh);
# puppeteer-core, which drives Debian's Chromium, comes from npm into the
# cache too.
set -eu
cd "$(dirname "$0")/.."
wurzel=$(pwd)
cache=${KALKULON_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kalkulon}
jobs=${KALKULON_JOBS:-$(nproc)}

# Debian's packages; brotli only where Debian has it.
pakete="emscripten ninja-build chromium"
if apt-cache show brotli >/dev/null 2>&1; then
    pakete="$pakete brotli"
fi
fehlen=""
for p in $pakete; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        fehlen="$fehlen $p"
    fi
done
if [ -n "$fehlen" ]; then
    als_root=""
    [ "$(id -u)" -ne 0 ] && als_root="sudo"
    echo "Installiere:$fehlen"
    export DEBIAN_FRONTEND=noninteractive
    $als_root apt-get -o DPkg::Lock::Timeout=900 update -q
    # shellcheck disable=SC2086
    $als_root apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends $fehlen
fi

beginn=$(date +%s)
qt=$(KALKULON_JOBS=$jobs ./scripts/qt_wasm.sh)
echo "Qt für WebAssembly: $qt ($(($(date +%s) - beginn)) s)"

# emcc finds its JavaScript modules (acorn) only there with Debian's Node.
export NODE_PATH=/usr/share/nodejs
export EMSDK="$cache/emsdk"
bau=build/browser
beginn=$(date +%s)
"$qt/bin/qt-cmake" -S . -B "$bau" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALKULON_WERROR=ON \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DKALKULON_SEITE="$wurzel/build/web"
cmake --build "$bau" -j"$jobs"
echo "Seite gebaut in $(($(date +%s) - beginn)) s: build/web/"
ctest --test-dir "$bau" --output-on-failure -j"$jobs"

# puppeteer-core only: it drives /usr/bin/chromium and downloads no browser.
# Version 24 is the last for Node 18, which Debian 12 has.
puppeteer=$cache/puppeteer-24.43.1
if [ ! -f "$puppeteer/fertig" ]; then
    rm -rf "$puppeteer"
    mkdir -p "$puppeteer"
    (cd "$puppeteer" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-save --no-package-lock \
        --no-audit --no-fund puppeteer-core@24.43.1)
    touch "$puppeteer/fertig"
fi
export NODE_PATH="$puppeteer/node_modules"
node --test tests/browser/seite.test.js
node bench/seite_messung.js build/web
