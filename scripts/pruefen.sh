#!/bin/sh
# The whole test suite: the Debian package's build with the tests and
# warnings as errors, a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzzers, then Windows under Wine and the
# web page in both browsers.
set -eu
cd "$(dirname "$0")/.."
./scripts/einrichten.sh --pruefen
# Only a developer's quick local run may skip Windows or the page.
windows=ja
browser=ja
[ -z "${KALKULON_OHNE_WINDOWS:-}" ] || windows=
[ -z "${KALKULON_OHNE_BROWSER:-}" ] || browser=
# Everything apt has to bring comes now: later two builds run side by side.
# shellcheck disable=SC2046
[ -z "$windows" ] || ./scripts/installieren.sh $(grep -v '^#' scripts/pakete-windows.txt)
# shellcheck disable=SC2046
[ -z "$browser" ] || ./scripts/installieren.sh $(grep -v '^#' scripts/pakete-browser.txt)

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$(pwd)/scripts/lsan.supp
# Without it a sanitizer's report names no function.
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
export UBSAN_SYMBOLIZER_PATH=$ASAN_SYMBOLIZER_PATH

# Qt for Windows and for the page take half the time of the whole check, and
# their configure steps use one core for minutes. They are built from the
# start at idle priority, on what the checks below leave of the machine;
# windows.sh and browser.sh wait for them (or build them, should this fail).
mkdir -p build
if [ -n "$windows$browser" ]; then
    leise="chrt --idle 0"
    $leise true 2>/dev/null || leise="nice -n 19"
    . scripts/hintergrund.sh
    hintergrund sh -c '
        [ -z "$2" ] || $1 ./scripts/qt_windows.sh >build/qt-windows.log 2>&1 || true
        [ -z "$3" ] || $1 ./scripts/qt_wasm.sh >build/qt-wasm.log 2>&1 || true
    ' sh "$leise" "$windows" "$browser"
fi

# The Debian package, built with its tests: they run, then it is packed and
# lintian and appstreamcli find no fault in it.
./scripts/paket.sh --mit-tests
# One lesson in the window under the real screen reader Orca.
./scripts/orca_fenster.sh build/paket

# The benchmarks and the screenshot tool are built above.
cmake -S . -B build/sanitizer -DCMAKE_BUILD_TYPE=Debug -DKALKULON_WERROR=ON -DKALKULON_SANITIZE=ON \
    -DKALKULON_WERKZEUGE=OFF
cmake --build build/sanitizer -j"$jobs"
ctest --test-dir build/sanitizer --output-on-failure -j"$jobs"

# Debian 13 (Qt 6.8, GCC 14) in a minimal root of its own with no locale:
# the README's commands without a warning, the tests, the package, and the
# Debian 12 package installed there. A root of its own needs root, and its
# mounts a mount namespace, which a plain chroot refuses.
ohne_wurzel=""
if [ "$(id -u)" -ne 0 ]; then
    ohne_wurzel="braucht root"
elif ! unshare --mount --propagation private true 2>/dev/null; then
    ohne_wurzel="hier gibt es keinen eigenen Mount-Namensraum (etwa in einem chroot)"
fi
if [ -n "$ohne_wurzel" ]; then
    echo "Debian 13 übersprungen: $ohne_wurzel"
else
    ./scripts/debian13.sh
fi

# The fuzzers need clang; they run for a bounded time each, here shorter
# than alone: the whole check must stay within an hour on two cores.
if [ -x scripts/fuzzen.sh ]; then
    KALKULON_FUZZ_SEKUNDEN=${KALKULON_FUZZ_SEKUNDEN:-20} ./scripts/fuzzen.sh
fi

# The Windows build: cross-built, tested under Wine, packed.
if [ -n "$windows" ]; then
    ./scripts/windows.sh
    # The real program's sentences as Wine 10 (Debian 13's, in a root of its
    # own) logs them from UI Automation's own call: 55 s cold, 20 s after.
    if [ -n "$ohne_wurzel" ]; then
        echo "Wine 10 übersprungen: $ohne_wurzel"
    else
        ./scripts/wine10.sh
    fi
fi

# The web page: built with emscripten, the core's tests under Node, the page
# in headless Chromium and Firefox.
if [ -n "$browser" ]; then
    ./scripts/browser.sh
fi
[ -z "$windows$browser" ] || wait "$hintergrund_gruppe"
