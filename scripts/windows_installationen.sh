#!/bin/sh
# The Windows installs as a school's IT runs them, under Wine, silently: the
# installer per user and for all users, the MSI with a rebuilt package of the
# same version and an update; each removed again. Checks the files, the
# Start-menu links, the uninstall entries, the .aufgabe association (and
# another program's, which stays), the version resources and the MSI's
# summary as Windows reads them, that only one install of Kalkulon is ever
# there, that neither installs nor removes while Kalkulon runs, and that
# nothing but a user's own file is left. Called by scripts/windows.sh with
# the package folder, the version, the portable folder, the product name and
# the Qt for Windows; WINEPREFIX is set.
set -eu
paket=$1
version=$2
ordner=$3
name=$4
qt=$5

fehler() {
    printf '%s\n' "$*" >&2
    exit 1
}
# One Wine server for the whole run, started afresh after each kill. One
# that ends on its own, a few seconds after its last program, now and then
# met the next program starting, which then failed ("ShellExecuteEx
# failed", "File not found").
wine_frisch() {
    wineserver -k 2>/dev/null || true
    wineserver -p
}
trap 'wineserver -k 2>/dev/null || true' EXIT
wine_frisch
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
    wine_frisch
    # shellcheck disable=SC2016
    gestartet=$(xvfb-run -a -s "-noreset -screen 0 1024x768x24" sh -c '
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
    wine_frisch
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

# As a deployment tool runs the entry $1's QuietUninstallString: it returns
# once everything is gone, with the uninstaller's exit status, which must be
# $2; the uninstaller's log (given before _?=, as an admin would) is kept in
# $protokoll.
still_entfernen() {
    befehl=$(wert "$1" QuietUninstallString)
    [ -n "$befehl" ] || fehler "Keine QuietUninstallString in $1"
    rm -f "$protokoll"
    printf '@%s\r\n' "$befehl" | sed "s| _?=| /LOG=$(winepath -w "$protokoll" | sed 's/\\/\\\\/g') _?=|" \
        >"$paket/entfernen.cmd"
    status=0
    wine cmd /c "$(winepath -w "$paket/entfernen.cmd")" || status=$?
    [ "$status" = "$2" ] || fehler "QuietUninstallString gab $status statt $2"
    [ ! -e "$(winepath -u "$(wine cmd /c echo %TEMP% | tr -d '\r')")/Kalkulon-Deinstallieren.exe" ] ||
        fehler "Die Kopie des Deinstallationsprogramms blieb"
}

# Kalkulon running from the program folder $1, as on a teacher's PC:
# kalkulon-lauf.exe waiting for a value of INM, or the window (on Qt's
# offscreen platform). Returns once Windows holds the program and its Qt.
eingabe=$paket/probe/eingabe
printf '00 INM 10\r\n01 END\r\n' >"$paket/probe/warten.txt"
haelt() {
    for prozess in /proc/[0-9]*; do
        grep -Fqs "$1" "$prozess/maps" && echo "${prozess#/proc/}"
    done
}
laeuft() {
    case "$2" in
        kalkulon-lauf.exe)
            rm -f "$eingabe"
            mkfifo "$eingabe"
            wine "$1/$2" "$(winepath -w "$paket/probe/warten.txt")" <"$eingabe" >/dev/null 2>&1 &
            exec 9>"$eingabe" ;;
        kalkulon.exe)
            WINEQT_QPA_PLATFORM=offscreen WINEQT_QPA_PLATFORM_PLUGIN_PATH="Z:$qt/plugins/platforms" \
                WINEQT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/dejavu wine "$1/$2" >/dev/null 2>&1 & ;;
    esac
    for _ in $(seq 240); do
        [ -z "$(haelt "$1/Qt6Core.dll")" ] || [ -z "$(haelt "$1/$2")" ] || return 0
        sleep 0.25
    done
    fehler "$2 lief nicht an"
}
server_haelt() {
    for server in $(pgrep -x wineserver); do
        for offen in /proc/"$server"/fd/*; do
            case "$(readlink "$offen" 2>/dev/null)" in "$1"*) return 0 ;; esac
        done
    done
    return 1
}
# Ends it again (the runner by the end of its input), and waits until Wine's
# server has let go of the files too.
beenden() {
    exec 9>&-
    for prozess in $(haelt "$1/$2"); do
        kill "$prozess"
    done
    for _ in $(seq 240); do
        if [ -z "$(haelt "$1/")" ] && ! server_haelt "$1/"; then
            return 0
        fi
        sleep 0.25
    done
    fehler "$2 endete nicht"
}
# Each file of folder $1 with its last change (not the time NSIS gives it).
stand() {
    (cd "$1" && find . -type f -exec stat -c '%Z %n' {} + | sort -k 2)
}
# While $2 runs from folder $1 with its entry $3 (a key), the installer
# with $4 and the removal refuse, say why, and change nothing.
laeuft_pruefen() {
    laeuft "$1" "$2"
    stand "$1" >"$paket/vorher.txt"
    installieren 5 /S ${4:+"$4"}
    protokoll_nennt "Kalkulon läuft noch: $(winepath -w "$1")\\$2 ist in Gebrauch. Installiert wurde nichts."
    still_entfernen "$3" 5
    protokoll_nennt "Kalkulon läuft noch: $(winepath -w "$1")\\$2 ist in Gebrauch. Entfernt wurde nichts."
    stand "$1" | diff -u "$paket/vorher.txt" - || fehler "Während $2 lief, änderte sich $1"
    schluessel_da "$3" || fehler "Während $2 lief, verschwand der Eintrag $3"
    beenden "$1" "$2"
}

# With its pages, the installer over a running Kalkulon in folder $1 asks
# to close it: "Abbrechen" ends with 5 and nothing installed, "Wiederholen"
# once Kalkulon is closed installs; the uninstaller asks the same. Driven by
# keys on an X server of its own, which Wine's server must know.
fenster() {
    xdotool search --onlyvisible --name "$titel" 2>/dev/null | sort
}
# Waits for a window beside those in $1, and names it.
neues_fenster() {
    for _ in $(seq 240); do
        neu=$(fenster | grep -vxF -e "$1" -e "" | head -n 1)
        if [ -n "$neu" ]; then
            echo "$neu"
            return 0
        fi
        sleep 0.25
    done
    fehler "$titel: kein Fenster mehr"
}
taste() {
    xdotool windowfocus --sync "$1" key "$2"
}
# The program after $1 (the title of its windows) with its pages, up to its
# question: Return on the first page. The question's window is in $frage.
bis_zur_frage() {
    titel=$1
    shift
    rm -f "$protokoll"
    "$@" &
    seiten=$!
    seite=$(neues_fenster "")
    taste "$seite" Return
    frage=$(neues_fenster "$seite")
}
# Once Kalkulon in folder $1 is closed, "Wiederholen" goes on; the log says
# how it ended, which must be $2.
wiederholen() {
    beenden "$1" kalkulon-lauf.exe
    taste "$frage" Return
    for _ in $(seq 240); do
        [ ! -s "$protokoll" ] || break
        sleep 0.25
    done
    protokoll_nennt "$2"
    kill "$seiten" 2>/dev/null || true
}
dialog_pruefen() {
    wine_frisch
    rm -f "$paket/probe/anzeige"
    # Each xdotool search connects and leaves; without -noreset the server
    # starts anew whenever no client is left, under a program connecting.
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 3>"$paket/probe/anzeige" 2>/dev/null &
    anzeige=$!
    for _ in $(seq 100); do
        [ ! -s "$paket/probe/anzeige" ] || break
        sleep 0.1
    done
    DISPLAY=":$(cat "$paket/probe/anzeige")"
    export DISPLAY
    laeuft "$1" kalkulon-lauf.exe
    stand "$1" >"$paket/vorher.txt"
    bis_zur_frage "^Installation von $name" wine "$setup" "/LOG=$(winepath -w "$protokoll")"
    taste "$frage" Escape
    # The refusal, in a box of its own.
    taste "$(neues_fenster "$seite
$frage")" Return
    status=0
    wait "$seiten" || status=$?
    [ "$status" = 5 ] || fehler "Abbrechen bei laufendem Kalkulon gab $status statt 5"
    protokoll_nennt "Installiert wurde nichts."
    stand "$1" | diff -u "$paket/vorher.txt" - || fehler "Nach Abbrechen änderte sich $1"
    bis_zur_frage "^Installation von $name" wine "$setup" "/LOG=$(winepath -w "$protokoll")"
    wiederholen "$1" "$name $version installiert in $(winepath -w "$1")."
    # The uninstaller, from a copy that works on the folder itself.
    laeuft "$1" kalkulon-lauf.exe
    cp "$1/Deinstallieren.exe" "$paket/probe/Deinstallieren.exe"
    bis_zur_frage "^Deinstallation von $name" wine "$paket/probe/Deinstallieren.exe" \
        "/LOG=$(winepath -w "$protokoll")" "_?=$(winepath -w "$1")"
    [ -f "$1/kalkulon.exe" ] || fehler "Das Deinstallationsprogramm entfernte vor seiner Frage"
    wiederholen "$1" "$name entfernt aus $(winepath -w "$1")."
    [ ! -e "$1/kalkulon.exe" ] || fehler "Wiederholen entfernte Kalkulon nicht"
    wine_frisch
    kill "$anzeige"
    unset DISPLAY
}

# --- The version resources, as Windows reads them --------------------------
x86_64-w64-mingw32-gcc -municode -O1 -o "$paket/probe/version_lesen.exe" \
    packaging/windows/version_lesen.c -lversion
# FILE|file version|ProductName|ProductVersion|FileVersion|FileDescription|
# Company|InternalName|OriginalFilename: each file names itself, and the
# two installer files say which they are.
versionen_pruefen() {
    for datei in "$@"; do
        zeile=$(wine "$paket/probe/version_lesen.exe" "$(winepath -w "$datei")" | tr -d '\r')
        printf '%s\n' "$zeile"
        datei_name=$(basename "$datei")
        case "$datei_name" in
            Deinstallieren.exe) beschreibung="$name – Deinstallation" ;;
            *-setup.exe) beschreibung="$name – Installation" ;;
            *) beschreibung="$name *" ;;
        esac
        muster="$version.0|$name|$version|$version|$beschreibung|Kalkulon-Projekt|${datei_name%.exe}|$datei_name"
        # shellcheck disable=SC2254
        case "${zeile#*|}" in
            $muster) ;;
            *) fehler "Die Version von $datei ist falsch: $zeile" ;;
        esac
    done
}
versionen_pruefen "$ordner/kalkulon.exe" "$ordner/kalkulon-lauf.exe" "$setup"

# --- The MSI's summary, as Windows Installer reads it -----------------------
# Explorer's details and inventory tools decode it by its code page.
x86_64-w64-mingw32-gcc -municode -O1 -o "$paket/probe/zusammenfassung_lesen.exe" \
    packaging/windows/zusammenfassung_lesen.c -lmsi
zusammenfassung=$(wine "$paket/probe/zusammenfassung_lesen.exe" \
    "$(winepath -w "$paket/Kalkulon-$version-x64.msi")" | tr -d '\r' | grep '^[1-7]|')
printf '%s\n' "$zusammenfassung"
[ "$zusammenfassung" = "1|1252
2|Installation Database
3|Kalkulon $version – Installation für alle Benutzer
4|Kalkulon-Projekt
5|Installation, Kalkulon, Unterricht
6|Simulator einer Akkumulatormaschine zum Lernen im Unterricht
7|x64;1031" ] || fehler "Die Zusammenfassung des MSI liest Windows anders"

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
protokoll_nennt "der wartet, bis alles entfernt ist: $(wert "HKCU\\$eintrag\\Kalkulon" QuietUninstallString))"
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
# A folder that cannot be made (there is no drive Q:): refused, nothing
# installed elsewhere instead.
stand "$ziel" >"$paket/vorher.txt"
installieren 6 /S '/D=Q:\Kalkulon'
protokoll_nennt 'Der Ordner Q:\Kalkulon lässt sich nicht anlegen'
stand "$ziel" | diff -u "$paket/vorher.txt" - || fehler "/D=Q:\\Kalkulon installierte in $ziel"
laeuft_pruefen "$ziel" kalkulon-lauf.exe "HKCU\\$eintrag\\Kalkulon"
dialog_pruefen "$ziel"
installieren 0 /S
# A program the teacher saved into the folder survives the removal, and so
# does the .aufgabe of a program that took it since.
echo "00 END" >"$ziel/eigenes.txt"
wine reg add 'HKCU\Software\Classes\.aufgabe' /ve /d Editor.Aufgabe /f >/dev/null
still_entfernen "HKCU\\$eintrag\\Kalkulon" 0
protokoll_nennt "$name entfernt aus $(winepath -w "$ziel")."
[ "$(ls -A "$ziel")" = eigenes.txt ] || fehler "Nach der Entfernung liegt in $ziel: $(ls -A "$ziel")"
[ ! -e "$menue_benutzer/$verknuepfung" ] || fehler "Der Startmenü-Eintrag blieb"
! schluessel_da "HKCU\\$eintrag\\Kalkulon" || fehler "Der Eintrag in HKCU blieb"
[ "$(standardwert 'HKCU\Software\Classes\.aufgabe')" = Editor.Aufgabe ] ||
    fehler "Die Entfernung nahm einem anderen Programm .aufgabe"
wine reg delete 'HKCU\Software\Classes\.aufgabe' /f >/dev/null
nicht_verknuepft HKCU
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
laeuft_pruefen "$ziel" kalkulon.exe "HKLM\\$eintrag\\Kalkulon" /ALLUSERS
# The MSI beside it: refused, nothing changed.
msiexec 1603 /i "$(winepath -w "$msi")"
protokoll_nennt "NSIS_ALLE = $(winepath -w "$ziel")"
# The command for the removal was found for the message too; Wine's log
# breaks the value off after the program's name.
befehl=$(wert "HKLM\\$eintrag\\Kalkulon" QuietUninstallString)
protokoll_nennt "NSIS_ALLE_ENTFERNEN = ${befehl%%.exe*}.exe"
[ "$(eintraege)" = 1 ] || fehler "Nach dem abgelehnten MSI gibt es $(eintraege) Einträge"
dateien_pruefen "$ziel" Deinstallieren.exe
still_entfernen "HKLM\\$eintrag\\Kalkulon" 0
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
[ "$(wert "$produkt" Comments)" = "Simulator einer Akkumulatormaschine für den Unterricht" ] ||
    fehler "Das MSI beschreibt sich unter Apps als $(wert "$produkt" Comments)"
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
# Another program takes .aufgabe after the MSI: removing the MSI leaves it.
verknuepfung="$name.lnk"
msiexec 0 /i "$(winepath -w "$msi")"
wine reg add 'HKLM\Software\Classes\.aufgabe' /ve /d Editor.Aufgabe /f >/dev/null
msiexec 0 /x "$(winepath -w "$msi")"
[ "$(standardwert 'HKLM\Software\Classes\.aufgabe')" = Editor.Aufgabe ] ||
    fehler "msiexec /x nahm einem anderen Programm .aufgabe"
! schluessel_da 'HKLM\Software\Classes\Kalkulon.Aufgabe' || fehler "Kalkulon.Aufgabe blieb nach msiexec /x"
[ ! -e "$laufwerk/Program Files/Kalkulon" ] || fehler "Nach msiexec /x blieb Program Files/Kalkulon"
! link_da || fehler "Der Startmenü-Eintrag des MSI blieb"
wine reg delete 'HKLM\Software\Classes\.aufgabe' /f >/dev/null
echo "Installationen und Entfernungen ohne Reste"
