; veska-setup.exe: installs Veska for every user of a 64-bit Windows.
; Built by makensis in the Windows build (platform/win32/CMakeLists.txt),
; which defines:
;   VERSION, VERSION4   the product's version, and as four numbers
;   PUBLISHER, WEBPAGE, SUPPORT  shown under Apps / Add or Remove Programs
;   MARKER              the installed copy's marker (veska.installed)
;   SCR, FON, PMS       the saver, its font and its bundled poems
;   COPYRIGHT           the terms of every part (CR LF text), shown on the
;                       licence page and kept beside the uninstaller: the
;                       font's licence asks that its notice go with it
;   ICON, SIDEBAR       Veska's icon, the installer's and the uninstaller's,
;                       and the picture beside its first and last pages
;   OUTFILE             the installer to write
;
; The saver goes where the Screen Saver Settings look for savers: System32
; (a 64-bit installer sees the real one, no redirection), with a marker
; beside it, veska.installed, that keeps this shared copy from ever writing
; beside itself, even when it runs elevated: each user's settings and poems
; live in %APPDATA%\Veska. The uninstaller has a folder of its own in
; Program Files, with the copyright file. The user's settings and poems are
; the user's: neither the installer nor the uninstaller touches them.
;
; Switches: /S installs (or uninstalls) silently. A silent install leaves
; the user's choice of screen saver alone unless /CURRENT is given too.

Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
; A file that cannot be written (a saver that is running) must end the
; install with an error, not be skipped in silence.
AllowSkipFiles off
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Veska"
!define DESKTOP_KEY "Control Panel\Desktop"
!define SPI_SETSCREENSAVEACTIVE 17
!define SPIF_UPDATE_AND_SEND 3 ; SPIF_UPDATEINIFILE | SPIF_SENDCHANGE

Name "Veska"
Caption "Veska ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Veska"
BrandingText "Veska ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=0 "ProductName" "Veska"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "Veska Screen Saver Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "© ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDEBAR}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${SIDEBAR}"
!define MUI_ABORTWARNING
; What was done stays on screen until the user goes on.
!define MUI_FINISHPAGE_NOAUTOCLOSE
!define MUI_UNFINISHPAGE_NOAUTOCLOSE
!define MUI_WELCOMEPAGE_TITLE "$(WelcomeTitle)"
!define MUI_COMPONENTSPAGE_SMALLDESC
!define MUI_FINISHPAGE_TITLE "$(FinishTitle)"
!define MUI_FINISHPAGE_TEXT "$(FinishText)"
; The Screen Saver Settings, where Veska is now in the list, on request.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(OpenSettings)"
!define MUI_FINISHPAGE_RUN_FUNCTION OpenScreenSaverSettings
!define MUI_FINISHPAGE_RUN_NOTCHECKED
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${COPYRIGHT}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
; The folder the page names holds only the uninstaller: say what goes.
!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(UninstallText)"
!define MUI_UNCONFIRMPAGE_TEXT_LOCATION "$(UninstallerLabel)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first is the fallback; Windows' display language picks the other.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

LangString WelcomeTitle ${LANG_ENGLISH} "Veska, the screen saver that writes poems by hand"
LangString WelcomeTitle ${LANG_RUSSIAN} "Veska — заставка, которая пишет стихи от руки"
LangString FinishTitle ${LANG_ENGLISH} "Veska is installed"
LangString FinishTitle ${LANG_RUSSIAN} "Veska установлена"
LangString OpenSettings ${LANG_ENGLISH} "Open the Screen Saver Settings"
LangString OpenSettings ${LANG_RUSSIAN} "Открыть параметры заставки"
LangString SaverName ${LANG_ENGLISH} "Veska screen saver"
LangString SaverName ${LANG_RUSSIAN} "Заставка Veska"
LangString SaverText ${LANG_ENGLISH} "The saver with its font and poems, for every user of this computer."
LangString SaverText ${LANG_RUSSIAN} "Заставка со шрифтом и стихами — для всех пользователей компьютера."
LangString CurrentName ${LANG_ENGLISH} "Make Veska my screen saver"
LangString CurrentName ${LANG_RUSSIAN} "Сделать Veska моей заставкой"
LangString CurrentText ${LANG_ENGLISH} "Chooses Veska in your Screen Saver Settings."
LangString CurrentText ${LANG_RUSSIAN} "Выбирает Veska в ваших параметрах заставки."
LangString FinishText ${LANG_ENGLISH} "Veska is in the list of the Screen Saver Settings. Their Settings button opens Veska's own settings, where you can also edit the poems.$\r$\n$\r$\nYour settings and poems are kept in %APPDATA%\Veska."
LangString FinishText ${LANG_RUSSIAN} "Veska есть в списке параметров заставки. Их кнопка «Параметры» открывает настройки Veska, где можно и редактировать стихи.$\r$\n$\r$\nВаши настройки и стихи хранятся в %APPDATA%\Veska."
LangString UninstallText ${LANG_ENGLISH} "Veska is removed for every user of this computer: the saver with its font and poems, and this uninstaller with the copyright file. Each user's own settings and poems (%APPDATA%\Veska) are kept. Click Uninstall to start."
LangString UninstallText ${LANG_RUSSIAN} "Veska будет удалена для всех пользователей компьютера: заставка со шрифтом и стихами и эта программа удаления с файлом об авторских правах. Собственные настройки и стихи пользователей (%APPDATA%\Veska) сохранятся. Нажмите «Удалить», чтобы начать."
LangString UninstallerLabel ${LANG_ENGLISH} "Uninstaller:"
LangString UninstallerLabel ${LANG_RUSSIAN} "Программа удаления:"
LangString NeedAdmin ${LANG_ENGLISH} "Veska is installed for every user of this computer: run this program as an administrator."
LangString NeedAdmin ${LANG_RUSSIAN} "Veska устанавливается для всех пользователей компьютера: запустите эту программу от имени администратора."

; Installing for every user writes System32 and HKLM.
!macro RequireAdmin
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "admin"
    MessageBox MB_OK|MB_ICONSTOP "$(NeedAdmin)" /SD IDOK
    SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
    Quit
  ${EndIf}
!macroend

Section "!$(SaverName)" SecSaver
  SectionIn RO
  SetOutPath "$SYSDIR"
  File "${SCR}"
  File "${FON}"
  File "${PMS}"
  File "/oname=veska.installed" "${MARKER}"

  SetOutPath "$INSTDIR"
  File "/oname=COPYRIGHT.txt" "${COPYRIGHT}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SectionGetSize ${SecSaver} $0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Veska Screen Saver"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBPAGE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "HelpLink" "mailto:${SUPPORT}"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\uninstall.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The choice of the user who runs the installer; other users choose in
; their own Screen Saver Settings.
Section "$(CurrentName)" SecCurrent
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$SYSDIR\veska.scr"
  ; Through the system, so that the running session starts the saver too.
  System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 1, p 0, i ${SPIF_UPDATE_AND_SEND})'
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecSaver} "$(SaverText)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SecCurrent} "$(CurrentText)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function OpenScreenSaverSettings
  Exec '"$SYSDIR\control.exe" desk.cpl,,@screensaver'
FunctionEnd

Function .onInit
  !insertmacro RequireAdmin
  ; Unattended, the user's current screen saver is changed only on request.
  ${If} ${Silent}
    ${GetParameters} $1
    ClearErrors
    ${GetOptions} $1 "/CURRENT" $2
    ${If} ${Errors}
      !insertmacro UnselectSection ${SecCurrent}
    ${EndIf}
  ${EndIf}
FunctionEnd

Function un.onInit
  !insertmacro RequireAdmin
FunctionEnd

Section "Uninstall"
  ; The current screen saver goes only while it still names this Veska:
  ; a user who has chosen another since keeps that choice.
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${If} $0 == "$SYSDIR\veska.scr" ; case-insensitive, as paths are
    DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${EndIf}

  ; A saver still running keeps its file until the next restart.
  Delete /REBOOTOK "$SYSDIR\veska.scr"
  Delete /REBOOTOK "$SYSDIR\veska.fon"
  Delete /REBOOTOK "$SYSDIR\veska.pms"
  Delete "$SYSDIR\veska.installed"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  Delete "$INSTDIR\COPYRIGHT.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
