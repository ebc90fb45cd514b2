#!/bin/sh
# Runs a screen reader lesson apart from every other screen reader: an Orca
# refuses to start beside another of its user that it can see, and
# "orca --replace" would end that one midway.
#   scripts/abseits.sh ORDNER BEFEHL...
# ORDNER is the lesson's folder: it is handed to the lesson's user and must
# hold everything BEFEHL reads, since that user may not enter the checkout
# (root's home is mode 0700). Every process of the lesson ends with it.
#
# Run by root, the lesson runs as "nobody" in a process namespace of its
# own: its Orca sees no other, no root Orca sees it, and the namespace's
# first process takes every other with it. Run by another user, a user
# namespace with a process namespace hides it from the user's own Orca.
# Where no namespace is allowed (a plain chroot), the lesson runs in a
# session of its own once no other Orca of its user is left, one such lesson
# at a time; the session's processes are ended afterwards.
# KALKULON_ABSEITS_KENNUNG names another user ID for root's lessons (a test
# takes one that no process has).
set -eu
ordner=$1
shift
benutzer=$(id -u)
if [ "$benutzer" = 0 ]; then
    benutzer=${KALKULON_ABSEITS_KENNUNG:-$(id -u nobody)}
    gruppe=$(id -g nobody)
    [ -z "${KALKULON_ABSEITS_KENNUNG:-}" ] || gruppe=$benutzer
    chown -R "$benutzer:$gruppe" "$ordner"
    wechsel="setpriv --reuid=$benutzer --regid=$gruppe --clear-groups"
    namensraum="unshare --pid --fork --mount-proc --kill-child"
else
    wechsel=""
    namensraum="unshare --user --map-root-user --pid --fork --mount-proc --kill-child"
fi
if $namensraum true 2>/dev/null; then
    # A shell is the namespace's first process and quietly takes in the orphans.
    # shellcheck disable=SC2086
    exec $namensraum $wechsel sh -c '"$@"; exit' sh "$@"
fi

echo "Ohne eigenen Prozess-Namensraum (unshare verweigert): die Stunde läuft für sich," \
    "sobald kein anderes Orca des Benutzers $benutzer läuft"
exec 7>"${TMPDIR:-/tmp}/kalkulon-abseits-$benutzer.lock"
flock 7
anderes_orca() {
    for status in $(grep -lsx 'Name:[[:space:]]*orca' /proc/[0-9]*/status); do
        grep -qs "^Uid:[[:space:]]*${benutzer}[[:space:]]" "$status" && return 0
    done
    return 1
}
gewartet=0
while anderes_orca; do
    if [ "$gewartet" -ge 300 ]; then
        echo "Ein anderes Orca des Benutzers $benutzer läuft seit 5 Minuten: die Stunde" \
            "würde es stören. Es beenden oder als root mit unshare aufrufen." >&2
        exit 1
    fi
    [ $((gewartet % 60)) -ne 0 ] || echo "Warte, bis das andere Orca des Benutzers $benutzer endet"
    sleep 1
    gewartet=$((gewartet + 1))
done

. "$(dirname "$0")/hintergrund.sh"
sitzung=""
sitzung_beenden() {
    [ -n "$sitzung" ] || return 0
    # kill returns before a busy machine has ended them: the lesson is over
    # once none is left.
    for _ in $(seq 50); do
        reste=$(lebende_prozesse 4 "$sitzung")
        [ -n "$reste" ] || return 0
        # shellcheck disable=SC2086
        kill -KILL $reste 2>/dev/null || true
        sleep 0.1
    done
}
trap sitzung_beenden EXIT
trap 'exit 1' INT TERM HUP
# Not a process group leader as a background job: setsid keeps its ID,
# which becomes the session's.
# shellcheck disable=SC2086
setsid $wechsel sh -c '"$@"' sh "$@" 7>&- &
sitzung=$!
status=0
wait "$sitzung" || status=$?
exit "$status"
