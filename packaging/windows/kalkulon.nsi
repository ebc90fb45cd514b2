; The installer: per user and without administrator rights by default, with
; a Start-menu entry, .aufgabe files opening in Kalkulon and an uninstaller;
; /S installs silently. /ALLUSERS installs for everyone into Program Files,
; and only then asks for administrator rights. One install at a time: it
; stops when Kalkulon is there of another kind (the MSI, or this installer
; for all users or for this user), before a downgrade unless /DOWNGRADE is
; given, while Kalkulon runs from the folder, and when the folder given with
; /D cannot be made; /LOG=<file> notes why. An install of the same kind is
; replaced in place, in its folder.
; makensis -DVERSION=2.0.0 -DNAME="Kalkulon 2.0" -DORDNER=<portable folder>
;          -DDATEILISTE=<list> -DDEINSTALLIEREN=<Deinstallieren.exe>
;          -DAUSGABE=<setup.exe>
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma
; A file that cannot be written stops the install instead of being left old
; beside new ones; silently, the box's answer is then "Abbrechen".
AllowSkipFiles off

!include "MUI2.nsh"
!include "x64.nsh"
!include "WordFunc.nsh"
!include "gemeinsam.nsh"

; The MSI's, which stays the same for ever.
!define MSI_UPGRADECODE "{1E17E213-07EA-40CF-99A3-92D04A806380}"

Name "${NAME}"
OutFile "${AUSGABE}"
InstallDir "$LOCALAPPDATA\Programs\Kalkulon"
BrandingText "${NAME}"
VIAddVersionKey /LANG=1031 "FileDescription" "${NAME} – Installation"
VIAddVersionKey /LANG=1031 "OriginalFilename" "Kalkulon-${VERSION}-setup.exe"
VIAddVersionKey /LANG=1031 "InternalName" "Kalkulon-${VERSION}-setup"

; The Start-menu entry of the install replaced, named after its version.
Var alte_verknuepfung

!define MUI_ICON "${ORDNER}/kalkulon.ico"
; Started in its own folder, Kalkulon works in the user's documents.
!define MUI_FINISHPAGE_RUN "$INSTDIR\kalkulon.exe"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW fertig_zeigen
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_LANGUAGE "German"

!insertmacro FUNKTIONEN ""

; Stops before a second install of another kind: two would share the folder
; and the Start-menu entry, and removing one would break the other.
Function andere_art_pruefen
    System::Call 'msi::MsiEnumRelatedProductsW(w "${MSI_UPGRADECODE}", i 0, i 0, w .r1) i .r0'
    ${If} $0 == 0
        !insertmacro MELDEN "Kalkulon ist schon als MSI-Paket installiert (Produktcode $1). Zwei Installationen vertragen sich nicht: zuerst entfernen (msiexec /x $1 /qn oder unter Apps), dann dieses Installationsprogramm starten." ${STATUS_ANDERE_ART}
    ${EndIf}
    ; The entry's own command for the removal: the one that waits until
    ; everything is gone.
    ${If} $alle == 1
        ReadRegStr $1 HKCU "${SCHLUESSEL}" "InstallLocation"
        ReadRegStr $3 HKCU "${SCHLUESSEL}" "QuietUninstallString"
        StrCpy $2 "für diesen Benutzer"
    ${Else}
        ReadRegStr $1 HKLM "${SCHLUESSEL}" "InstallLocation"
        ReadRegStr $3 HKLM "${SCHLUESSEL}" "QuietUninstallString"
        StrCpy $2 "für alle Benutzer"
    ${EndIf}
    ${If} $1 != ""
        !insertmacro MELDEN "Kalkulon ist schon mit diesem Installationsprogramm $2 installiert, in $1. Zwei Installationen vertragen sich nicht: zuerst entfernen (unter Apps, oder still mit dem Befehl, der wartet, bis alles entfernt ist: $3), dann noch einmal installieren." ${STATUS_ANDERE_ART}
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
    !insertmacro PROTOKOLL_LESEN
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
    ; Silently, NSIS takes the default folder for a /D= on a drive that is
    ; not there, before this runs, and keeps no /D= in $CMDLINE; so the
    ; folder asked for is read from the process's own command line. Made
    ; here, last: nothing refuses after it but a running Kalkulon, which
    ; only runs from a folder that is there.
    ${If} ${Silent}
        System::Call 'kernel32::GetCommandLineW() w .r0'
        ClearErrors
        ${GetOptions} $0 "/D=" $1
        ${If} ${Errors}
            StrCpy $1 "$INSTDIR"
        ${EndIf}
        CreateDirectory "$1"
        ${IfNot} ${FileExists} "$1\*.*"
            !insertmacro MELDEN "Der Ordner $1 lässt sich nicht anlegen (gibt es das Laufwerk, und darf dieser Benutzer dort schreiben?). Installiert wurde nichts." ${STATUS_ORDNER}
        ${EndIf}
    ${EndIf}
FunctionEnd

; A file that could not be written stopped the install half-way.
Function .onInstFailed
    !insertmacro MELDEN "Die Installation in $INSTDIR brach ab, eine Datei ließ sich nicht schreiben; dort liegen nun alte und neue Dateien. Bitte Kalkulon überall schließen und noch einmal installieren." 0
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
    ; start /wait also for a window program; its exit code is kept past the
    ; copy's removal (delayed expansion, /v:on). No blank before "&", it
    ; would end the folder's name.
    WriteRegStr ${WURZEL} "${SCHLUESSEL}" "QuietUninstallString" \
        '"$SYSDIR\cmd.exe" /v:on /c "copy /y "$INSTDIR\Deinstallieren.exe" "${KOPIE}" >nul&& start "" /wait "${KOPIE}" /S _?=$INSTDIR& set s=!errorlevel!& del "${KOPIE}"& exit !s!"'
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
    Push "Installiert"
    Call laeuft_pruefen
    SetOutPath "$INSTDIR"
    File /r "${ORDNER}/*.*"
    ; Built on its own, so that it describes itself as what it is.
    File "/oname=Deinstallieren.exe" "${DEINSTALLIEREN}"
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
