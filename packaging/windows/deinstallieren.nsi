; The uninstaller, Deinstallieren.exe. NSIS gives an uninstaller the version
; resource of the installer that writes it, so it is written by a program of
; its own: built from this file and run once (under Wine), it writes
; Deinstallieren.exe beside itself, which the installer then carries.
; It removes exactly the files the installer put there, the Start-menu
; entry, the entry under Apps and .aufgabe where that is still Kalkulon's;
; while Kalkulon runs from the folder it removes nothing. /S silently,
; /LOG=<file> notes what it did or why not.
; makensis -DVERSION=2.0.0 -DNAME="Kalkulon 2.0" -DORDNER=<portable folder>
;          -DDATEILISTE=<list> -DAUSGABE=<writer.exe>
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "gemeinsam.nsh"

Name "${NAME}"
OutFile "${AUSGABE}"
BrandingText "${NAME}"
VIAddVersionKey /LANG=1031 "FileDescription" "${NAME} – Deinstallation"
VIAddVersionKey /LANG=1031 "OriginalFilename" "Deinstallieren.exe"
VIAddVersionKey /LANG=1031 "InternalName" "Deinstallieren"

!define MUI_UNICON "${ORDNER}/kalkulon.ico"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

!insertmacro FUNKTIONEN "un."

; The writer: no pages, nothing installed.
Function .onInit
    ClearErrors
    WriteUninstaller "$EXEDIR\Deinstallieren.exe"
    ${If} ${Errors}
        SetErrorLevel 2
    ${Else}
        SetErrorLevel 0
    ${EndIf}
    Quit
FunctionEnd

Section "Schreiben"
SectionEnd

; Installed for all users when the entry for all users names this folder.
Function un.onInit
    !insertmacro PROTOKOLL_LESEN
    SetRegView 64
    ReadRegStr $0 HKLM "${SCHLUESSEL}" "InstallLocation"
    ${If} $0 == $INSTDIR
        StrCpy $alle 1
        !insertmacro ALS_ADMINISTRATOR
        SetShellVarContext all
    ${Else}
        StrCpy $alle 0
        SetShellVarContext current
    ${EndIf}
FunctionEnd

!macro LOESCHEN NAME
    Delete "$INSTDIR\${NAME}"
!macroend
!macro ORDNER_LOESCHEN NAME
    RMDir "$INSTDIR\${NAME}"
!macroend
!macro NOCH_DA NAME
    ${If} $belegt == ""
    ${AndIf} ${FileExists} "$INSTDIR\${NAME}"
        StrCpy $belegt "$INSTDIR\${NAME}"
    ${EndIf}
!macroend

Section "Uninstall"
    Push "Entfernt"
    Call un.laeuft_pruefen
    ; Only what the installer put there: a teacher's programs saved into the
    ; folder stay.
    !insertmacro DATEILISTE LOESCHEN ORDNER_LOESCHEN
    ; What is still there was held open after all: the entry under Apps and
    ; the Start menu stay, to remove the rest.
    StrCpy $belegt ""
    !insertmacro DATEILISTE NOCH_DA NICHTS
    ${If} $belegt != ""
        !insertmacro MELDEN "Kalkulon ist nicht ganz entfernt: $belegt ließ sich nicht löschen. Der Eintrag unter Apps bleibt; bitte Kalkulon überall schließen und noch einmal entfernen." 2
    ${EndIf}
    Delete "$INSTDIR\Deinstallieren.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${NAME}.lnk"
    ; .aufgabe is left alone where another program has taken it since.
    ReadRegStr $0 SHCTX "Software\Classes\.aufgabe" ""
    ${If} $0 == "${TYP}"
        DeleteRegValue SHCTX "Software\Classes\.aufgabe" ""
        DeleteRegKey /ifempty SHCTX "Software\Classes\.aufgabe"
    ${EndIf}
    DeleteRegKey SHCTX "Software\Classes\${TYP}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
    ${If} $alle == 1
        DeleteRegKey HKLM "${SCHLUESSEL}"
    ${Else}
        DeleteRegKey HKCU "${SCHLUESSEL}"
    ${EndIf}
    !insertmacro MELDEN "${NAME} entfernt aus $INSTDIR." 0
SectionEnd
