#!/bin/sh
# Sets up the Wine prefix $1 (WINEPREFIX) for the Windows checks, or brings
# an existing one up to date; WINEDLLOVERRIDES is set by the caller.
set -eu
export WINEPREFIX="$1"
wineboot --init >/dev/null 2>&1 || true
wineserver --wait
# Wine links the user's Desktop, Documents and the like to this machine's
# home; what the programs and installers put there stays in the prefix.
for ordner in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$ordner" ]; then
        rm "$ordner"
        mkdir "$ordner"
    fi
done
