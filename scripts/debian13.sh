#!/bin/sh
# Kalkulon on Debian 13 (Qt 6.8, GCC 14), in a minimal root of its own with
# no locale set, as a teacher with a fresh install would meet it: the
# README's two commands with no compiler warning, the tests, the Debian
# package with its tests, warnings as errors and lintian, and then whether
# the Debian 12 package (given as argument, or build/paket's) installs there
# and runs. Prints how long each step took.
#
# The root is made once with debootstrap from the mirror of this machine's
# apt sources and kept in build/debian13 (KALKULON_DEBIAN13 names another
# folder); the sources are copied in afresh each time.
set -eu
cd "$(dirname "$0")/.."
quelle=$(pwd)
wurzel=${KALKULON_DEBIAN13:-$quelle/build/debian13}
paket12=${1:-}
if [ -z "$paket12" ]; then
    for p in build/paket/kalkulon_*.deb; do
        [ -f "$p" ] && paket12=$p
    done
fi
[ "$(id -u)" -eq 0 ] || { echo "$0 braucht root (debootstrap, chroot)" >&2; exit 1; }

beginn=$(date +%s)
schritt_beginn=$beginn
zeiten=""
zeit() {
    jetzt=$(date +%s)
    zeiten="$zeiten$(printf '%-40s %5d s' "$1" $((jetzt - schritt_beginn)))
"
    schritt_beginn=$jetzt
}

. ./scripts/debian13_wurzel.sh
debian13_wurzel
zeit "Wurzel (debootstrap)"

# The sources as they stand here, without the build folders.
rm -rf "$wurzel/root/kalkulon"
mkdir -p "$wurzel/root/kalkulon"
tar -C "$quelle" --exclude=./build --exclude=./.git -cf - . | tar -C "$wurzel/root/kalkulon" -xf -
if [ -n "$paket12" ]; then
    echo "Debian-12-Paket: $paket12"
    cp "$paket12" "$wurzel/root/kalkulon-debian12.deb"
fi

# The README's two commands; the build must not print a single warning.
im_root 'cd /root/kalkulon && ./scripts/einrichten.sh'
zeit "einrichten.sh"
im_root 'cd /root/kalkulon && ./scripts/bauen.sh' >"$wurzel/root/bauen.log" 2>&1 ||
    { tail -n 50 "$wurzel/root/bauen.log"; exit 1; }
if grep -q 'warning:' "$wurzel/root/bauen.log"; then
    grep -A3 'warning:' "$wurzel/root/bauen.log" >&2
    echo "bauen.sh auf Debian 13 warnt $(grep -c 'warning:' "$wurzel/root/bauen.log") Mal" >&2
    exit 1
fi
zeit "bauen.sh"
im_root 'cd /root/kalkulon && ctest --test-dir build --output-on-failure -j"$(nproc)"'
zeit "ctest"

# The package's tools, and the package built with its tests there.
im_root 'cd /root/kalkulon && ./scripts/installieren.sh git dpkg-dev file lintian appstream desktop-file-utils man-db'
zeit "Paketwerkzeuge"
im_root 'cd /root/kalkulon && ./scripts/paket.sh --mit-tests'
zeit "paket.sh --mit-tests"

# Debian 12's package on Debian 13: apt resolves it, and it runs there.
if [ -n "$paket12" ]; then
    im_root '
        set -e
        export DEBIAN_FRONTEND=noninteractive
        apt-get install -y -q --no-install-recommends --reinstall /root/kalkulon-debian12.deb
        beispiel=/usr/share/doc/kalkulon/examples/beispiel.txt
        fehler=$(kalkulon-lauf $beispiel 2>&1 >/dev/null)
        [ "$(kalkulon-lauf $beispiel)" = 12 ] && [ -z "$fehler" ] ||
            { echo "Das Debian-12-Paket läuft auf Debian 13 nicht: $fehler" >&2; exit 1; }
        QT_QPA_PLATFORM=offscreen timeout 3 kalkulon && exit 1
        [ $? -eq 124 ]
        apt-get remove -y -q kalkulon
    '
    zeit "Debian-12-Paket installiert"
else
    echo "Kein Debian-12-Paket (build/paket): nicht geprüft, ob es auf Debian 13 läuft"
fi

printf '%s' "$zeiten"
echo "Debian 13 in Ordnung nach $(($(date +%s) - beginn)) s"
