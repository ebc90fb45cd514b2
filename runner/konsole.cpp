/*
 * Tells a console from a pipe or file and writes text to either, once for Windows and once for
 * other systems. The Windows functions all rest on konsole_von, which yields a handle only for a
 * real console.
 */
#include "konsole.h"

#include <QString>

#ifdef Q_OS_WIN

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

HANDLE konsole_von(std::FILE* datei) {
    const auto griff = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(datei)));
    DWORD modus = 0;
    // GetConsoleMode fails for handles that are not a console, so a redirected stream gives
    // nullptr.
    return griff != INVALID_HANDLE_VALUE && GetConsoleMode(griff, &modus) ? griff : nullptr;
}

} // namespace

bool ist_terminal(std::FILE* datei) {
    return konsole_von(datei) != nullptr;
}

void ausgabe_binaer(std::FILE* datei) {
    _setmode(_fileno(datei), _O_BINARY);
}

void utf8_schreiben(std::FILE* datei, std::string_view bytes) {
    if (HANDLE konsole = konsole_von(datei)) {
        // WriteConsoleW bypasses the buffer of the C stream; what is still in there has to go out
        // first to keep the order.
        std::fflush(datei);
        const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
        DWORD geschrieben = 0;
        WriteConsoleW(konsole, text.utf16(), static_cast<DWORD>(text.size()), &geschrieben,
                      nullptr);
        return;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), datei);
}

bool eigenes_konsolenfenster() {
    DWORD prozesse[2];
    // A count of 1 means that no shell shares the console. With more processes the call returns
    // their number even though the array holds two, and 0 on failure, which also gives false.
    return GetConsoleProcessList(prozesse, 2) == 1 && konsole_von(stdin) && konsole_von(stdout) &&
           konsole_von(stderr);
}

void auf_taste_warten() {
    const HANDLE eingabe = konsole_von(stdin);
    if (!eingabe)
        return;
    // Drops keys typed during the run, which would otherwise end the wait at once.
    FlushConsoleInputBuffer(eingabe);
    INPUT_RECORD ereignis;
    DWORD gelesen = 0;
    while (ReadConsoleInputW(eingabe, &ereignis, 1, &gelesen) && gelesen == 1) {
        // Key releases, mouse and window events are read and ignored.
        if (ereignis.EventType == KEY_EVENT && ereignis.Event.KeyEvent.bKeyDown)
            return;
    }
}

#else

#include <unistd.h>

bool ist_terminal(std::FILE* datei) {
    return isatty(fileno(datei)) != 0;
}

void ausgabe_binaer(std::FILE*) {}

void utf8_schreiben(std::FILE* datei, std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), datei);
}

// A terminal outlives the programs started in it.
bool eigenes_konsolenfenster() {
    return false;
}

void auf_taste_warten() {}

#endif
