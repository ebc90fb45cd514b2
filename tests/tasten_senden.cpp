// Presses keys in Kalkulon's window through Windows' own input queue, as a
// keyboard would, for a check that runs the real program under a Wine with
// no display (its null driver): scripts/wine10.sh.
//
//   tasten_senden PROTOKOLL F8 S+F8 F9 box Enter fenster =3 6 ...
//
// "box" waits until a box stands in front of the window, "fenster" until the
// window is in front again, "=N" until PROTOKOLL, the program's Wine log,
// holds N sentences handed to UI Automation (a run has ended); every other
// word is a key, "S+" holding Shift.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

const wchar_t* const titel = L"Kalkulon 2.0";

// Long enough for a cold Wine to open the window; a key never waits on it.
bool warten_bis(const std::function<bool()>& erfuellt) {
    for (int i = 0; i < 300; ++i) {
        if (erfuellt())
            return true;
        Sleep(100);
    }
    return false;
}

int gesagt(const char* protokoll) {
    std::FILE* datei = std::fopen(protokoll, "rb");
    if (!datei)
        return 0;
    std::string text;
    char puffer[4096];
    for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, datei)) > 0;)
        text.append(puffer, n);
    std::fclose(datei);
    const std::string aufruf = "UiaRaiseNotificationEvent";
    int anzahl = 0;
    for (std::size_t i = text.find(aufruf); i != std::string::npos; i = text.find(aufruf, i + 1))
        ++anzahl;
    return anzahl;
}

// A box of the program's, not some window of Wine's own.
bool box_vorn(HWND fenster) {
    const HWND vorn = GetForegroundWindow();
    return vorn && vorn != fenster && GetWindow(vorn, GW_OWNER) == fenster;
}

WORD taste(const char* name) {
    if (!std::strcmp(name, "Enter"))
        return VK_RETURN;
    if (!std::strcmp(name, "Esc"))
        return VK_ESCAPE;
    if (!std::strcmp(name, "Tab"))
        return VK_TAB;
    if (name[0] == 'F' && name[1] >= '1' && name[1] <= '9' && !name[2])
        return static_cast<WORD>(VK_F1 + (name[1] - '1'));
    if (name[0] && !name[1] &&
        ((name[0] >= '0' && name[0] <= '9') || (name[0] >= 'A' && name[0] <= 'Z')))
        return static_cast<WORD>(name[0]);
    return 0;
}

INPUT eingabe(WORD code, bool los) {
    INPUT e{};
    e.type = INPUT_KEYBOARD;
    e.ki.wVk = code;
    e.ki.dwFlags = los ? KEYEVENTF_KEYUP : 0;
    return e;
}

bool druecken(const char* wort) {
    const bool umschalt = !std::strncmp(wort, "S+", 2);
    const WORD code = taste(umschalt ? wort + 2 : wort);
    if (!code)
        return false;
    INPUT folge[4];
    UINT n = 0;
    if (umschalt)
        folge[n++] = eingabe(VK_SHIFT, false);
    folge[n++] = eingabe(code, false);
    folge[n++] = eingabe(code, true);
    if (umschalt)
        folge[n++] = eingabe(VK_SHIFT, true);
    return SendInput(n, folge, sizeof(INPUT)) == n;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: tasten_senden PROTOKOLL WORT...\n");
        return 1;
    }
    const char* protokoll = argv[1];
    HWND fenster = nullptr;
    if (!warten_bis([&] { return (fenster = FindWindowW(nullptr, titel)) != nullptr; })) {
        std::fprintf(stderr, "Kein Fenster \"Kalkulon 2.0\"\n");
        return 1;
    }
    const auto fenster_vorn = [fenster] { return GetForegroundWindow() == fenster; };
    SetForegroundWindow(fenster);
    if (!warten_bis(fenster_vorn)) {
        std::fprintf(stderr, "Das Fenster kommt nicht nach vorn\n");
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const char* wort = argv[i];
        bool gelungen = true;
        if (wort[0] == '=') {
            const int soll = std::atoi(wort + 1);
            gelungen = warten_bis([&] { return gesagt(protokoll) >= soll; });
        } else if (!std::strcmp(wort, "box")) {
            gelungen = warten_bis([fenster] { return box_vorn(fenster); });
        } else if (!std::strcmp(wort, "fenster")) {
            gelungen = warten_bis(fenster_vorn);
        } else {
            gelungen = druecken(wort);
        }
        if (!gelungen) {
            std::fprintf(stderr, "Bei \"%s\" (Wort %d) ging es nicht weiter\n", wort, i - 1);
            return 1;
        }
    }
    return 0;
}
