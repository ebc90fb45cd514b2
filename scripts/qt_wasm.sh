#!/bin/sh
# Builds a static Qt for WebAssembly with Debian's emscripten from Debian's
# qtbase source, into the cache, and prints its folder. A Qt built before
# with the same version and options is reused.
#
# Only what the page needs: Core, Gui, Widgets, and Test for the tests that
# run under Node. OpenGL stays on, since Qt draws the page with WebGL where
# the browser has it; the patches in qt_patches/ (wasm-*.patch) add a path
# through a 2D canvas for browsers without.
set -eu
hier=$(cd "$(dirname "$0")" && pwd)
cache=${KALKULON_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kalkulon}
# emcc finds its JavaScript modules (acorn) only there with Debian's Node.
export NODE_PATH=/usr/share/nodejs

# Qt's wasm platform has no accessibility bridge yet, and the page shows no
# GIF, JPEG or ICO. The page loads every byte of Qt it links: no MIME
# database (340 kB packed, the page never asks for a MIME type), no style
# sheets, and none of the widgets it does not show.
optionen="-static -release -optimize-size -nomake examples -nomake tests -nomake benchmarks
 -no-feature-thread -no-feature-network -no-feature-sql -no-feature-concurrent -no-dbus
 -no-feature-xml -no-feature-printsupport -no-feature-sessionmanager -no-accessibility
 -no-gif -no-ico -no-libjpeg
 -no-feature-mimetype-database -no-feature-style-stylesheet -no-feature-graphicsview
 -no-feature-mdiarea -no-feature-calendarwidget -no-feature-datetimeedit
 -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-textodfwriter
 -no-feature-wizard -no-feature-colordialog
 -no-feature-fontdialog -no-feature-fontcombobox -no-feature-undoview -no-feature-keysequenceedit
 -no-feature-lcdnumber -no-feature-dial -no-feature-splashscreen -no-feature-textbrowser
 -no-feature-tabwidget -no-feature-toolbox -no-feature-movie -no-feature-effects"
# Qt's configure, and qt-cmake after it, ask the emcc of an SDK layout
# under $EMSDK for its version: a .emscripten file naming the emscripten
# folder, and emcc there.
emsdk=$cache/emsdk
mkdir -p "$emsdk/emscripten"
echo "EMSCRIPTEN_ROOT = 'emscripten'" >"$emsdk/.emscripten"
ln -sfn /usr/bin/emcc "$emsdk/emscripten/emcc"
export EMSDK=$emsdk
werkzeugkette=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
em_version=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
patches=$(cat "$hier"/qt_patches/wasm-*.patch)
schluessel=$(printf '%s\n' "$qt_version" "$em_version" "$optionen" "$patches" | sha256sum | cut -c1-12)
ziel=$cache/qt6-base-$qt_version/wasm-$schluessel
. "$hier/qt_lager.sh"
qt_schon_gebaut "$ziel" "$cache/qt-wasm.lock"

geteilt=$("$hier/qt_quelle.sh")
bau=$cache/qt6-base-$qt_version/wasm-bau-$schluessel
rm -rf "$bau" "$ziel"
mkdir -p "$bau"
# The shared source stays as it is (the Windows build uses it): the build
# gets a copy of hard links, in which each file a patch touches is a copy of
# its own first.
quelle=$bau/quelle
cp -al "$geteilt" "$quelle"
for patch in "$hier"/qt_patches/wasm-*.patch; do
    sed -n 's#^+++ b/\([^[:space:]]*\).*#\1#p' "$patch" | while read -r datei; do
        cp --remove-destination "$geteilt/$datei" "$quelle/$datei"
    done
    patch -d "$quelle" -p1 -s <"$patch" >&2
done
mkdir -p "$bau/bau"
echo "Baue Qt für WebAssembly nach $ziel (dauert)" >&2
start=$(date +%s)
qt_bau_melden "$bau" "WebAssembly"
cd "$bau/bau"
# shellcheck disable=SC2086
"$quelle/configure" -platform wasm-emscripten -qt-host-path /usr -prefix "$ziel" $optionen -- \
    -DCMAKE_TOOLCHAIN_FILE="$werkzeugkette" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/"$(dpkg-architecture -qDEB_HOST_MULTIARCH)"/cmake \
    >konfiguration.log 2>&1 || { tail -n 50 konfiguration.log >&2; exit 1; }
cmake --build . --parallel "${KALKULON_JOBS:-$(nproc)}" >bau.log 2>&1 ||
    { tail -n 50 bau.log >&2; exit 1; }
cmake --install . >/dev/null
cd "$cache"
rm -rf "$bau"
touch "$ziel/fertig"
echo "Qt für WebAssembly gebaut in $(($(date +%s) - start)) s" >&2
echo "$ziel"
