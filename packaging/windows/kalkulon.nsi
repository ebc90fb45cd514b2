; The installer: per user and without administrator rights by default, with
; a Start-menu entry and an uninstaller; /S installs silently.
; makensis -DVERSION=2.0.0 -DORDNER=<portable folder> -DAUSGABE=<setup.exe>
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!define NAME "Kalkulon 2.0"
!define SCHLUESSEL "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalkulon"

Name "${NAME}"
OutFile "${AUSGABE}"
InstallDir "$LOCALAPPDATA\Programs\Kalkulon"
InstallDirRegKey HKCU "${SCHLUESSEL}" "InstallLocation"
BrandingText "${NAME}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1031 "FileDescription" "${NAME} – Installation"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "CompanyName" "Kalkulon-Projekt"
VIAddVersionKey /LANG=1031 "LegalCopyright" "Copyright 2026 Kalkulon-Projekt"

!define MUI_ICON "${ORDNER}/kalkulon.ico"
!define MUI_UNICON "${ORDNER}/kalkulon.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\kalkulon.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Section "Kalkulon"
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File /r "${ORDNER}/*.*"
    WriteUninstaller "$INSTDIR\Deinstallieren.exe"
    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\kalkulon.exe"
    WriteRegStr HKCU "${SCHLUESSEL}" "DisplayName" "${NAME}"
    WriteRegStr HKCU "${SCHLUESSEL}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${SCHLUESSEL}" "Publisher" "Kalkulon-Projekt"
    WriteRegStr HKCU "${SCHLUESSEL}" "DisplayIcon" "$INSTDIR\kalkulon.exe"
    WriteRegStr HKCU "${SCHLUESSEL}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${SCHLUESSEL}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
    WriteRegStr HKCU "${SCHLUESSEL}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S'
    WriteRegDWORD HKCU "${SCHLUESSEL}" "NoModify" 1
    WriteRegDWORD HKCU "${SCHLUESSEL}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\${NAME}.lnk"
    ; Only what the installer put there: a teacher's programs saved into the
    ; folder stay.
    !include "${DATEILISTE}"
    Delete "$INSTDIR\Deinstallieren.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${SCHLUESSEL}"
SectionEnd
