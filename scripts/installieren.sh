#!/bin/sh
# Installs the Debian packages named as arguments that are missing, with
# sudo unless run as root. Quiet when everything is there already.
#
# Another apt at work (on a desktop often the automatic updates right after
# boot) holds apt's and dpkg's locks: then this waits, up to ten minutes
# (KALKULON_APT_FRIST seconds), and says so. KALKULON_APT_SPERREN names
# other lock files (a test holds one of its own).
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

sperren=${KALKULON_APT_SPERREN:-/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock
    /var/lib/apt/lists/lock /var/cache/apt/archives/lock}
frist=${KALKULON_APT_FRIST:-600}
beginn=$(date +%s)
# Prints the process that holds one of the locks, if one does. apt and dpkg
# take fcntl locks, flock(1) a lock of its own kind: /proc/locks lists both,
# by device and inode, and needs no root to read.
halter() {
    for datei in $sperren; do
        [ -e "$datei" ] || continue
        kennung=$(printf '%02x:%02x:%s' "$(stat -c %Hd "$datei")" "$(stat -c %Ld "$datei")" \
            "$(stat -c %i "$datei")")
        # "1: POSIX  ADVISORY  WRITE 1234 fe:00:5678 0 EOF"; one who waits has "->" first.
        pid=$(awk -v k="$kennung" '{ sub(/^[0-9]+: (-> )?/, "") } $5 == k { print $4; exit }' /proc/locks)
        if [ -n "$pid" ]; then
            echo "$pid ($(cat "/proc/$pid/comm" 2>/dev/null || echo "?"))"
            return 0
        fi
    done
    return 1
}
warte_auf_apt() {
    melden=0
    while wer=$(halter); do
        gewartet=$(($(date +%s) - beginn))
        if [ "$gewartet" -ge "$frist" ]; then
            echo "Die Paketverwaltung ist seit $gewartet s belegt, von Prozess $wer." \
                "Noch einmal versuchen, wenn er fertig ist." >&2
            exit 1
        fi
        if [ "$gewartet" -ge "$melden" ]; then
            echo "Die Paketverwaltung ist belegt, von Prozess $wer (etwa den automatischen" \
                "Updates): warte seit $gewartet s, höchstens $frist s"
            melden=$((gewartet + 60))
        fi
        sleep 1
    done
}
# apt fails at once on a lock that is taken between the look and its start:
# it runs again then.
apt_get() {
    while :; do
        warte_auf_apt
        status=0
        $als_root apt-get "$@" || status=$?
        [ "$status" -ne 0 ] || return 0
        halter >/dev/null || return "$status"
    done
}

echo "Installiere:$fehlen"
export DEBIAN_FRONTEND=noninteractive
apt_get update -q
# shellcheck disable=SC2086
apt_get install -y -q --no-install-recommends $fehlen
