#!/bin/sh
# Unpacks Debian's source of the installed qt6-base into the cache, with
# Debian's security patches applied, and prints the source folder. The cross
# builds need exactly this version: they run the installed Qt's host tools.
#
# The deb-src entry is made from the machine's own apt sources in a private
# apt folder, so the system's apt configuration stays untouched and no root
# is needed. apt checks the downloaded files against the signed index.
set -eu
cache=${KALKULON_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kalkulon}
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
ziel=$cache/qt6-base-$version
quelle=$ziel/quelle
# The two cross builds may ask at the same time: one unpacks, one waits.
mkdir -p "$ziel"
exec 8>"$ziel/quelle.lock"
flock 8
if [ -f "$ziel/quelle.fertig" ]; then
    echo "$quelle"
    exit 0
fi

apt_ordner=$ziel/apt
rm -rf "$apt_ordner" "$quelle"
mkdir -p "$apt_ordner/lists/partial" "$apt_ordner/cache/archives/partial" "$apt_ordner/quellen"
# Every deb entry of the system's lists, as a deb-src entry.
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f"
done > "$apt_ordner/quellen/quellen.list"
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*deb\b.*$/Types: deb-src/' "$f"
    echo
done > "$apt_ordner/quellen/quellen.sources"
apt_optionen="-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$apt_ordner/quellen
 -o Dir::State::Lists=$apt_ordner/lists -o Dir::Cache=$apt_ordner/cache
 -o APT::Sandbox::User=root -q"
# shellcheck disable=SC2086
apt-get $apt_optionen update >&2
cd "$ziel"
# shellcheck disable=SC2086
apt-get $apt_optionen source --download-only "qt6-base=$version" >&2
dsc=$(ls "$ziel"/qt6-base_*.dsc | head -n 1)
dpkg-source --skip-patches -x "$dsc" "$quelle" >&2
# Debian's other patches concern its own Linux packaging.
for patch in $(grep -E '^cve-' "$quelle/debian/patches/series"); do
    echo "Wende $patch an" >&2
    patch -d "$quelle" -p1 -s < "$quelle/debian/patches/$patch" >&2
done
rm -rf "$apt_ordner" "$ziel"/qt6-base_*
touch "$ziel/quelle.fertig"
echo "$quelle"
