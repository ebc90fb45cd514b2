#!/bin/sh
# Builds the Debian package in build/paket and checks it: the files it
# installs, the version of what it holds, lintian (errors fail, warnings are
# shown), the desktop entry and the AppStream metadata. Runs the packaged
# kalkulon-lauf from the unpacked package, without installing it.
#
# With --mit-tests the build also holds the tests, with warnings as errors,
# and runs them before it packs: what is packed is what was tested.
set -eu
cd "$(dirname "$0")/.."
bau=build/paket
case "${1:-}" in
"") tests=OFF ;;
--mit-tests) tests=ON ;;
*)
    echo "Aufruf: $0 [--mit-tests]" >&2
    exit 2
    ;;
esac

# Debian's own compiler and linker flags, all hardening on, as a package
# built by Debian would have them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$bau" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING="$tests" \
    -DKALKULON_WERROR="$tests" -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
cmake --build "$bau" -j"$(nproc)"
if [ "$tests" = ON ]; then
    ctest --test-dir "$bau" --output-on-failure -j"$(nproc)"
fi
rm -f "$bau"/kalkulon_*.deb
(cd "$bau" && cpack -G DEB)
set -- "$bau"/kalkulon_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || { echo "Kein Paket gebaut" >&2; exit 1; }
paket=$1
echo "== $paket"
dpkg-deb -I "$paket"

version=$(dpkg-deb -f "$paket" Version)
inhalt=$(mktemp)
arbeit=$(mktemp -d)
trap 'rm -rf "$inhalt" "$arbeit"' EXIT
dpkg-deb -c "$paket" | awk '{ print $NF }' | sed 's|^\./|/|' >"$inhalt"
# The icon and the metadata are named after the desktop entry, the program's ID.
kennung=$(sed -n 's|^/usr/share/applications/\(.*\)\.desktop$|\1|p' "$inhalt")
[ -n "$kennung" ] || { echo "Kein Menüeintrag im Paket" >&2; exit 1; }
fehlt=0
for datei in \
    /usr/bin/kalkulon \
    /usr/bin/kalkulon-lauf \
    "/usr/share/applications/$kennung.desktop" \
    "/usr/share/metainfo/$kennung.metainfo.xml" \
    "/usr/share/icons/hicolor/scalable/apps/$kennung.svg" \
    "/usr/share/icons/hicolor/16x16/apps/$kennung.png" \
    "/usr/share/icons/hicolor/48x48/apps/$kennung.png" \
    "/usr/share/icons/hicolor/256x256/apps/$kennung.png" \
    /usr/share/man/man1/kalkulon.1.gz \
    /usr/share/man/man1/kalkulon-lauf.1.gz \
    /usr/share/doc/kalkulon/copyright \
    /usr/share/doc/kalkulon/changelog.gz \
    /usr/share/doc/kalkulon/examples/beispiel.txt \
    /usr/share/doc/kalkulon/examples/eingabe.txt \
    /usr/share/doc/kalkulon/examples/schleife.txt \
    /usr/share/doc/kalkulon/examples/summe.aufgabe \
    /usr/share/doc/kalkulon/examples/summe_loesung.txt \
    "/usr/share/mime/packages/$kennung.xml"; do
    if ! grep -qxF "$datei" "$inhalt"; then
        echo "Fehlt im Paket: $datei" >&2
        fehlt=1
    fi
done
[ "$fehlt" -eq 0 ]
for abhaengig in libqt6widgets6 qt6-translations-l10n fonts-dejavu-core; do
    dpkg-deb -f "$paket" Depends | grep -q "$abhaengig" ||
        { echo "Paket hängt nicht von $abhaengig ab" >&2; exit 1; }
done

# What the package holds, run where it was unpacked.
dpkg-deb -x "$paket" "$arbeit"
lauf="$arbeit/usr/bin/kalkulon-lauf"
[ "$("$lauf" --version)" = "kalkulon-lauf $version" ] ||
    { echo "kalkulon-lauf --version sagt nicht $version" >&2; exit 1; }
[ "$("$lauf" "$arbeit/usr/share/doc/kalkulon/examples/beispiel.txt")" = 12 ] ||
    { echo "Das Beispiel im Paket gibt nicht 12 aus" >&2; exit 1; }
beispiele="$arbeit/usr/share/doc/kalkulon/examples"
"$lauf" --aufgabe "$beispiele/summe.aufgabe" "$beispiele/summe_loesung.txt" >/dev/null ||
    { echo "Die Musterlösung im Paket besteht ihre Aufgabe nicht" >&2; exit 1; }
man --warnings -E UTF-8 -l "$arbeit/usr/share/man/man1/kalkulon-lauf.1.gz" >/dev/null
desktop-file-validate "$arbeit/usr/share/applications/$kennung.desktop"
# The menu entry's command starts the window and keeps it open (offscreen,
# for three seconds) from the unpacked package.
befehl=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$arbeit/usr/share/applications/$kennung.desktop")
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$arbeit/usr/bin/$befehl" || status=$?
[ "$status" -eq 124 ] ||
    { echo "Der Befehl des Menüeintrags ($befehl) endete mit Status $status" >&2; exit 1; }
appstreamcli validate --no-net --pedantic --strict "$arbeit/usr/share/metainfo/$kennung.metainfo.xml"

# Lintian fails on errors only; warnings and notes are printed.
lintian --info --display-info --pedantic --show-overrides --fail-on error "$paket"
echo "Paket in Ordnung: $paket"
