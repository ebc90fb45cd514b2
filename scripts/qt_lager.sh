# shellcheck shell=sh
# Sourced by the Qt builds (qt_windows.sh, qt_wasm.sh): one Qt build at a
# time per kind, and a Qt that is there already is only named.
#   qt_schon_gebaut ZIEL SPERRDATEI
# waits for a build of the same kind under way elsewhere, then prints ZIEL
# and ends the script if that Qt is complete. While it waits it says once a
# minute what that build is doing: the last line of the newest log in its
# build folder, which is ZIEL's name with "-bau" before the key
# (.../windows-KEY is built in .../windows-bau-KEY).
#   qt_bau_melden BAUORDNER NAME
# says the same once a minute while this script builds Qt itself, so that a
# build in the foreground is never silent for its twenty minutes.
qt_bau_schritt() {
    # shellcheck disable=SC2012
    qt_log=$(ls -t "$1"/*.log "$1"/*/*.log 2>/dev/null | head -n 1)
    [ -z "$qt_log" ] || tail -n 1 "$qt_log" | cut -c 1-120
}

qt_bau_melden() {
    qt_eltern=$$
    qt_beginn=$(date +%s)
    # Neither the lock nor the caller's standard output stays open in it:
    # the lock is free and a $(...) reading the folder ends with the build.
    (while sleep "${KALKULON_QT_MELDEN_ALLE:-60}" >/dev/null 2>&1 && kill -0 "$qt_eltern" 2>/dev/null; do
        echo "Qt ($2) im Bau seit $((($(date +%s) - qt_beginn) / 60)) min:" \
            "$(qt_bau_schritt "$1")" >&2
    done) 9>&- >/dev/null &
    qt_melder=$!
    trap qt_bau_gemeldet EXIT
}

qt_bau_gemeldet() {
    kill "$qt_melder" 2>/dev/null || true
}

qt_schon_gebaut() {
    exec 9>"$2"
    if ! flock -n 9; then
        qt_bau="${1%-*}-bau-${1##*-}"
        qt_beginn=$(date +%s)
        while :; do
            qt_schritt=$(qt_bau_schritt "$qt_bau")
            echo "Warte auf Qt ($(basename "$1")), im Bau nebenan, seit" \
                "$((($(date +%s) - qt_beginn) / 60)) min: ${qt_schritt:-Quelltext wird vorbereitet}" >&2
            ! flock -w 60 9 || break
        done
    fi
    if [ -f "$1/fertig" ]; then
        echo "$1"
        exit 0
    fi
}
