#!/bin/sh
# The Windows installs as a school's IT runs them, under Wine, silently: the
# installer per user and for all users, the MSI with a rebuilt package of the
# same version and an update; each removed again. Checks the files, the
# Start-menu links, the uninstall entries, the .aufgabe association, the
# version resources, that only one install of Kalkulon is ever there, and
# that nothing but a user's own file is left. Called by scripts/windows.sh
# with the package folder, the version, the portable folder and the product
# name; WINEPREFIX is set.
set -eu
paket=$1
version=$2
ordner=$3
name=$4

fehler() {
    printf '%s\n' "$*" >&2
    exit 1
}
# Wine's own paths for what Windows calls them.
benutzer=$(wine cmd /c echo %USERNAME% | tr -d '\r')
laufwerk=$WINEPREFIX/drive_c
menue_benutzer="$laufwerk/users/$benutzer/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
menue_alle="$laufwerk/ProgramData/Microsoft/Windows/Start Menu/Programs"
eintrag='Software\Microsoft\Windows\CurrentVersion\Uninstall'
verknuepfung="$name.lnk"
setup=$paket/Kalkulon-$version-setup.exe
protokoll=$paket/probe/protokoll.txt

# Exactly the portable folder's files, with $2 besides.
dateien_pruefen() {
    (cd "$ordner" && { find . -type f; [ -z "$2" ] || echo "./$2"; } | sort) >"$paket/soll.txt"
    (cd "$1" && find . -type f | sort) >"$paket/ist.txt"
    diff -u "$paket/soll.txt" "$paket/ist.txt" || fehler "Installiert in $1 ist anderes"
    lauf=$(wine "$1/kalkulon-lauf.exe" "$1/examples/beispiel.txt" | tr -d '\r')
    [ "$lauf" = 12 ] || fehler "kalkulon-lauf.exe in $1 gab: $lauf"
}
# The link starts kalkulon.exe in the program folder $2, where Kalkulon turns
# to the user's documents.
link_pruefen() {
    [ -f "$1/$verknuepfung" ] || fehler "Kein Startmenü-Eintrag in $1"
    grep -aq 'kalkulon\.exe' "$1/$verknuepfung" || fehler "Der Eintrag in $1 zeigt nicht auf kalkulon.exe"
    # As the link holds it, in UTF-16, umlauts too.
    ordner_utf16=$(printf '%s' "$(winepath -w "$2")" | iconv -t UTF-16LE | od -An -tx1 | tr -d ' \n')
    case "$(od -An -tx1 "$1/$verknuepfung" | tr -d ' \n')" in *"$ordner_utf16"*) ;; *)
        fehler "Der Eintrag in $1 startet nicht im Programmordner" ;;
    esac
}
schluessel_da() {
    wine reg query "$1" >/dev/null 2>&1
}
# reg writes into a pipe in the console's OEM code page.
wert() {
    wine reg query "$1" /v "$2" 2>/dev/null | iconv -f CP850 -t UTF-8 | tr -d '\r' |
        sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
standardwert() {
    wine reg query "$1" /ve 2>/dev/null | iconv -f CP850 -t UTF-8 | tr -d '\r' |
        sed -n 's/^ *([^)]*) *REG_[A-Z_]* *//p'
}
# The uninstall entries that name Kalkulon, whichever installed them.
eintraege() {
    wine reg query "HKLM\\$eintrag" /s 2>/dev/null | tr -d '\r' | grep -c 'DisplayName.*Kalkulon' || true
}
# A double click on NAME.aufgabe starts the program folder $2's kalkulon.exe,
# registered in $1 (HKCU or HKLM).
verknuepft() {
    [ "$(standardwert "$1\\Software\\Classes\\.aufgabe")" = Kalkulon.Aufgabe ] ||
        fehler ".aufgabe ist in $1 nicht mit Kalkulon verknüpft"
    [ "$(standardwert "$1\\Software\\Classes\\Kalkulon.Aufgabe\\shell\\open\\command")" = \
        "\"$(winepath -w "$2")\\kalkulon.exe\" \"%1\"" ] ||
        fehler "Der Doppelklick auf .aufgabe startet in $1 nicht $2/kalkulon.exe"
}
nicht_verknuepft() {
    if schluessel_da "$1\\Software\\Classes\\.aufgabe" || schluessel_da "$1\\Software\\Classes\\Kalkulon.Aufgabe"; then
        fehler "Die Verknüpfung von .aufgabe blieb in $1"
    fi
}
# A double click on an exercise (Explorer's ShellExecute, here Wine's start)
# starts the program folder $1's kalkulon.exe with it. Wine's shell needs a
# display, and a Wine server that knows it; the program is found by its
# command line and ended.
doppelklick_pruefen() {
    aufgabe=$(winepath -w "$PWD/examples/countdown.aufgabe")
    wineserver -k || true
    # shellcheck disable=SC2016
    gestartet=$(xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
        wine start "$1"
        for _ in $(seq 60); do
            for prozess in /proc/[0-9]*; do
                zeile=$(tr "\0" " " <"$prozess/cmdline" 2>/dev/null) || continue
                case "$zeile" in *"kalkulon.exe $1"*)
                    printf "%s\n" "$zeile"
                    kill "${prozess#/proc/}"
                    exit 0 ;;
                esac
            done
            sleep 0.5
        done' sh "$aufgabe")
    wineserver -k || true
    case "$gestartet" in "$(winepath -w "$1")\kalkulon.exe $aufgabe"*) ;; *)
        fehler "Der Doppelklick auf eine Aufgabe startete: ${gestartet:-nichts}" ;;
    esac
}
# The installer with the arguments after $1, which is the exit status it
# must give; its log is kept in $protokoll.
installieren() {
    soll=$1
    shift
    rm -f "$protokoll"
    status=0
    wine "$setup" "/LOG=$(winepath -w "$protokoll")" "$@" || status=$?
    [ "$status" = "$soll" ] || fehler "Kalkulon-$version-setup.exe $* gab $status statt $soll"
}
# msiexec, silent, with a log; $1 is the exit status it must give (Wine
# hands its low byte on: 67 for 1603).
msiexec() {
    soll=$1
    shift
    rm -f "$protokoll"
    status=0
    wine msiexec /qn /l*v "$(winepath -w "$protokoll")" "$@" || status=$?
    [ "$status" = "$((soll % 256))" ] || fehler "msiexec $* gab $status statt $soll"
}
# The log, whatever its encoding, contains $1. Wine's msiexec notes there
# why it stopped only by the properties it found, where Windows writes the
# launch condition's text.
protokoll_nennt() {
    if [ "$(head -c 2 "$protokoll" | od -An -tx1 | tr -d ' \n')" = fffe ]; then
        iconv -f UTF-16 -t UTF-8 "$protokoll"
    else
        cat "$protokoll"
    fi | tr -d '\r' |
        grep -Fq "$1" || fehler "Das Protokoll nennt nicht '$1': $(head -c 2000 "$protokoll")"
}

# As a deployment tool runs the entry's QuietUninstallString: it returns once
# everything is gone.
still_entfernen() {
    befehl=$(wert "$1" QuietUninstallString)
    [ -n "$befehl" ] || fehler "Keine QuietUninstallString in $1"
    printf '@%s\r\n' "$befehl" >"$paket/entfernen.cmd"
    wine cmd /c "$(winepath -w "$paket/entfernen.cmd")" || fehler "QuietUninstallString scheiterte"
}

# --- The version resources, as Windows reads them --------------------------
x86_64-w64-mingw32-gcc -municode -O1 -o "$paket/probe/version_lesen.exe" \
    packaging/windows/version_lesen.c -lversion
# FILE|file version|ProductName|ProductVersion|FileVersion|FileDescription|Company
versionen_pruefen() {
    for datei in "$@"; do
        zeile=$(wine "$paket/probe/version_lesen.exe" "$(winepath -w "$datei")" | tr -d '\r')
        printf '%s\n' "$zeile"
        case "${zeile#*|}" in
            "$version.0|$name|$version|$version|"?*"|Kalkulon-Projekt") ;;
            *) fehler "Die Version von $datei ist falsch: $zeile" ;;
        esac
    done
}
versionen_pruefen "$ordner/kalkulon.exe" "$ordner/kalkulon-lauf.exe" "$setup"

# --- Per user, the default -------------------------------------------------
installieren 0 /S
protokoll_nennt "$name $version installiert in"
ziel=$laufwerk/users/$benutzer/AppData/Local/Programs/Kalkulon
dateien_pruefen "$ziel" Deinstallieren.exe
versionen_pruefen "$ziel/Deinstallieren.exe"
link_pruefen "$menue_benutzer" "$ziel"
[ "$(wert "HKCU\\$eintrag\\Kalkulon" InstallLocation)" = "$(winepath -w "$ziel")" ] ||
    fehler "Der Eintrag in HKCU nennt einen anderen Ordner"
[ "$(($(wert "HKCU\\$eintrag\\Kalkulon" EstimatedSize)))" -gt 10000 ] ||
    fehler "Der Eintrag in HKCU nennt keine Größe"
! schluessel_da "HKLM\\$eintrag\\Kalkulon" || fehler "Die Installation je Benutzer schrieb nach HKLM"
verknuepft HKCU "$ziel"
nicht_verknuepft HKLM
# For all users beside it: refused, nothing changed.
installieren 3 /ALLUSERS /S
protokoll_nennt "für diesen Benutzer installiert, in $(winepath -w "$ziel")"
! schluessel_da "HKLM\\$eintrag\\Kalkulon" || fehler "Die Installation für alle lief trotzdem"
# A later version there (its entry says so): no downgrade without /DOWNGRADE.
wine reg add "HKCU\\$eintrag\\Kalkulon" /v DisplayVersion /d 99.0.0 /f >/dev/null
installieren 4 /S
protokoll_nennt "Kalkulon 99.0.0 ist schon installiert"
[ "$(wert "HKCU\\$eintrag\\Kalkulon" DisplayVersion)" = 99.0.0 ] || fehler "Die ältere Version installierte sich"
installieren 0 /S /DOWNGRADE
[ "$(wert "HKCU\\$eintrag\\Kalkulon" DisplayVersion)" = "$version" ] ||
    fehler "/DOWNGRADE installierte nicht"
dateien_pruefen "$ziel" Deinstallieren.exe
# A program the teacher saved into the folder survives the removal.
echo "00 END" >"$ziel/eigenes.txt"
still_entfernen "HKCU\\$eintrag\\Kalkulon"
[ "$(ls -A "$ziel")" = eigenes.txt ] || fehler "Nach der Entfernung liegt in $ziel: $(ls -A "$ziel")"
[ ! -e "$menue_benutzer/$verknuepfung" ] || fehler "Der Startmenü-Eintrag blieb"
! schluessel_da "HKCU\\$eintrag\\Kalkulon" || fehler "Der Eintrag in HKCU blieb"
nicht_verknuepft HKCU
[ ! -e "$(winepath -u "$(wine cmd /c echo %TEMP% | tr -d '\r')")/Kalkulon-Deinstallieren.exe" ] ||
    fehler "Die Kopie des Deinstallationsprogramms blieb"
rm -r "$ziel"

# --- For all users ---------------------------------------------------------
msi=$paket/Kalkulon-$version-x64.msi
installieren 0 /ALLUSERS /S
ziel="$laufwerk/Program Files/Kalkulon"
dateien_pruefen "$ziel" Deinstallieren.exe
link_pruefen "$menue_alle" "$ziel"
[ "$(wert "HKLM\\$eintrag\\Kalkulon" InstallLocation)" = "$(winepath -w "$ziel")" ] ||
    fehler "Der Eintrag in HKLM nennt einen anderen Ordner"
! schluessel_da "HKCU\\$eintrag\\Kalkulon" || fehler "Die Installation für alle schrieb nach HKCU"
[ ! -e "$menue_benutzer/$verknuepfung" ] || fehler "Die Installation für alle legte einen Eintrag je Benutzer an"
verknuepft HKLM "$ziel"
nicht_verknuepft HKCU
doppelklick_pruefen "$ziel"
# The MSI beside it: refused, nothing changed.
msiexec 1603 /i "$(winepath -w "$msi")"
protokoll_nennt "NSIS_ALLE = $(winepath -w "$ziel")"
[ "$(eintraege)" = 1 ] || fehler "Nach dem abgelehnten MSI gibt es $(eintraege) Einträge"
dateien_pruefen "$ziel" Deinstallieren.exe
still_entfernen "HKLM\\$eintrag\\Kalkulon"
[ ! -e "$ziel" ] || fehler "Nach der Entfernung liegt in $ziel: $(ls -A "$ziel")"
[ ! -e "$menue_alle/$verknuepfung" ] || fehler "Der Startmenü-Eintrag für alle blieb"
! schluessel_da "HKLM\\$eintrag\\Kalkulon" || fehler "Der Eintrag in HKLM blieb"
nicht_verknuepft HKLM

# --- The MSI into a folder of the school's, rebuilt, then a later one -----
produktcode() {
    msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'
}
# The Start-menu link of an MSI: Windows puts it into everyone's menu, Wine's
# msiexec into the user's.
msi_link() {
    if [ -f "$menue_alle/$verknuepfung" ]; then
        link_pruefen "$menue_alle" "$1"
    else
        link_pruefen "$menue_benutzer" "$1"
    fi
}
link_da() {
    [ -e "$menue_alle/$verknuepfung" ] || [ -e "$menue_benutzer/$verknuepfung" ]
}
neu=$paket/probe/Kalkulon-$version-neu-x64.msi
spaeter=$paket/probe/Kalkulon-99.0.0-x64.msi
[ "$(produktcode "$msi")" != "$(produktcode "$neu")" ] || fehler "Der Neubau hat denselben Produktcode"
msiinfo suminfo "$msi" | grep -q '^Template: x64;1031$' || fehler "Das MSI nennt nicht Deutsch: $(msiinfo suminfo "$msi")"
schule='C:\Schule Ä\Kalkulon 2'
ziel=$(winepath -u "$schule")
msiexec 0 /i "$(winepath -w "$msi")" "INSTALLDIR=$schule"
dateien_pruefen "$ziel" ""
msi_link "$ziel"
[ ! -e "$laufwerk/Program Files/Kalkulon" ] || fehler "Das MSI schrieb nach Program Files"
produkt=HKLM\\$eintrag\\$(produktcode "$msi")
[ "$(wert "$produkt" DisplayVersion)" = "$version" ] || fehler "Kein Eintrag des MSI unter Apps"
[ "$(wert "$produkt" DisplayName)" = "$name" ] || fehler "Das MSI heißt unter Apps $(wert "$produkt" DisplayName)"
[ "$(wert "$produkt" Publisher)" = Kalkulon-Projekt ] || fehler "Das MSI nennt keinen Herausgeber"
[ "$(wert "$produkt" InstallLocation)" = "$schule\\" ] ||
    fehler "Der Eintrag des MSI nennt den Ordner $(wert "$produkt" InstallLocation)"
verknuepft HKLM "$ziel"
# The installer beside it, for all users or for this user: refused.
installieren 3 /ALLUSERS /S
protokoll_nennt "Kalkulon ist schon als MSI-Paket installiert (Produktcode $(produktcode "$msi"))"
installieren 3 /S
[ "$(eintraege)" = 1 ] || fehler "Neben dem MSI gibt es $(eintraege) Einträge"
! schluessel_da "HKCU\\$eintrag\\Kalkulon" || fehler "Das Installationsprogramm lief neben dem MSI"
dateien_pruefen "$ziel" ""
# The same version rebuilt replaces the first, in the school's folder,
# keeping a teacher's file.
echo "00 END" >"$ziel/eigenes.txt"
msiexec 0 /i "$(winepath -w "$neu")"
dateien_pruefen "$ziel" eigenes.txt
[ "$(eintraege)" = 1 ] || fehler "Nach dem Neubau gibt es $(eintraege) Einträge"
[ "$(wert "HKLM\\$eintrag\\$(produktcode "$neu")" DisplayVersion)" = "$version" ] ||
    fehler "Kein Eintrag des Neubaus"
# A later version, too; the link now bears its name.
msiexec 0 /i "$(winepath -w "$spaeter")"
dateien_pruefen "$ziel" eigenes.txt
[ "$(eintraege)" = 1 ] || fehler "Nach der späteren Version gibt es $(eintraege) Einträge"
[ "$(wert "HKLM\\$eintrag\\$(produktcode "$spaeter")" DisplayVersion)" = 99.0.0 ] ||
    fehler "Kein Eintrag der späteren Version"
! link_da || fehler "Der Startmenü-Eintrag der früheren Version blieb"
verknuepfung="Kalkulon 99.0.lnk"
msi_link "$ziel"
msiexec 1603 /i "$(winepath -w "$msi")"
protokoll_nennt "SPAETERE_VERSION = $(produktcode "$spaeter")"
dateien_pruefen "$ziel" eigenes.txt
msiexec 0 /x "$(winepath -w "$spaeter")"
[ "$(ls -A "$ziel")" = eigenes.txt ] || fehler "Nach msiexec /x liegt in $ziel: $(ls -A "$ziel")"
! link_da || fehler "Der Startmenü-Eintrag des MSI blieb"
[ "$(eintraege)" = 0 ] || fehler "Nach msiexec /x gibt es $(eintraege) Einträge"
! schluessel_da "HKLM\\Software\\Kalkulon" || fehler "HKLM\\Software\\Kalkulon blieb"
nicht_verknuepft HKLM
rm -r "$(dirname "$ziel")"
echo "Installationen und Entfernungen ohne Reste"
