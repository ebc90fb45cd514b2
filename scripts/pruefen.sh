#!/bin/sh
# The whole test suite, twice: a normal build with warnings as errors, and a
# build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -eu
cd "$(dirname "$0")/.."
./scripts/einrichten.sh --pruefen
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$(pwd)/scripts/lsan.supp
# Without it a sanitizer's report names no function.
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
export UBSAN_SYMBOLIZER_PATH=$ASAN_SYMBOLIZER_PATH

cmake -S . -B build/pruefen -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALKULON_WERROR=ON
cmake --build build/pruefen -j"$jobs"
ctest --test-dir build/pruefen --output-on-failure -j"$jobs"
# One lesson in the window under the real screen reader Orca.
./scripts/orca_fenster.sh build/pruefen

cmake -S . -B build/sanitizer -DCMAKE_BUILD_TYPE=Debug -DKALKULON_WERROR=ON -DKALKULON_SANITIZE=ON
cmake --build build/sanitizer -j"$jobs"
ctest --test-dir build/sanitizer --output-on-failure -j"$jobs"

# The fuzzers need clang; they run for a bounded time each, here shorter
# than alone: the whole check must stay within an hour on two cores.
if [ -x scripts/fuzzen.sh ]; then
    KALKULON_FUZZ_SEKUNDEN=${KALKULON_FUZZ_SEKUNDEN:-20} ./scripts/fuzzen.sh
fi

# The Debian package: it builds, holds what it should, and lintian and
# appstreamcli find no fault in it.
./scripts/paket.sh

# The Windows build: cross-built, tested under Wine, packed. Only a
# developer's quick local run may skip it.
if [ -z "${KALKULON_OHNE_WINDOWS:-}" ]; then
    ./scripts/windows.sh
fi

# The web page: built with emscripten, the core's tests under Node, the page
# in headless Chromium. Only a developer's quick local run may skip it.
if [ -z "${KALKULON_OHNE_BROWSER:-}" ]; then
    ./scripts/browser.sh
fi
