#!/bin/sh
# The page under the real screen reader, as a blind pupil hears it: Debian's
# Orca on a private desktop (Xvfb, its own D-Bus session, the AT-SPI bus,
# openbox), speaking through speech-dispatcher, whose output module writes
# each utterance to a file instead of a sound card. vorlesen.test.js drives
# the page in Firefox ESR and Chromium with real keys and reads that file.
# Everything started here ends here, by its process id.
set -eu
if [ "${1:-}" != "--innen" ]; then
    hier=$(cd "$(dirname "$0")" && pwd)
    ordner=$(mktemp -d /tmp/kalkulon-vorlesen.XXXXXX)
    # The lesson runs apart from other screen readers (scripts/abseits.sh),
    # as a user that may not enter the checkout or the cache: what it reads
    # is copied. Orca's logs stay for a failed run.
    mkdir "$ordner/tests"
    cp "$hier"/*.js "$hier/vorlesen.sh" "$ordner/tests/"
    cp -r "${KALKULON_SEITE:-$hier/../../build/web}" "$ordner/web"
    cp -r "${NODE_PATH:?puppeteer-core fehlt: NODE_PATH}" "$ordner/node_modules"
    # The X server is the caller's: the lesson's user could not take over a
    # display that another user's X server left behind. -noreset: as in the
    # window's lesson, a server starting anew while the first programs come
    # and go refuses those that connect meanwhile.
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$ordner/anzeige" >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null || true' EXIT
    trap 'exit 1' INT TERM HUP
    for _ in $(seq 100); do [ -s "$ordner/anzeige" ] && break; sleep 0.2; done
    status=0
    DISPLAY=":$(cat "$ordner/anzeige")" KALKULON_SEITE="$ordner/web" NODE_PATH="$ordner/node_modules" \
        "$hier/../../scripts/abseits.sh" "$ordner" "$ordner/tests/vorlesen.sh" --innen "$ordner" ||
        status=$?
    if [ "$status" != 0 ]; then
        echo "Bildschirmleser: Orcas Protokolle in $ordner/orca.log.*" >&2
    elif [ -z "${KALKULON_VORLESEN_BEHALTEN:-}" ]; then
        rm -rf "$ordner"
    fi
    exit "$status"
fi

hier=$2/tests
ordner=$2
pids=""
aufraeumen() {
    # The AT-SPI bus launcher's own bus and registry first.
    for pid in $pids; do
        for kind in $(ps -o pid= --ppid "$pid" 2>/dev/null); do kill "$kind" 2>/dev/null || true; done
    done
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
}
trap 'exit 1' INT TERM
trap aufraeumen EXIT

# Waits up to 20 s until the command succeeds.
warten_auf() {
    i=0
    until "$@" >/dev/null 2>&1; do
        i=$((i + 1))
        if [ "$i" -gt 100 ]; then
            echo "Bildschirmleser: gibt nicht nach 20 s: $*" >&2
            return 1
        fi
        sleep 0.2
    done
}

# A private home and runtime folder: no settings of the user's Orca, no
# speech-dispatcher of the user's session.
export HOME="$ordner/heim" XDG_RUNTIME_DIR="$ordner/lauf" XDG_CONFIG_HOME="$ordner/heim/.config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Orca speaks German, as at school; the C locale may be all there is.
export LANGUAGE=de

dbus-daemon --session --nofork --print-address=3 3>"$ordner/bus" >/dev/null 2>&1 &
pids="$pids $!"
warten_auf grep -q unix "$ordner/bus"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$ordner/bus")
export DBUS_SESSION_BUS_ADDRESS

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids="$pids $!"
warten_auf dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress
openbox >/dev/null 2>&1 &
pids="$pids $!"

# Each utterance one line of gesprochen.txt.
mkdir -p "$ordner/sprache/modules"
cat >"$ordner/sprache/speechd.conf" <<EOF
AddModule "datei" "sd_generic" "datei.conf"
DefaultModule datei
LanguageDefaultModule "de" "datei"
# The module never plays its sound; without a sound server libao is the
# one audio output that starts.
AudioOutputMethod "libao"
EOF
cat >"$ordner/sprache/modules/datei.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >> $ordner/gesprochen.txt"
GenericLanguage "de" "de" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "de" "MALE1" "de"
AddVoice "en" "MALE1" "en"
EOF
: >"$ordner/gesprochen.txt"
echo "default_driver=null" >"$HOME/.libao"
speech-dispatcher -s -t 0 -C "$ordner/sprache" >/dev/null 2>&1 &
pids="$pids $!"
warten_auf test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"

# Firefox makes itself accessible with this; Chromium with its switch.
# vorlesen.test.js starts Orca once the browser stands: Orca 43 sometimes
# hangs for good when Firefox starts up beneath it.
export GNOME_ACCESSIBILITY=1 KALKULON_ORCA_LOG="$ordner/orca.log"

KALKULON_GESPROCHEN="$ordner/gesprochen.txt" node --test "$hier/vorlesen.test.js"
