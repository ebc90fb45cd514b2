; The installer: per user and without administrator rights by default, with
; a Start-menu entry, .aufgabe files opening in Kalkulon and an uninstaller;
; /S installs silently. /ALLUSERS installs for everyone into Program Files,
; and only then asks for administrator rights. One install at a time: it
; stops when Kalkulon is there of another kind (the MSI, or this installer
; for all users or for this user), and before a downgrade unless /DOWNGRADE
; is given; /LOG=<file> notes why. An install of the same kind is replaced
; in place, in its folder.
; makensis -DVERSION=2.0.0 -DNAME="Kalkulon 2.0" -DORDNER=<portable folder>
;          -DDATEILISTE=<list> -DAUSGABE=<setup.exe>
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"
!include "WordFunc.nsh"

!define SCHLUESSEL "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalkulon"
; The MSI's, which stays the same for ever.
!define MSI_UPGRADECODE "{1E17E213-07EA-40CF-99A3-92D04A806380}"
!define TYP "Kalkulon.Aufgabe"
; Exit statuses besides NSIS's own 1 (cancelled) and 2 (error).
!define STATUS_ANDERE_ART 3
!define STATUS_NEUERE_VERSION 4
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
; The file given with /LOG=, empty for none.
Var protokoll
; The Start-menu entry of the install replaced, named after its version.
Var alte_verknuepfung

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

; A line for the administrator: in the log if one is given, and, unless
; silent, in a box. With a status, the installer ends with it.
!macro MELDEN TEXT STATUS
    Push "${STATUS}"
    Push "${TEXT}"
    Call melden
!macroend

Function melden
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

; Stops before a second install of another kind: two would share the folder
; and the Start-menu entry, and removing one would break the other.
Function andere_art_pruefen
    System::Call 'msi::MsiEnumRelatedProductsW(w "${MSI_UPGRADECODE}", i 0, i 0, w .r1) i .r0'
    ${If} $0 == 0
        !insertmacro MELDEN "Kalkulon ist schon als MSI-Paket installiert (Produktcode $1). Zwei Installationen vertragen sich nicht: zuerst entfernen (msiexec /x $1 /qn oder unter Apps), dann dieses Installationsprogramm starten." ${STATUS_ANDERE_ART}
    ${EndIf}
    ${If} $alle == 1
        ReadRegStr $1 HKCU "${SCHLUESSEL}" "InstallLocation"
        StrCpy $2 "für diesen Benutzer"
    ${Else}
        ReadRegStr $1 HKLM "${SCHLUESSEL}" "InstallLocation"
        StrCpy $2 "für alle Benutzer"
    ${EndIf}
    ${If} $1 != ""
        !insertmacro MELDEN "Kalkulon ist schon mit diesem Installationsprogramm $2 installiert, in $1. Zwei Installationen vertragen sich nicht: zuerst entfernen ($\"$1\Deinstallieren.exe$\" /S oder unter Apps), dann noch einmal installieren." ${STATUS_ANDERE_ART}
    ${EndIf}
FunctionEnd

; An install of the same kind is replaced where it is; a later version only
; with /DOWNGRADE. $0: 1 when no folder was given with /D.
Function gleiche_art_pruefen
    Exch $0
    ${If} $alle == 1
        ReadRegStr $1 HKLM "${SCHLUESSEL}" "DisplayVersion"
        ReadRegStr $2 HKLM "${SCHLUESSEL}" "InstallLocation"
        ReadRegStr $3 HKLM "${SCHLUESSEL}" "DisplayName"
    ${Else}
        ReadRegStr $1 HKCU "${SCHLUESSEL}" "DisplayVersion"
        ReadRegStr $2 HKCU "${SCHLUESSEL}" "InstallLocation"
        ReadRegStr $3 HKCU "${SCHLUESSEL}" "DisplayName"
    ${EndIf}
    ${If} $1 != ""
        ${VersionCompare} $1 "${VERSION}" $4
        ${GetParameters} $5
        ClearErrors
        ${GetOptions} $5 "/DOWNGRADE" $6
        ${If} $4 == 1
        ${AndIf} ${Errors}
            !insertmacro MELDEN "Kalkulon $1 ist schon installiert, in $2, und ist neuer als diese Version ${VERSION}. Es bleibt, wie es ist. Die ältere Version installiert dieses Programm nur mit /DOWNGRADE." ${STATUS_NEUERE_VERSION}
        ${EndIf}
        ${If} $0 == 1
        ${AndIf} $2 != ""
            StrCpy $INSTDIR $2
        ${EndIf}
        StrCpy $alte_verknuepfung "$3"
    ${EndIf}
    Pop $0
FunctionEnd

Function .onInit
    StrCpy $alle 0
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/LOG=" $protokoll
    ${If} ${Errors}
        StrCpy $protokoll ""
    ${EndIf}
    StrCpy $R0 0
    ${If} $INSTDIR == "$LOCALAPPDATA\Programs\Kalkulon"
        StrCpy $R0 1
    ${EndIf}
    ClearErrors
    ${GetOptions} $0 "/ALLUSERS" $1
    ${IfNot} ${Errors}
        StrCpy $alle 1
        !insertmacro ALS_ADMINISTRATOR
        ; A folder given with /D stays. Compared before the shell folders
        ; become everyone's.
        ${If} $R0 == 1
            StrCpy $INSTDIR "$PROGRAMFILES64\Kalkulon"
        ${EndIf}
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
    SetRegView 64
    Call andere_art_pruefen
    Push $R0
    Call gleiche_art_pruefen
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
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD ${WURZEL} "${SCHLUESSEL}" "EstimatedSize" $0
!macroend

; A double click on NAME.aufgabe opens it in Kalkulon, for this user or for
; all, as the install is.
!macro VERKNUEPFEN
    WriteRegStr SHCTX "Software\Classes\.aufgabe" "" "${TYP}"
    WriteRegStr SHCTX "Software\Classes\${TYP}" "" "Kalkulon-Aufgabe"
    WriteRegStr SHCTX "Software\Classes\${TYP}\DefaultIcon" "" "$INSTDIR\kalkulon.exe,0"
    WriteRegStr SHCTX "Software\Classes\${TYP}\shell\open\command" "" '"$INSTDIR\kalkulon.exe" "%1"'
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

Section "Kalkulon"
    SetOutPath "$INSTDIR"
    File /r "${ORDNER}/*.*"
    WriteUninstaller "$INSTDIR\Deinstallieren.exe"
    ; The link's working folder, and that of the finish page's start: there
    ; Kalkulon turns to the user's documents.
    SetOutPath "$INSTDIR"
    ${If} $alte_verknuepfung != ""
        Delete "$SMPROGRAMS\$alte_verknuepfung.lnk"
    ${EndIf}
    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\kalkulon.exe"
    !insertmacro VERKNUEPFEN
    ${If} $alle == 1
        !insertmacro EINTRAG HKLM
    ${Else}
        !insertmacro EINTRAG HKCU
    ${EndIf}
    !insertmacro MELDEN "${NAME} ${VERSION} installiert in $INSTDIR." 0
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
    ; .aufgabe is left alone where another program has taken it since.
    ReadRegStr $0 SHCTX "Software\Classes\.aufgabe" ""
    ${If} $0 == "${TYP}"
        DeleteRegValue SHCTX "Software\Classes\.aufgabe" ""
        DeleteRegKey /ifempty SHCTX "Software\Classes\.aufgabe"
    ${EndIf}
    DeleteRegKey SHCTX "Software\Classes\${TYP}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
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
