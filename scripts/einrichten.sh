#!/bin/sh
# Installs the Debian packages that building, testing and running need.
# Quiet when everything is there already.
set -eu
hier=$(dirname "$0")
pakete=$(grep -v '^#' "$hier/pakete.txt" | grep -v '^$' | tr '\n' ' ')
# shellcheck disable=SC2086
exec "$hier/installieren.sh" $pakete
