#!/bin/sh
# What a screen reader on Windows is handed, seen end to end: the portable
# Windows program (windows.sh's, or the folder given) runs under Debian 13's
# Wine 10, keys make a lesson's moments, and Wine's own
# UiaRaiseNotificationEvent logs each German sentence the program hands it.
# Wine 10 answers UiaClientsAreListening with yes, so no client is needed;
# Wine 8 lacks the call. Wine draws nothing here (its null driver): the keys
# go through Windows' input queue (tasten_senden.exe, from windows.sh's
# build). Runs in a Debian 13 root of its own, made once and kept in
# build/wine10 (KALKULON_WINE10 names another folder), apart from
# debian13.sh's, which shows a fresh system without Wine's libraries.
set -eu
cd "$(dirname "$0")/.."
quelle=$(pwd)
wurzel=${KALKULON_WINE10:-$quelle/build/wine10}
programm=${1:-}
if [ -z "$programm" ]; then
    for p in build/windows/paket/Kalkulon-*-win64; do
        [ -d "$p" ] && programm=$p
    done
fi
tasten=${2:-build/windows/tests/tasten_senden.exe}
[ "$(id -u)" -eq 0 ] || { echo "$0 braucht root (debootstrap, chroot)" >&2; exit 1; }
if [ ! -f "$programm/kalkulon.exe" ] || [ ! -f "$tasten" ]; then
    echo "Erst ./scripts/windows.sh: kalkulon.exe oder tasten_senden.exe fehlt" >&2
    exit 1
fi

beginn=$(date +%s)
. ./scripts/debian13_wurzel.sh
debian13_wurzel
if [ ! -x "$wurzel/usr/bin/wine" ]; then
    im_root 'export DEBIAN_FRONTEND=noninteractive
        apt-get update -q && apt-get install -y -q --no-install-recommends wine wine64
        apt-get clean'
fi
wurzel_fertig=$(date +%s)

hier=$wurzel/root/wine10
rm -rf "$hier"
mkdir -p "$hier"
cp -r "$programm" "$hier/programm"
cp "$tasten" "$hier/programm/"

# Each lesson: a program file, the keys, and what UI Automation is handed,
# in order. A sentence after a box comes once the window is in front again.
lektionen=""
lektion() {
    n=$(($(printf '%s' "$lektionen" | wc -w) + 1))
    printf '%s' "$2" >"$hier/lektion$n.txt"
    printf '%s\n' "$4" >"$hier/erwartet$n.txt"
    printf '%s\n' "$3" >"$hier/tasten$n.txt"
    lektionen="$lektionen $n"
    echo "$1" >"$hier/name$n.txt"
}
lektion "Schritte, zurück, OUT und Run! bis END" "$(cat "$programm/examples/beispiel.txt")" \
    "F8 F8 S+F8 F8 F8 F8 box Enter fenster F9" \
    "00 LDA 10. Akkumulator 5. Datenspeicher mit 3 Stellen.
01 ADD 11. Akkumulator 12.
Zurück: 01 ADD 11. Akkumulator 5.
01 ADD 11. Akkumulator 12.
02 STA 12. Nr 12: 12.
03 OUT 12.
END erreicht in Zeile 04. Akkumulator 12."
lektion "INM mit getippter Zahl" "00 INM 20 N
01 END
20 DEF 0
" "F8 box 6 Enter fenster" "00 INM 20 N. Nr 20: 6."
# F5 takes the line the step showed; "=N" waits for the N-th sentence, the
# end of a run.
lektion "Haltepunkt, zweimal Run!" "00 LDA 10
01 SUB 11
02 STA 10
03 JNZ 00
04 END
10 DEF 2
11 DEF 1
" "F8 =1 F5 =2 F9 =3 F9" "00 LDA 10. Akkumulator 2. Datenspeicher mit 2 Stellen.
Haltepunkt gesetzt in Zeile 00
Angehalten vor Haltepunkt in Zeile 00, die als Nächste läuft – Run! läuft weiter
END erreicht in Zeile 04. Akkumulator 0."

# Inside the root: a fresh prefix with Wine's null driver, one Wine server
# for all lessons, each lesson in a program started afresh.
im_root '
    set -eu
    export WINEPREFIX=/root/wine10/praefix WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    wineboot --init >/dev/null 2>&1
    wine reg add "HKCU\\Software\\Wine\\Drivers" /v Graphics /d null /f >/dev/null 2>&1
    wineserver -w
    wineserver -p
    # Whatever fails, the server and with it the program end.
    trap "wineserver -k 2>/dev/null || true" EXIT
    cd /root/wine10
    for n in '"$lektionen"'; do
        WINEDEBUG=-all,fixme+uiautomation wine programm/kalkulon.exe "lektion$n.txt" 2>"log$n.txt" &
        kalkulon=$!
        wine programm/tasten_senden.exe "Z:\\root\\wine10\\log$n.txt" $(cat "tasten$n.txt")
        # The last sentence, once the keys are in; a missing one fails below.
        soll=$(wc -l <"erwartet$n.txt")
        for _ in $(seq 100); do
            [ "$(grep -c UiaRaiseNotificationEvent "log$n.txt")" -lt "$soll" ] || break
            sleep 0.1
        done
        kill $kalkulon
        wait $kalkulon 2>/dev/null || true
    done
' || { echo "Wine 10: die Tasten erreichten das Fenster nicht" >&2; rm -rf "$hier/praefix"; exit 1; }
# Three quarters of a gigabyte, made afresh each time.
rm -rf "$hier/praefix"

# Wine writes the text as a C string with each character beyond ASCII as a
# backslash and four hex digits.
fehler=0
for n in $lektionen; do
    log=$hier/log$n.txt
    grep -a 'UiaRaiseNotificationEvent' "$log" >"$hier/aufrufe$n.txt" || true
    # From the window's own provider, as an action completed, queued behind
    # what is being said.
    if grep -v -E 'UiaRaiseNotificationEvent \([0-9A-F]*[1-9A-F][0-9A-F]*, 2, 2, L".*", L"Kalkulon\.Ansage"\): stub$' \
        "$hier/aufrufe$n.txt"; then
        echo "Wine 10, $(cat "$hier/name$n.txt"): Aufruf ohne Quelle oder mit anderer Art" >&2
        fehler=1
    fi
    sed 's/.*, 2, 2, L"\(.*\)", L"Kalkulon\.Ansage"): stub$/\1/' "$hier/aufrufe$n.txt" |
        perl -CS -pe 's/\\([0-9a-f]{4})/chr(hex($1))/ge; s/\\(.)/$1/g' >"$hier/gesagt$n.txt"
    if ! cmp -s "$hier/gesagt$n.txt" "$hier/erwartet$n.txt"; then
        echo "Wine 10, $(cat "$hier/name$n.txt"): UI Automation bekam anderes als erwartet" >&2
        diff "$hier/erwartet$n.txt" "$hier/gesagt$n.txt" >&2 || true
        fehler=1
    fi
done
[ "$fehler" -eq 0 ] || exit 1
ende=$(date +%s)
echo "$(im_root 'wine --version 2>/dev/null'): $(cat "$hier"/gesagt*.txt | wc -l) Sätze wie erwartet"
echo "Wurzel mit Wine $((wurzel_fertig - beginn)) s, Lektionen $((ende - wurzel_fertig)) s"
