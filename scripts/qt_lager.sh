# shellcheck shell=sh
# Sourced by the Qt builds (qt_windows.sh, qt_wasm.sh): one Qt build at a
# time per kind, and a Qt that is there already is only named.
#   qt_schon_gebaut ZIEL SPERRDATEI
# waits for a build of the same kind under way elsewhere, then prints ZIEL
# and ends the script if that Qt is complete. While it waits it says once a
# minute what that build is doing: the last line of the newest log in its
# build folder, which is ZIEL's name with "-bau" before the key
# (.../windows-KEY is built in .../windows-bau-KEY).
qt_schon_gebaut() {
    exec 9>"$2"
    if ! flock -n 9; then
        qt_bau="${1%-*}-bau-${1##*-}"
        qt_beginn=$(date +%s)
        while :; do
            # shellcheck disable=SC2012
            qt_log=$(ls -t "$qt_bau"/*.log "$qt_bau"/*/*.log 2>/dev/null | head -n 1)
            qt_schritt=""
            [ -z "$qt_log" ] || qt_schritt=$(tail -n 1 "$qt_log" | cut -c 1-120)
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
