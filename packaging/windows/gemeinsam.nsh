; What the installer (kalkulon.nsi) and the uninstaller (deinstallieren.nsi)
; share: the entry under Apps, the exit statuses, the log given with /LOG=,
; and the test whether Kalkulon still runs from the program folder.
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define SCHLUESSEL "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalkulon"
!define TYP "Kalkulon.Aufgabe"
; Exit statuses besides NSIS's own 1 (cancelled) and 2 (error).
!define STATUS_ANDERE_ART 3
!define STATUS_NEUERE_VERSION 4
!define STATUS_LAEUFT 5
!define STATUS_ORDNER 6
; The uninstaller waits only when run from a copy with _?=; run in place it
; would return at once and finish later.
!define KOPIE "%TEMP%\Kalkulon-Deinstallieren.exe"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "CompanyName" "Kalkulon-Projekt"
VIAddVersionKey /LANG=1031 "LegalCopyright" "Copyright 2026 Kalkulon-Projekt"

; 1 for the install for all users.
Var alle
; The file given with /LOG=, empty for none.
Var protokoll
; The first file of the install that is in use, empty for none.
Var belegt

; Elevated and waited for, with the same switches; the exit code is then
; that of the elevated run.
!macro ALS_ADMINISTRATOR
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "admin"
        ${GetParameters} $1
        ExecShellWait "runas" "$EXEPATH" "$1"
        Quit
    ${EndIf}
!macroend

!macro PROTOKOLL_LESEN
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/LOG=" $protokoll
    ${If} ${Errors}
        StrCpy $protokoll ""
    ${EndIf}
!macroend

; A line for the administrator: in the log if one is given, and, unless
; silent, in a box. With a status, the program ends with it.
!macro MELDEN TEXT STATUS
    Push "${STATUS}"
    Push "${TEXT}"
    !ifdef __UNINSTALL__
        Call un.melden
    !else
        Call melden
    !endif
!macroend

; The file list of the install (dateiliste.nsh, written by windows.sh) names
; each file with DATEI and each folder with ORDNER; these say what is done.
!macro DATEILISTE FUER_DATEI FUER_ORDNER
    !define DATEI_TUN "${FUER_DATEI}"
    !define ORDNER_TUN "${FUER_ORDNER}"
    !include "${DATEILISTE}"
    !undef DATEI_TUN
    !undef ORDNER_TUN
!macroend
!macro DATEI NAME
    !insertmacro ${DATEI_TUN} "${NAME}"
!macroend
!macro ORDNER NAME
    !insertmacro ${ORDNER_TUN} "${NAME}"
!macroend
!macro NICHTS NAME
!macroend

; Windows refuses to open a running program, or a library it has loaded,
; for writing (a sharing violation, 32); so an install over it, or its
; removal, would leave the old files beside new ones. Sharing everything,
; the test fails on nothing else; a file this user may not write is left to
; the install itself, which then stops.
!macro BELEGT_PRUEFEN NAME
    ${If} $belegt == ""
    ${AndIf} ${FileExists} "$INSTDIR\${NAME}"
        System::Call 'kernel32::CreateFileW(w "$INSTDIR\${NAME}", i 0x40000000, i 7, p 0, i 3, i 0, p 0) p .r0 ?e'
        Pop $1
        ${If} $0 == -1
        ${AndIf} $1 == 32
            StrCpy $belegt "$INSTDIR\${NAME}"
        ${ElseIf} $0 != -1
            System::Call 'kernel32::CloseHandle(p r0)'
        ${EndIf}
    ${EndIf}
!macroend

!macro FUNKTIONEN UN
    Function ${UN}melden
        Exch $0
        Exch
        Exch $1
        ${If} $protokoll != ""
            ClearErrors
            FileOpen $2 $protokoll a
            ${IfNot} ${Errors}
                FileSeek $2 0 END
                FileWriteUTF16LE /BOM $2 "$0$\r$\n"
                FileClose $2
            ${EndIf}
        ${EndIf}
        ${If} $1 != 0
            MessageBox MB_OK|MB_ICONSTOP "$0" /SD IDOK
            SetErrorLevel $1
            Quit
        ${EndIf}
        Pop $1
        Pop $0
    FunctionEnd

    ; Until no file of the install is in use: silently it stops, with a
    ; dialog it asks to close Kalkulon and try again. The programs first, so
    ; that the line names the one that runs. $0: what is not done.
    Function ${UN}laeuft_pruefen
        Exch $R0
        ${Do}
            StrCpy $belegt ""
            !insertmacro BELEGT_PRUEFEN "kalkulon.exe"
            !insertmacro BELEGT_PRUEFEN "kalkulon-lauf.exe"
            !insertmacro DATEILISTE BELEGT_PRUEFEN NICHTS
            ${If} $belegt == ""
                ${Break}
            ${EndIf}
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
                "Kalkulon läuft noch: $belegt ist in Gebrauch.$\r$\n$\r$\nBitte Kalkulon schließen (kalkulon.exe und kalkulon-lauf.exe, auch bei anderen angemeldeten Benutzern) und dann „Wiederholen“ wählen." \
                /SD IDCANCEL IDRETRY weiter
            !insertmacro MELDEN "Kalkulon läuft noch: $belegt ist in Gebrauch. $R0 wurde nichts. Bitte Kalkulon (kalkulon.exe und kalkulon-lauf.exe) bei allen angemeldeten Benutzern schließen und noch einmal versuchen." ${STATUS_LAEUFT}
            weiter:
        ${Loop}
        Pop $R0
    FunctionEnd
!macroend
