#!/bin/sh
# Builds the libFuzzer targets with clang in build/fuzz and runs each for a
# bounded time on a copy of its seeds. A crash, a failed check or a sanitizer
# report fails the script; the input that caused it is kept in build/fuzz/funde.
# KALKULON_FUZZ_SEKUNDEN sets the time per fuzzer (default 60).
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc)
sekunden=${KALKULON_FUZZ_SEKUNDEN:-60}
ziele="umwandlung programmdatei maschine"

# Only the fuzzers are built: no tests, and no other program of the tree.
cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKALKULON_FUZZ=ON -DKALKULON_WERROR=ON -DBUILD_TESTING=OFF
# shellcheck disable=SC2086
cmake --build build/fuzz -j"$jobs" --target $(for z in $ziele; do printf 'fuzz_%s ' "$z"; done)

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$(pwd)/scripts/lsan.supp
# A crash reported without function names is hard to mend.
export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-/usr/lib/llvm-14/bin/llvm-symbolizer}
export UBSAN_SYMBOLIZER_PATH=$ASAN_SYMBOLIZER_PATH
if [ ! -x "$ASAN_SYMBOLIZER_PATH" ]; then
    echo "llvm-symbolizer fehlt ($ASAN_SYMBOLIZER_PATH): ./scripts/einrichten.sh --pruefen" >&2
    exit 1
fi

arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
funde=build/fuzz/funde
mkdir -p "$funde"
# The fuzzers run side by side: each gets its time however many cores there are.
. scripts/nebenher.sh
nebenher_ordner=$arbeit
for ziel in $ziele; do
    mkdir "$arbeit/$ziel"
    cp fuzz/seeds/"$ziel"/* "$arbeit/$ziel/"
    echo "== Fuzzer $ziel, $sekunden s"
    nebenher "$ziel" build/fuzz/fuzz/fuzz_"$ziel" -max_total_time="$sekunden" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$funde/$ziel-" "$arbeit/$ziel"
done
# shellcheck disable=SC2086
nebenher_abwarten 12 $ziele ||
    { echo "Ein Fuzzer ist gescheitert; die Eingabe liegt in $funde/" >&2; exit 1; }
