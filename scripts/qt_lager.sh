# Sourced by the Qt builds (qt_windows.sh, qt_wasm.sh): one Qt build at a
# time per kind, and a Qt that is there already is only named.
#   qt_schon_gebaut ZIEL SPERRDATEI
# waits for a build of the same kind under way elsewhere, then prints ZIEL
# and ends the script if that Qt is complete.
qt_schon_gebaut() {
    exec 9>"$2"
    flock 9
    if [ -f "$1/fertig" ]; then
        echo "$1"
        exit 0
    fi
}
