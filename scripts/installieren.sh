#!/bin/sh
# Installs the Debian packages named as arguments that are missing, with
# sudo unless run as root. Quiet when everything is there already.
set -eu
fehlen=""
for p in "$@"; do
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
