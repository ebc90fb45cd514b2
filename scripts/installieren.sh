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
if [ "$(id -u)" -ne 0 ]; then
    # Debian without sudo: a fresh install whose root has a password.
    if ! command -v sudo >/dev/null 2>&1; then
        echo "Es fehlen:$fehlen" >&2
        echo "Ohne sudo als root installieren: su -c 'apt-get install$fehlen'" >&2
        exit 1
    fi
    als_root="sudo"
fi
echo "Installiere:$fehlen"
export DEBIAN_FRONTEND=noninteractive
$als_root apt-get update -q
# shellcheck disable=SC2086
$als_root apt-get install -y -q --no-install-recommends $fehlen
