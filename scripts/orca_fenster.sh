#!/bin/sh
# One lesson in the window under the real screen reader, by keys only, as a
# blind pupil takes it: Orca on a private X server, D-Bus session and
# accessibility bus, speaking through speech-dispatcher into a file. Every
# moment of the table below must be spoken; the script fails on the first
# one Orca does not say and prints what it said instead.
#   scripts/orca_fenster.sh [build folder]   (default: build/paket)
set -eu

if [ "${1:-}" != "--innen" ]; then
    wurzel=$(cd "$(dirname "$0")/.." && pwd)
    bau=$(cd "${1:-$wurzel/build/paket}" && pwd)
    ordner=$(mktemp -d)
    trap 'kill "$xvfb" 2>/dev/null || true; [ -n "${KALKULON_ORCA_BEHALTEN:-}" ] || rm -rf "$ordner"; echo "$ordner"' EXIT
    trap 'exit 1' INT TERM HUP
    # The lesson's user may not enter the checkout: all it needs is copied.
    cp "$0" "$ordner/stunde.sh"
    cp "$bau/gui/kalkulon" "$wurzel/examples/summe.aufgabe" "$ordner/"
    cp "$wurzel/examples/beispiel.txt" "$ordner/programm.txt"
    # Set here: the lesson's user has no home, and its D-Bus needs one.
    export HOME="$ordner/heim" XDG_RUNTIME_DIR="$ordner/laufzeit" XDG_CONFIG_HOME="$ordner/heim/.config" \
        XDG_DATA_HOME="$ordner/heim/.local/share" XDG_CACHE_HOME="$ordner/heim/.cache"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    # Without -noreset the server starts anew whenever its last client lets
    # go, as happens while the lesson's first programs start, and a window
    # manager that connects meanwhile is refused: the window then never got
    # the focus, and Orca said nothing of it (7 of about 100 starts).
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$ordner/anzeige" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 50); do [ -s "$ordner/anzeige" ] && break; sleep 0.1; done
    DISPLAY=:$(cat "$ordner/anzeige") "$wurzel/scripts/abseits.sh" "$ordner" \
        dbus-run-session -- "$ordner/stunde.sh" --innen "$ordner"
    exit
fi

ordner=$2
mkdir -p "$ordner/sprache/modules"
gesagt="$ordner/gesagt.txt"
protokoll="$ordner/orca.log"
: >"$gesagt"
kinder=""
aufraeumen() {
    # shellcheck disable=SC2086
    kill $kinder 2>/dev/null || true
}
trap aufraeumen EXIT

# speech-dispatcher's generic module writes each utterance to a file; it
# still opens a sound output, libao's null driver.
cat >"$ordner/sprache/speechd.conf" <<EOF
AddModule "datei" "sd_generic" "datei.conf"
DefaultModule datei
DefaultLanguage "de"
AudioOutputMethod "libao"
EOF
cat >"$ordner/sprache/modules/datei.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $gesagt"
GenericDefaultCharset "utf-8"
GenericLanguage "de" "de" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "de" "MALE1" "de"
AddVoice "en" "MALE1" "en"
EOF
echo "default_driver=null" >"$HOME/.libao"

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
kinder="$kinder $!"
openbox >/dev/null 2>&1 &
kinder="$kinder $!"
speech-dispatcher -s -t 0 -C "$ordner/sprache" >"$ordner/sprache.log" 2>&1 &
kinder="$kinder $!"
orca -u "$ordner/orca" --debug-file "$protokoll" >/dev/null 2>&1 &
orca=$!
kinder="$kinder $orca"

# What reached speech-dispatcher, one utterance a line: what the pupil
# hears. Orca's own log is written late.
# speech-dispatcher speaks a message sentence by sentence; a sentence
# after the first begins with a blank.
gesprochen() {
    awk 'NR > 1 && /^ / { printf "%s", $0; next } NR > 1 { print "" } { printf "%s", $0 }
         END { if (NR) print "" }' "$gesagt"
}
# Waits until an utterance from line $2 on contains $1; one that begins
# with "=" must be the whole utterance.
warte_auf() {
    case "$1" in
    =*) muster=${1#=} ganz=-x ;;
    *) muster=$1 ganz= ;;
    esac
    for _ in $(seq "${3:-50}"); do
        # shellcheck disable=SC2086
        if gesprochen | tail -n "+$2" | grep -qF $ganz -- "$muster"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}
# Waits until Orca has worked off what it was told, as a pupil listens
# before the next key: its processor time stands still for 0.3 s. Orca
# drops a notification that comes while it is far behind (more than 50
# events waiting, as after a name typed into the file dialog).
warte_bis_orca_ruht() {
    vorher="" ruhig=0
    for _ in $(seq 100); do
        jetzt=$(awk '{ print $14 + $15 }' "/proc/$orca/stat" 2>/dev/null) || return 0
        if [ "$jetzt" = "$vorher" ]; then
            ruhig=$((ruhig + 1))
            [ "$ruhig" -ge 3 ] && return 0
        else
            ruhig=0
        fi
        vorher=$jetzt
        sleep 0.1
    done
}
warte_auf "Screen reader on" 1 600 || { echo "Orca startet nicht" >&2; exit 1; }

(cd "$ordner" && QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    exec "$ordner/kalkulon" >"$ordner/kalkulon.log" 2>&1) &
kinder="$kinder $!"
warte_auf "Laden push button" 1 600 || { echo "Orca sagt das Fenster nicht" >&2; exit 1; }

# The lesson: keys (xdotool's names) and what Orca must say after them.
# The program: 00 LDA 10, 01 ADD 11, 02 STA 12, 03 OUT 12, 04 END.
fehler=0
while IFS='|' read -r tasten erwartet; do
    [ -z "$tasten" ] && continue
    ab=$(($(gesprochen | wc -l) + 1))
    case "$tasten" in
    tippe:*) xdotool type --delay 30 "$(echo "${tasten#tippe:}" | sed "s|ORDNER|$ordner|")" ;;
    *)
        # shellcheck disable=SC2086
        xdotool key --delay 150 $tasten
        ;;
    esac
    warte_bis_orca_ruht
    [ "$erwartet" = "-" ] && continue
    if warte_auf "$erwartet" "$ab"; then
        echo "ok   $tasten: $erwartet"
    else
        echo "FEHLT nach $tasten: $erwartet; Orca sagte:"
        gesprochen | tail -n "+$ab" | sed 's/^/       /'
        kill -0 "$orca" 2>/dev/null || echo "       (Orca läuft nicht mehr)"
        fehler=1
    fi
done <<'EOF'
ctrl+o|-
tippe:ORDNER/programm.txt|-
Return|Programm geladen, 8 Zeilen.
F8|00 LDA 10. Akkumulator 5. Datenspeicher mit 3 Stellen.
F8|01 ADD 11. Akkumulator 12.
Tab Tab|01 ADD 11 selected
Tab Tab|12 selected
shift+Tab shift+Tab shift+Tab shift+Tab|-
shift+Tab shift+Tab|01 ADD 11.
Down Down|03 OUT 12.
Menu|Schritt zurück
Escape|-
F5|Haltepunkt gesetzt
F9|Angehalten vor Haltepunkt in Zeile 03
F9|12.
Return|END erreicht in Zeile 04. Akkumulator 12.
F9|Nichts ausgeführt: END ist erreicht. Für einen neuen Lauf Neu, dann Laden.
shift+F8|Zurück: 04 END.
shift+F8 shift+F8|Zurück: 02 STA 12. Nr 12: 0.
F2|Befehlszähler 2. Akkumulator 12.
ctrl+p|-
tippe:3000|-
F9 Escape|Lauf angehalten.
ctrl+e|Programmeditor
ctrl+Home Down|01 ADD 11
KP_Up|=01 ADD 11
End BackSpace|=1
tippe:1|-
Escape|-
ctrl+l|Protokoll
F8|12.
Return|03 OUT 12.
ctrl+d|Schreibtischtest an
tippe:12|-
F8|Vorhersage richtig
ctrl+d|Schreibtischtest aus
Escape|-
ctrl+t|-
tippe:ORDNER/summe.aufgabe|-
Return|Aufgabe Summe
Tab Tab Tab|1. kleine Zahlen: ✘ nicht bestanden
Down|2. negative Zahl: ✘ nicht bestanden
Escape|-
ctrl+n|Neu: Programmliste und Datenspeicher leer
EOF

exit $fehler
