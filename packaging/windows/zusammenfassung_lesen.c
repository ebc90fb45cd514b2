/* Reads an MSI's summary information back through Windows Installer's own
 * API, as Explorer's details and inventory tools see it: one line
 * "NUMBER|value" per property set, numbers as numbers, texts in UTF-8, times
 * left out. The texts are decoded as Windows decodes them, whatever bytes
 * the package holds. Not shipped. */
#include <stdio.h>
#include <windows.h>

#include <msi.h>
#include <msiquery.h>

static void schreiben(const wchar_t* text) {
    char utf8[4096];
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL) > 0)
        fputs(utf8, stdout);
}

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        fputs("Aufruf: zusammenfassung_lesen PAKET.msi\n", stderr);
        return 2;
    }
    MSIHANDLE info = 0;
    const UINT fehler = MsiGetSummaryInformationW(0, argv[1], 0, &info);
    if (fehler != ERROR_SUCCESS) {
        fprintf(stderr, "MsiGetSummaryInformation: %u\n", fehler);
        return 1;
    }
    /* PID_CODEPAGE (1) up to PID_SECURITY (19). */
    for (UINT nummer = 1; nummer <= 19; ++nummer) {
        UINT typ = VT_EMPTY;
        INT zahl = 0;
        FILETIME zeit;
        wchar_t text[2048];
        DWORD laenge = sizeof text / sizeof text[0];
        if (MsiSummaryInfoGetPropertyW(info, nummer, &typ, &zahl, &zeit, text, &laenge) !=
            ERROR_SUCCESS)
            continue;
        if (typ == VT_I2 || typ == VT_I4) {
            printf("%u|%d\n", nummer, zahl);
        } else if (typ == VT_LPSTR) {
            printf("%u|", nummer);
            schreiben(text);
            putchar('\n');
        }
    }
    MsiCloseHandle(info);
    return 0;
}
