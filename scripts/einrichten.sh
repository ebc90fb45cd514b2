#!/bin/sh
# Installs the Debian packages for building and running Kalkulon; with
# --pruefen also those that the tests, fuzzers and package checks need.
set -eu
hier=$(dirname "$0")
listen="$hier/pakete.txt"
case "${1:-}" in
"") ;;
--pruefen) listen="$listen $hier/pakete-pruefen.txt" ;;
*)
    echo "Aufruf: $0 [--pruefen]" >&2
    exit 2
    ;;
esac
# shellcheck disable=SC2086
pakete=$(cat $listen | grep -v '^#' | grep -v '^$' | tr '\n' ' ')
# shellcheck disable=SC2086
exec "$hier/installieren.sh" $pakete
