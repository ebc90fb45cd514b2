/* Reads a program's version resource back as Windows does (Explorer's
 * details, inventory tools), for the checks of the packages under Wine:
 * one line "FILE|numeric file version|ProductName|ProductVersion|FileVersion|
 * FileDescription|CompanyName|InternalName|OriginalFilename" per file named,
 * in UTF-8; "FILE|-" without one.
 * Not shipped. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

/* The length -1 converts the terminating null too, which fputs relies on. A text that needs more
   than 1024 bytes in UTF-8, null included, makes the call return 0, and nothing is printed rather
   than a cut text. */
static void schreiben(const wchar_t* text) {
    char utf8[1024];
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL) > 0)
        fputs(utf8, stdout);
}

/* The separator goes out before the lookup, so a value the file lacks still leaves an empty field
   and the later columns keep their place. */
static void wert(const void* daten, const wchar_t* sprache, const wchar_t* name) {
    wchar_t pfad[128];
    wchar_t* text = NULL;
    UINT laenge = 0;
    swprintf(pfad, 128, L"\\StringFileInfo\\%ls\\%ls", sprache, name);
    putchar('|');
    if (VerQueryValueW(daten, pfad, (void**)&text, &laenge) && laenge > 0)
        schreiben(text);
}

int wmain(int argc, wchar_t** argv) {
    for (int i = 1; i < argc; ++i) {
        schreiben(argv[i]);
        const DWORD groesse = GetFileVersionInfoSizeW(argv[i], NULL);
        /* Size 0 means no version resource could be found; daten then stays NULL, which free below
           accepts. */
        void* daten = groesse ? malloc(groesse) : NULL;
        if (!daten || !GetFileVersionInfoW(argv[i], 0, groesse, daten)) {
            puts("|-");
            free(daten);
            continue;
        }
        VS_FIXEDFILEINFO* fest = NULL;
        UINT laenge = 0;
        if (VerQueryValueW(daten, L"\\", (void**)&fest, &laenge) && fest)
            printf("|%u.%u.%u.%u", HIWORD(fest->dwFileVersionMS), LOWORD(fest->dwFileVersionMS),
                   HIWORD(fest->dwFileVersionLS), LOWORD(fest->dwFileVersionLS));
        else
            printf("|");
        /* The first language the file names. */
        struct {
            WORD sprache, seite;
        }* uebersetzung = NULL;
        wchar_t sprache[16] = L"040704b0";
        /* One entry is two WORDs, 4 bytes. 0x0407 and 0x04b0 give "040704b0", the name of the
           block that wert looks in; without an entry the preset stays. */
        if (VerQueryValueW(daten, L"\\VarFileInfo\\Translation", (void**)&uebersetzung, &laenge) &&
            laenge >= 4)
            swprintf(sprache, 16, L"%04x%04x", uebersetzung->sprache, uebersetzung->seite);
        for (const wchar_t* const* name =
                 (const wchar_t* const[]){L"ProductName", L"ProductVersion", L"FileVersion",
                                          L"FileDescription", L"CompanyName", L"InternalName",
                                          L"OriginalFilename", NULL};
             *name; ++name)
            wert(daten, sprache, *name);
        putchar('\n');
        /* fest, uebersetzung and the texts in wert point into daten, so it is freed only after the
           last field. */
        free(daten);
    }
    return 0;
}
