; The Windows installer of Numora (scripts/windows.sh package). makensis is given
;   VERSION  the program's version
;   STAGE    the directory stage.sh put the program together in
;   OUTFILE  the installer to write, numora-setup-<version>.exe
; A 64-bit installer for a 64-bit program: it installs into the 64-bit Program Files and
; the 64-bit registry, and runs where only 64-bit programs run.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"

Name "Numora"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Numora"
InstallDirRegKey HKLM "Software\Numora" "InstallDir"
BrandingText "Numora ${VERSION}"

!define MUI_ICON "${STAGE}\numora.ico"
!define MUI_UNICON "${STAGE}\numora.ico"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Numora"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Swedish"

Section "Numora"
  SetRegView 64
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\avinstallera.exe"
  WriteRegStr HKLM "Software\Numora" "InstallDir" "$INSTDIR"

  ; The program starts through numora-start.exe, which prepares %APPDATA%\Numora.
  CreateShortcut "$SMPROGRAMS\Numora.lnk" "$INSTDIR\numora-start.exe" "" "$INSTDIR\numora.ico" 0

  ; A saved tape (.remsa) opens in Numora.
  WriteRegStr HKLM "Software\Classes\.remsa" "" "Numora.Remsa"
  WriteRegStr HKLM "Software\Classes\Numora.Remsa" "" "Numora-remsa"
  WriteRegStr HKLM "Software\Classes\Numora.Remsa\DefaultIcon" "" "$INSTDIR\numora.ico"
  WriteRegStr HKLM "Software\Classes\Numora.Remsa\shell\open\command" "" '"$INSTDIR\numora-start.exe" "%1"'

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Numora"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Numora"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\numora.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\avinstallera.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\avinstallera.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

; Removes what the installer put there, file by file (the list stage.sh wrote), and never
; the user's data in %APPDATA%\Numora.
Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Delete "$SMPROGRAMS\Numora.lnk"
  !include "${STAGE}.files.nsh"
  Delete "$INSTDIR\avinstallera.exe"
  RMDir "$INSTDIR"

  ReadRegStr $0 HKLM "Software\Classes\.remsa" ""
  StrCmp $0 "Numora.Remsa" 0 +2
    DeleteRegKey HKLM "Software\Classes\.remsa"
  DeleteRegKey HKLM "Software\Classes\Numora.Remsa"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Numora"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
