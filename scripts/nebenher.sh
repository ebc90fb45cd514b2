# shellcheck shell=sh
# Sourced by scripts whose steps mostly wait (fuzzers with a fixed time,
# browsers): the steps run side by side, each with its output in a log of
# its own, shown once all have ended. Set nebenher_ordner to a folder first.
#   nebenher NAME COMMAND...    starts COMMAND in the background
#   nebenher_abwarten ZEILEN NAME...
#                               waits for all, naming once a minute those
#                               still running; shows the last ZEILEN lines of
#                               each log (0: all), the whole log of a step
#                               that failed; fails if one did
nebenher() {
    name=$1
    shift
    (
        status=0
        "$@" >"$nebenher_ordner/$name.log" 2>&1 || status=$?
        echo "$status" >"$nebenher_ordner/$name.status"
    ) &
}

nebenher_abwarten() {
    zeilen=$1
    shift
    nebenher_beginn=$(date +%s)
    nebenher_melden=$((nebenher_beginn + 60))
    while :; do
        offen=""
        for name in "$@"; do
            [ -f "$nebenher_ordner/$name.status" ] || offen="$offen $name"
        done
        [ -n "$offen" ] || break
        if [ "$(date +%s)" -ge "$nebenher_melden" ]; then
            echo "Läuft noch seit $((($(date +%s) - nebenher_beginn) / 60)) min:$offen"
            nebenher_melden=$((nebenher_melden + 60))
        fi
        sleep 1
    done
    wait
    gescheitert=0
    for name in "$@"; do
        echo "== $name"
        if [ "$(cat "$nebenher_ordner/$name.status")" -ne 0 ]; then
            cat "$nebenher_ordner/$name.log"
            echo "$name ist gescheitert" >&2
            gescheitert=1
        elif [ "$zeilen" -eq 0 ]; then
            cat "$nebenher_ordner/$name.log"
        else
            tail -n "$zeilen" "$nebenher_ordner/$name.log"
        fi
    done
    return "$gescheitert"
}
