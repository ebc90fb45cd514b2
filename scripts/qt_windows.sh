#!/bin/sh
# Builds Qt's qtbase for Windows (MinGW-w64) from Debian's qtbase source into
# the cache, and prints its folder. A Qt built before with the same version
# and options is reused; a build already under way elsewhere is waited for.
set -eu
hier=$(cd "$(dirname "$0")" && pwd)
projekt=$(dirname "$hier")
cache=${KALKULON_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kalkulon}
mkdir -p "$cache"
# Only what the program uses: no network, SQL, OpenGL, printing, graphics
# view, PDF or Markdown. (Qt 6.4's Windows style does not build without the
# tab widget.)
optionen="-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
 -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
 -DINPUT_opengl=no -DFEATURE_vulkan=OFF
 -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
 -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF
 -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
 -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
 -DFEATURE_system_doubleconversion=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
 -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_freetype=ON
 -DFEATURE_testlib=ON -DFEATURE_widgets=ON
 -DFEATURE_graphicsview=OFF -DFEATURE_pdf=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
 -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_textodfwriter=OFF
 -DFEATURE_sessionmanager=OFF -DFEATURE_itemmodeltester=OFF -DFEATURE_mdiarea=OFF
 -DFEATURE_calendarwidget=OFF -DFEATURE_movie=OFF -DFEATURE_undocommand=OFF
 -DQT_USE_DEFAULT_CMAKE_OPTIMIZATION_FLAGS=ON"
# -O1: a third less build time on a fresh machine; the program's own code is
# still built fully optimised.
optimierung="-O1 -DNDEBUG"
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
schluessel=$(printf '%s\n' "$optionen" "$optimierung" | cat - "$projekt/cmake/mingw-w64.cmake" |
    sha256sum | cut -c1-12)
ziel=$cache/qt6-base-$qt_version/windows-$schluessel
. "$hier/qt_lager.sh"
qt_schon_gebaut "$ziel" "$cache/qt-windows.lock"

quelle=$("$hier/qt_quelle.sh")
bau=$cache/qt6-base-$qt_version/windows-bau-$schluessel
rm -rf "$ziel" "$bau"
mkdir -p "$ziel" "$bau"
echo "Baue Qt für Windows nach $ziel (dauert)" >&2
start=$(date +%s)
qt_bau_melden "$bau" "Windows"
# shellcheck disable=SC2086
cmake -S "$quelle" -B "$bau" -G Ninja $optionen \
    "-DCMAKE_CXX_FLAGS_RELEASE=$optimierung" "-DCMAKE_C_FLAGS_RELEASE=$optimierung" \
    -DCMAKE_TOOLCHAIN_FILE="$projekt/cmake/mingw-w64.cmake" -DCMAKE_INSTALL_PREFIX="$ziel" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    >"$bau/konfiguration.log" 2>&1 || { tail -n 50 "$bau/konfiguration.log" >&2; exit 1; }
cmake --build "$bau" --parallel "${KALKULON_JOBS:-$(nproc)}" >"$bau/bau.log" 2>&1 ||
    { tail -n 50 "$bau/bau.log" >&2; exit 1; }
cmake --install "$bau" >/dev/null
rm -rf "$bau"
touch "$ziel/fertig"
echo "Qt für Windows gebaut in $(($(date +%s) - start)) s" >&2
echo "$ziel"
