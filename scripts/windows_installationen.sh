#!/bin/sh
# The Windows installs as a school's IT runs them, under Wine, silently: the
# installer per user and for all users, the MSI with an update; each removed
# again. Checks the files, the Start-menu links and the uninstall entries, and
# that nothing but a user's own file is left. Called by scripts/windows.sh
# with the package folder, the version and the portable folder; WINEPREFIX
# is set.
set -eu
paket=$1
version=$2
ordner=$3

fehler() {
    echo "$*" >&2
    exit 1
}
# Wine's own paths for what Windows calls them.
benutzer=$(wine cmd /c echo %USERNAME% | tr -d '\r')
laufwerk=$WINEPREFIX/drive_c
menue_benutzer="$laufwerk/users/$benutzer/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
menue_alle="$laufwerk/ProgramData/Microsoft/Windows/Start Menu/Programs"
eintrag='Software\Microsoft\Windows\CurrentVersion\Uninstall'
verknuepfung="Kalkulon 2.0.lnk"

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
    strings -el "$1/$verknuepfung" | grep -Fq "$(winepath -w "$2")" ||
        fehler "Der Eintrag in $1 startet nicht im Programmordner"
}
schluessel_da() {
    wine reg query "$1" >/dev/null 2>&1
}
wert() {
    wine reg query "$1" /v "$2" | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

# As a deployment tool runs the entry's QuietUninstallString: it returns once
# everything is gone.
still_entfernen() {
    befehl=$(wert "$1" QuietUninstallString)
    [ -n "$befehl" ] || fehler "Keine QuietUninstallString in $1"
    printf '@%s\r\n' "$befehl" >"$paket/entfernen.cmd"
    wine cmd /c "$(winepath -w "$paket/entfernen.cmd")" || fehler "QuietUninstallString scheiterte"
}

# --- Per user, the default -------------------------------------------------
wine "$paket/Kalkulon-$version-setup.exe" /S || fehler "Die Installation scheiterte"
ziel=$laufwerk/users/$benutzer/AppData/Local/Programs/Kalkulon
dateien_pruefen "$ziel" Deinstallieren.exe
link_pruefen "$menue_benutzer" "$ziel"
[ "$(wert "HKCU\\$eintrag\\Kalkulon" InstallLocation)" = "$(winepath -w "$ziel")" ] ||
    fehler "Der Eintrag in HKCU nennt einen anderen Ordner"
! schluessel_da "HKLM\\$eintrag\\Kalkulon" || fehler "Die Installation je Benutzer schrieb nach HKLM"
# A program the teacher saved into the folder survives the removal.
echo "00 END" >"$ziel/eigenes.txt"
still_entfernen "HKCU\\$eintrag\\Kalkulon"
[ "$(ls -A "$ziel")" = eigenes.txt ] || fehler "Nach der Entfernung liegt in $ziel: $(ls -A "$ziel")"
[ ! -e "$menue_benutzer/$verknuepfung" ] || fehler "Der Startmenü-Eintrag blieb"
! schluessel_da "HKCU\\$eintrag\\Kalkulon" || fehler "Der Eintrag in HKCU blieb"
[ ! -e "$(winepath -u "$(wine cmd /c echo %TEMP% | tr -d '\r')")/Kalkulon-Deinstallieren.exe" ] ||
    fehler "Die Kopie des Deinstallationsprogramms blieb"
rm -r "$ziel"

# --- For all users ---------------------------------------------------------
wine "$paket/Kalkulon-$version-setup.exe" /ALLUSERS /S || fehler "Die Installation für alle scheiterte"
ziel="$laufwerk/Program Files/Kalkulon"
dateien_pruefen "$ziel" Deinstallieren.exe
link_pruefen "$menue_alle" "$ziel"
[ "$(wert "HKLM\\$eintrag\\Kalkulon" InstallLocation)" = "$(winepath -w "$ziel")" ] ||
    fehler "Der Eintrag in HKLM nennt einen anderen Ordner"
! schluessel_da "HKCU\\$eintrag\\Kalkulon" || fehler "Die Installation für alle schrieb nach HKCU"
[ ! -e "$menue_benutzer/$verknuepfung" ] || fehler "Die Installation für alle legte einen Eintrag je Benutzer an"
still_entfernen "HKLM\\$eintrag\\Kalkulon"
[ ! -e "$ziel" ] || fehler "Nach der Entfernung liegt in $ziel: $(ls -A "$ziel")"
[ ! -e "$menue_alle/$verknuepfung" ] || fehler "Der Startmenü-Eintrag für alle blieb"
! schluessel_da "HKLM\\$eintrag\\Kalkulon" || fehler "Der Eintrag in HKLM blieb"

# --- The MSI, then a later one over it ------------------------------------
produkt() {
    msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'
}
msi=$paket/Kalkulon-$version-x64.msi
spaeter=$paket/probe/Kalkulon-99.0.0-x64.msi
wine msiexec /i "$(winepath -w "$msi")" /qn || fehler "msiexec /i scheiterte"
dateien_pruefen "$ziel" ""
# Windows puts the link of a per-machine MSI into everyone's menu, Wine's
# msiexec into the user's.
if [ -f "$menue_alle/$verknuepfung" ]; then
    link_pruefen "$menue_alle" "$ziel"
else
    link_pruefen "$menue_benutzer" "$ziel"
fi
[ "$(wert "HKLM\\$eintrag\\$(produkt "$msi")" DisplayVersion)" = "$version" ] ||
    fehler "Kein Eintrag des MSI unter Apps"
wine msiexec /i "$(winepath -w "$spaeter")" /qn || fehler "msiexec /i der späteren Version scheiterte"
dateien_pruefen "$ziel" ""
! schluessel_da "HKLM\\$eintrag\\$(produkt "$msi")" || fehler "Die spätere Version ließ die frühere stehen"
[ "$(wert "HKLM\\$eintrag\\$(produkt "$spaeter")" DisplayVersion)" = 99.0.0 ] ||
    fehler "Kein Eintrag der späteren Version"
! wine msiexec /i "$(winepath -w "$msi")" /qn || fehler "Die frühere Version ersetzte die spätere"
dateien_pruefen "$ziel" ""
wine msiexec /x "$(winepath -w "$spaeter")" /qn || fehler "msiexec /x scheiterte"
[ ! -e "$ziel" ] || fehler "Nach msiexec /x liegt in $ziel: $(ls -A "$ziel")"
[ ! -e "$menue_alle/$verknuepfung" ] && [ ! -e "$menue_benutzer/$verknuepfung" ] ||
    fehler "Der Startmenü-Eintrag des MSI blieb"
! schluessel_da "HKLM\\$eintrag\\$(produkt "$spaeter")" || fehler "Der Eintrag des MSI blieb"
echo "Installationen und Entfernungen ohne Reste"
