# shellcheck shell=sh
# Sourced by pruefen.sh: one job beside the checks, in a session of its own
# (a terminal's Ctrl+C reaches the checks, not it) and so in a scheduling
# group of its own, which Linux would give an equal share whatever the
# priority inside: the group is lowered too. It ends with the script, however
# that ends: passed, failed or interrupted.
#   hintergrund BEFEHL...
hintergrund() {
    setsid sh -c 'echo 19 >/proc/self/autogroup 2>/dev/null || true; "$@"' sh "$@" &
    # A background job of a script leads no process group: setsid keeps its
    # ID, which names the new group.
    hintergrund_gruppe=$!
    trap hintergrund_beenden EXIT
    # dash runs the EXIT trap on a signal only where the signal is trapped.
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 129' HUP
}

hintergrund_beenden() {
    # "kill -TERM -- -GROUP" is an error in dash: "-s" names the signal.
    kill -s TERM -- "-$hintergrund_gruppe" 2>/dev/null || return 0
    # ninja ends its compilers when it gets TERM; a group that stays is killed.
    for _ in $(seq 50); do
        [ -n "$(lebende_prozesse 3 "$hintergrund_gruppe")" ] || return 0
        sleep 0.2
    done
    kill -s KILL -- "-$hintergrund_gruppe" 2>/dev/null || true
}

# Prints the processes, but no zombies, whose process group (FELD 3) or
# session (FELD 4) is WERT. (Not with kill -0, to which zombies still count.)
#   lebende_prozesse FELD WERT
lebende_prozesse() {
    lebende_feld=$1
    lebende_wert=$2
    for stat in /proc/[0-9]*/stat; do
        read -r zeile 2>/dev/null <"$stat" || continue
        # After the name in parentheses: state, parent, group, session.
        # shellcheck disable=SC2086
        set -- ${zeile##*) }
        [ "$lebende_feld" = 3 ] && wert=$3 || wert=$4
        [ "$wert" != "$lebende_wert" ] || [ "$1" = Z ] || basename "${stat%/stat}"
    done
}
