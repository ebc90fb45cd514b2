#!/bin/sh
# Kalkulon for Windows, cross-built on Debian: Qt's qtbase for MinGW-w64 from
# Debian's own source (cached), the program against it, the whole test suite
# under Wine, a smoke test of the real window under Xvfb, and the portable
# zip and the installer in build/windows/paket/.
set -eu
cd "$(dirname "$0")/.."
quelle_projekt=$(pwd)
jobs=$(nproc)

# --- The cross tools -------------------------------------------------------
# shellcheck disable=SC2046
./scripts/installieren.sh $(grep -v '^#' scripts/pakete-windows.txt)

# --- Qt for Windows, built once per Qt version and set of options ----------
qt=$(./scripts/qt_windows.sh)

# Qt's German texts, where the Qt of the tests looks for them.
mkdir -p "$qt/translations"
cp /usr/share/qt6/translations/qtbase_de.qm "$qt/translations/"

# --- The program, with warnings as errors ---------------------------------
bau=build/windows
# A build against another Qt, or one left with another compiler, starts
# afresh: CMake keeps its first toolchain.
mingw_gewaehlt() {
    grep -qs 'set(CMAKE_CXX_COMPILER ".*mingw32' "$bau"/CMakeFiles/*/CMakeCXXCompiler.cmake
}
if [ "$(cat "$bau/qt-pfad" 2>/dev/null)" != "$qt" ] ||
    { [ -f "$bau/CMakeCache.txt" ] && ! mingw_gewaehlt; }; then
    rm -rf "$bau"
    mkdir -p "$bau"
    echo "$qt" >"$bau/qt-pfad"
fi
# The toolchain file is named here, not taken from the cached Qt: a Qt built
# elsewhere remembers a path that may be gone, and CMake then silently takes
# the host's compiler.
"$qt/bin/qt-cmake" -S . -B "$bau" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALKULON_WERROR=ON \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$quelle_projekt/cmake/mingw-w64.cmake" >/dev/null
mingw_gewaehlt ||
    { echo "Der Windows-Bau hat nicht den MinGW-Compiler gewählt" >&2; exit 1; }
cmake --build "$bau" --parallel "$jobs"

# --- The tests under Wine --------------------------------------------------
export WINEPREFIX="$quelle_projekt/$bau/wine"
export WINEDEBUG=-all
# Wine takes the console's character set and its code pages from the locale;
# without one (a server, a container) a console shows "ä" as "a".
export LC_ALL=C.UTF-8
# No Mono or Gecko: nothing here needs them, and their installers would ask.
# No menu builder: it would copy every Start-menu link and file type the
# installs make into this machine's own menus, pointing into the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Where a menu builder would write, for every Wine here: a folder of the
# build's, which must stay empty, instead of this machine's home.
heim=$quelle_projekt/$bau/heim
rm -rf "$heim"
mkdir -p "$heim/share" "$heim/config"
export XDG_DATA_HOME="$heim/share" XDG_CONFIG_HOME="$heim/config"
./scripts/wine_praefix.sh "$WINEPREFIX"
# The install checks run in a prefix of their own, fresh for each run (one
# that stopped half-way leaves its installs behind), made while the tests
# run.
installationen=$quelle_projekt/$bau/wine-installationen
rm -rf "$installationen"
./scripts/wine_praefix.sh "$installationen" &
installationen_bereit=$!
# One wineserver for the whole run: started on demand by tests that start
# side by side, a test now and then found none yet and printed nothing.
wineserver -p60
ctest --test-dir "$bau" --output-on-failure -j"$jobs"
# Laden and Speichern ran hundreds of times in the tests: Qt's file dialog
# left nothing in the registry.
if wine reg query 'HKCU\Software\QtProject' >/dev/null 2>&1; then
    echo "Qts Dateidialog hinterließ HKCU\\Software\\QtProject"
    exit 1
fi

# --- The portable folder, the zip and the installer ------------------------
version=$(sed -n 's/^project(Kalkulon VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# What Apps and the Start menu call it: "Kalkulon 2.0" for every 2.0.x.
produkt() {
    echo "Kalkulon ${1%.*}"
}
paket=$bau/paket
name=Kalkulon-$version-win64
ordner=$paket/$name
rm -rf "$paket"
mkdir -p "$ordner/platforms" "$ordner/styles" "$ordner/translations" \
    "$ordner/examples" "$ordner/lizenzen"
cp "$bau/gui/kalkulon.exe" "$bau/runner/kalkulon-lauf.exe" "$ordner/"
for dll in Qt6Core Qt6Gui Qt6Widgets; do
    cp "$qt/bin/$dll.dll" "$ordner/"
done
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    cp "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)" "$ordner/"
done
x86_64-w64-mingw32-strip "$ordner"/*.exe "$ordner"/*.dll
cp "$qt/plugins/platforms/qwindows.dll" "$ordner/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$ordner/styles/"
cp /usr/share/qt6/translations/qtbase_de.qm "$ordner/translations/"
cp packaging/windows/qt.conf "$ordner/"
cp packaging/symbole/kalkulon.ico "$ordner/"
cp examples/*.txt examples/*.aufgabe "$ordner/examples/"
quelle=$(./scripts/qt_quelle.sh)
cp "$quelle/LICENSES/LGPL-3.0-only.txt" "$quelle/LICENSES/GPL-3.0-only.txt" "$ordner/lizenzen/"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$ordner/lizenzen/MinGW-w64-Laufzeit.txt" 2>/dev/null ||
    cp /usr/share/doc/mingw-w64-common/copyright "$ordner/lizenzen/MinGW-w64-Laufzeit.txt"
# Both programs carry an icon and the version; only the window opens no
# console.
for exe in kalkulon kalkulon-lauf; do
    ressourcen=$(wrestool -l "$ordner/$exe.exe")
    case "$ressourcen" in *type=group_icon*type=version*) ;; *)
        echo "$exe.exe fehlen Symbol oder Version"; exit 1 ;;
    esac
done
# The runner's icon shows a console: Explorer tells the two apart.
[ "$(wrestool -x -t 14 "$ordner/kalkulon.exe" | md5sum)" != \
    "$(wrestool -x -t 14 "$ordner/kalkulon-lauf.exe" | md5sum)" ] ||
    { echo "Beide Programme tragen dasselbe Symbol"; exit 1; }
x86_64-w64-mingw32-objdump -p "$ordner/kalkulon.exe" | grep -q 'Subsystem.*Windows GUI'
x86_64-w64-mingw32-objdump -p "$ordner/kalkulon-lauf.exe" | grep -q 'Subsystem.*Windows CUI'
(cd "$paket" && zip -q -r -9 "$name.zip" "$name")

# The installer's files, for the uninstaller to remove exactly these and for
# both to find one still in use; folders deepest first.
liste=$paket/dateiliste.nsh
(
    cd "$ordner"
    find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|!insertmacro DATEI "&"|'
    find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|!insertmacro ORDNER "&"|'
) >"$liste"
nsis() {
    makensis -V2 -DVERSION="$version" -DNAME="$(produkt "$version")" -DORDNER="$quelle_projekt/$ordner" \
        -DDATEILISTE="$quelle_projekt/$liste" "$@"
}
# The uninstaller is written by a program of its own, run once.
nsis -DAUSGABE="$quelle_projekt/$paket/deinstallieren-schreiben.exe" packaging/windows/deinstallieren.nsi
wine "$paket/deinstallieren-schreiben.exe"
nsis -DDEINSTALLIEREN="$quelle_projekt/$paket/Deinstallieren.exe" \
    -DAUSGABE="$quelle_projekt/$paket/Kalkulon-$version-setup.exe" packaging/windows/kalkulon.nsi
rm "$paket/deinstallieren-schreiben.exe" "$paket/Deinstallieren.exe"
# The MSI: one component per file of the portable folder, named by its path,
# so that an update finds each again.
(cd "$paket" && find "$name" -type f | sort |
    wixl-heat -p "$name/" --component-group Dateien --var var.Ordner --directory-ref INSTALLDIR \
        --win64) >"$paket/dateien.wxs"
msi() {
    # wixl takes a relative folder only.
    wixl -a x64 -D Version="$1" -D Name="$(produkt "$1")" -D Ordner="$ordner" -D Win64=yes \
        -o "$2" packaging/windows/kalkulon.wxs "$paket/dateien.wxs"
    # What wixl cannot say: the upgrade row takes the same version too, and
    # the summary is German (its title "Installation Database" is the type
    # every tool looks for, in every language).
    # The folder found for an upgrade must reach the elevated part too.
    msiinfo export "$2" Upgrade | tr -d '\r' |
        awk -F '\t' 'BEGIN { OFS = "\t" } $7 == "FRUEHERE_VERSION" { $5 = 768 } { print }' \
            >"$paket/Upgrade.idt"
    msiinfo export "$2" Property | tr -d '\r' |
        awk -F '\t' 'BEGIN { OFS = "\t" } $1 == "SecureCustomProperties" {
            $2 = $2 ";INSTALLDIR;ALTER_ORDNER;NSIS_ALLE;NSIS_BENUTZER;NSIS_ALLE_ENTFERNEN;NSIS_BENUTZER_ENTFERNEN;AUFGABE_TYP" } { print }' >"$paket/Property.idt"
    # wixl writes the summary's texts in UTF-8 under its code page 1252;
    # this one is written in that code page's bytes.
    msibuild "$2" -i "$paket/Upgrade.idt" -i "$paket/Property.idt" \
        -s "$(printf '%s' "Kalkulon $1 – Installation für alle Benutzer" | iconv -t CP1252)" \
        "Kalkulon-Projekt" "x64;1031"
    rm "$paket/Upgrade.idt" "$paket/Property.idt"
}
msi "$version" "$paket/Kalkulon-$version-x64.msi"

# --- Smoke test: the portable folder alone, on Windows' own platform -------
# Started without WINEPATH, so every DLL and plugin must come from the folder.
unset WINEPATH
probe=$paket/probe
mkdir -p "$probe"
(cd "$probe" && unzip -q "../$name.zip")
lauf=$(wine "$probe/$name/kalkulon-lauf.exe" "$probe/$name/examples/beispiel.txt" | tr -d '\r')
[ "$lauf" = "12" ] || { echo "kalkulon-lauf.exe aus dem Zip gab: $lauf"; exit 1; }
# In a console (Wine makes one of a terminal) umlauts arrive as umlauts,
# whatever the console's code page.
printf '\357\273\27700 END z\303\244hlen\r\n' >"$probe/umlaut.txt"
konsole=$(script -qc "wine '$probe/$name/kalkulon-lauf.exe' --spur '$probe/umlaut.txt'" /dev/null)
case "$konsole" in *"END zählen"*) ;; *)
    echo "Umlaute in der Konsole falsch: $konsole"; exit 1 ;;
esac
# Started by a double click, with a console of its own, the runner says what
# it is and waits for a key instead of vanishing.
start=$(date +%s)
doppelklick=$( (sleep 2; printf x) |
    timeout 60 script -qc "wine '$probe/$name/kalkulon-lauf.exe'" /dev/null | tr -d '\r')
case "$doppelklick" in *"Weiter mit einer beliebigen Taste"*) ;; *)
    echo "kalkulon-lauf.exe ohne Aufruf in eigener Konsole: $doppelklick"; exit 1 ;;
esac
[ $(($(date +%s) - start)) -ge 2 ] || { echo "kalkulon-lauf.exe wartete auf keine Taste"; exit 1; }

# The window appears with its caption and its client size under Xvfb. The
# Wine server of the tests knows no display: a new one is started.
wineserver -k || true
xvfb-run -a -s "-noreset -screen 0 1024x768x24" sh -c '
    wine "$1" &
    programm=$!
    fenster=""
    for _ in $(seq 120); do
        fenster=$(xwininfo -root -tree | sed -n "s/^ *\(0x[0-9a-f]*\) \"Kalkulon 2.0\".*/\1/p" | head -n 1)
        [ -n "$fenster" ] && break
        sleep 0.5
    done
    [ -n "$fenster" ] || { echo "Das Fenster von kalkulon.exe erschien nicht"; exit 1; }
    sleep 2
    xwd -silent -id "$fenster" | xwdtopnm 2>/dev/null | pnmtopng >"$2"
    groesse=$(xwininfo -id "$fenster" | sed -n "s/^ *\(Width\|Height\): //p" | tr "\n" x)
    kill "$programm"
    wineserver -k || true
    [ "$groesse" = "718x471x" ] || { echo "Fenstergröße unter Wine: $groesse"; exit 1; }
' sh "$probe/$name/kalkulon.exe" "$paket/fenster-wine.png"
# A program file on the command line: one that loads opens no box, one that
# is missing shows the error box in front of the window.
xvfb-run -a -s "-noreset -screen 0 1024x768x24" sh -c '
    fenster() { xwininfo -root -tree | grep -c "\"Kalkulon 2.0\""; }
    beispiel=$(winepath -w "$2")
    for datei in "$beispiel" "C:\\gibt\\es\\nicht.txt"; do
        wine "$1" "$datei" &
        programm=$!
        for _ in $(seq 120); do
            [ "$(fenster)" -ge 1 ] && break
            sleep 0.5
        done
        sleep 3
        anzahl=$(fenster)
        kill "$programm"
        wineserver -k || true
        case "$datei:$anzahl" in "$beispiel:1" | C*:2) ;; *)
            printf "kalkulon.exe %s zeigte %s Fenster\n" "$datei" "$anzahl"; exit 1 ;;
        esac
    done
' sh "$probe/$name/kalkulon.exe" "$probe/$name/examples/beispiel.txt"
if [ -n "${KALKULON_FOTO_NACH_DOCS:-}" ]; then
    cp "$paket/fenster-wine.png" docs/fenster-wine.png
fi

# --- The installers and the MSI, silently in and out again ----------------
# The same version rebuilt, as after a fix, and a later version of the MSI,
# to see each replace this one.
msi "$version" "$paket/probe/Kalkulon-$version-neu-x64.msi"
msi 99.0.0 "$paket/probe/Kalkulon-99.0.0-x64.msi"
wait "$installationen_bereit"
WINEPREFIX=$installationen
./scripts/windows_installationen.sh "$paket" "$version" "$ordner" "$(produkt "$version")" "$qt"
wineserver -k || true
# No menu entry, icon or file type was made for this machine's desktop.
if [ -n "$(find "$heim" -type f)" ]; then
    echo "Wine trug Kalkulon in die Menüs des Rechners ein:"
    find "$heim" -type f
    exit 1
fi
ls -l "$paket/$name.zip" "$paket/Kalkulon-$version-setup.exe" "$paket/Kalkulon-$version-x64.msi"
