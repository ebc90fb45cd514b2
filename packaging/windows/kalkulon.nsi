; The installer: per user and without administrator rights by default, with
; a Start-menu entry and an uninstaller; /S installs silently. /ALLUSERS
; installs for everyone into Program Files, and only then asks for
; administrator rights.
; makensis -DVERSION=2.0.0 -DORDNER=<portable folder> -DDATEILISTE=<list>
;          -DAUSGABE=<setup.exe>
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

!define NAME "Kalkulon 2.0"
!define SCHLUESSEL "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalkulon"
; The uninstaller waits only when run from a copy with _?=; run in place it
; would return at once and finish later.
!define KOPIE "%TEMP%\Kalkulon-Deinstallieren.exe"

Name "${NAME}"
OutFile "${AUSGABE}"
InstallDir "$LOCALAPPDATA\Programs\Kalkulon"
BrandingText "${NAME}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1031 "FileDescription" "${NAME} – Installation"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "CompanyName" "Kalkulon-Projekt"
VIAddVersionKey /LANG=1031 "LegalCopyright" "Copyright 2026 Kalkulon-Projekt"

; 1 for the install for all users.
Var alle

!define MUI_ICON "${ORDNER}/kalkulon.ico"
!define MUI_UNICON "${ORDNER}/kalkulon.ico"
; Started in its own folder, Kalkulon works in the user's documents.
!define MUI_FINISHPAGE_RUN "$INSTDIR\kalkulon.exe"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW fertig_zeigen
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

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

Function .onInit
    StrCpy $alle 0
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/ALLUSERS" $1
    ${IfNot} ${Errors}
        StrCpy $alle 1
        !insertmacro ALS_ADMINISTRATOR
        ; A folder given with /D stays. Compared before the shell folders
        ; become everyone's.
        ${If} $INSTDIR == "$LOCALAPPDATA\Programs\Kalkulon"
            StrCpy $INSTDIR "$PROGRAMFILES64\Kalkulon"
        ${EndIf}
        SetShellVarContext all
        SetRegView 64
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd

; An elevated installer would start Kalkulon with administrator rights.
Function fertig_zeigen
    ${If} $alle == 1
        SendMessage $mui.FinishPage.Run ${BM_SETCHECK} 0 0
        ShowWindow $mui.FinishPage.Run ${SW_HIDE}
    ${EndIf}
FunctionEnd

!macro EINTRAG WURZEL
    WriteRegStr ${WURZEL} "${SCHLUESSEL}" "DisplayName" "${NAME}"
    WriteRegStr ${WURZEL} "${SCHLUESSEL}" "DisplayVersion" "${VERSION}"
    WriteRegStr ${WURZEL} "${SCHLUESSEL}" "Publisher" "Kalkulon-Projekt"
    WriteRegStr ${WURZEL} "${SCHLUESSEL}" "DisplayIcon" "$INSTDIR\kalkulon.exe"
    WriteRegStr ${WURZEL} "${SCHLUESSEL}" "InstallLocation" "$INSTDIR"
    WriteRegStr ${WURZEL} "${SCHLUESSEL}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
    ; start /wait also for a window program, and its exit code; no blank
    ; before "&&", it would end the folder's name.
    WriteRegStr ${WURZEL} "${SCHLUESSEL}" "QuietUninstallString" \
        '"$SYSDIR\cmd.exe" /c copy /y "$INSTDIR\Deinstallieren.exe" "${KOPIE}" >nul && start "" /wait "${KOPIE}" /S _?=$INSTDIR&& del "${KOPIE}"'
    WriteRegDWORD ${WURZEL} "${SCHLUESSEL}" "NoModify" 1
    WriteRegDWORD ${WURZEL} "${SCHLUESSEL}" "NoRepair" 1
!macroend

Section "Kalkulon"
    SetOutPath "$INSTDIR"
    File /r "${ORDNER}/*.*"
    WriteUninstaller "$INSTDIR\Deinstallieren.exe"
    ; The link's working folder, and that of the finish page's start: there
    ; Kalkulon turns to the user's documents.
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\kalkulon.exe"
    ${If} $alle == 1
        !insertmacro EINTRAG HKLM
    ${Else}
        !insertmacro EINTRAG HKCU
    ${EndIf}
SectionEnd

; Installed for all users when the entry for all users names this folder.
Function un.onInit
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

Section "Uninstall"
    Delete "$SMPROGRAMS\${NAME}.lnk"
    ; Only what the installer put there: a teacher's programs saved into the
    ; folder stay.
    !include "${DATEILISTE}"
    Delete "$INSTDIR\Deinstallieren.exe"
    RMDir "$INSTDIR"
    ${If} $alle == 1
        DeleteRegKey HKLM "${SCHLUESSEL}"
    ${Else}
        DeleteRegKey HKCU "${SCHLUESSEL}"
    ${EndIf}
SectionEnd
