#!/bin/sh
# Installs the Debian packages that building, testing and running need.
# Quiet when everything is there already.
set -eu
hier=$(dirname "$0")
pakete=$(grep -v '^#' "$hier/pakete.txt" | grep -v '^$' | tr '\n' ' ')
fehlen=""
for p in $pakete; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        fehlen="$fehlen $p"
    fi
done
[ -z "$fehlen" ] && exit 0
als_root=""
[ "$(id -u)" -ne 0 ] && als_root="sudo"
echo "Installiere:$fehlen"
export DEBIAN_FRONTEND=noninteractive
$als_root apt-get update -q
# shellcheck disable=SC2086
$als_root apt-get install -y -q --no-install-recommends $fehlen
