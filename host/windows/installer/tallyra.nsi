; Tallyra's installer for Windows: per machine into Program Files, a Start
; menu entry, an uninstaller registered with Windows, and the language the
; person picks (Nederlands / English) written where the program reads it.
; Before files are replaced or removed, a running Tallyra is asked to end
; through its exit event.
;
; Built by the "installer" target of the Windows build (windows.cmake), which
; defines VERSION, BUILD (the folder of the built programs), ICON and OUTFILE.
; Silent use: Tallyra-VERSION-setup.exe /S [/LANG=nl|en] [/D=folder]

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Tallyra"
!define PUBLISHER "ORVO"
!define SETTINGS_KEY "Software\ORVO\tallyra"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallyra"
; Where the WebView2 Runtime records its version, per machine and per user.
!define WEBVIEW2_CLIENT "Microsoft\EdgeUpdate\Clients\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}"
!define WEBVIEW2_PAGE "https://developer.microsoft.com/microsoft-edge/webview2/"
; How long a running Tallyra may take to end before files are touched.
!define END_WAIT_SECONDS 30

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
RequestExecutionLevel admin
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The language page offers these two.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Dutch"
!insertmacro MUI_RESERVEFILE_LANGDLL

LangString NoWebView2 ${LANG_ENGLISH} "Tallyra needs the Microsoft Edge WebView2 Runtime, which this computer does not have yet. Windows 11 includes it; on other systems, get it from ${WEBVIEW2_PAGE} and then start Tallyra."
LangString NoWebView2 ${LANG_DUTCH} "Tallyra heeft de Microsoft Edge WebView2 Runtime nodig, en die staat nog niet op deze computer. Windows 11 heeft hem al; haal hem anders op via ${WEBVIEW2_PAGE} en start Tallyra daarna."
LangString StillRunning ${LANG_ENGLISH} "Tallyra is still running. Close it and try again."
LangString StillRunning ${LANG_DUTCH} "Tallyra draait nog. Sluit het en probeer het opnieuw."

; Asks a running Tallyra to end and waits for it; `setter` is the path of
; tallyra-exit-event.exe. Exit status 3: it still runs.
!macro END_RUNNING_TALLYRA setter
    nsExec::Exec '"${setter}" --wait ${END_WAIT_SECONDS}'
    Pop $0
    ${If} $0 == 3
        MessageBox MB_OK|MB_ICONSTOP "$(StillRunning)" /SD IDOK
        Abort
    ${EndIf}
!macroend

Function .onInit
    SetRegView 64
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/LANG=" $R1
    ${If} ${Errors}
        !insertmacro MUI_LANGDLL_DISPLAY
    ${ElseIf} $R1 == "nl"
        StrCpy $LANGUAGE ${LANG_DUTCH}
    ${Else}
        StrCpy $LANGUAGE ${LANG_ENGLISH}
    ${EndIf}
FunctionEnd

Function CheckWebView2Runtime
    ReadRegStr $0 HKLM "SOFTWARE\WOW6432Node\${WEBVIEW2_CLIENT}" "pv"
    ${If} $0 == ""
    ${OrIf} $0 == "0.0.0.0"
        ReadRegStr $0 HKCU "Software\${WEBVIEW2_CLIENT}" "pv"
    ${EndIf}
    ${If} $0 == ""
    ${OrIf} $0 == "0.0.0.0"
        DetailPrint "$(NoWebView2)"
        MessageBox MB_OK|MB_ICONINFORMATION "$(NoWebView2)" /SD IDOK
    ${EndIf}
FunctionEnd

Section "Tallyra"
    SetShellVarContext all
    InitPluginsDir
    File "/oname=$PLUGINSDIR\tallyra-exit-event.exe" "${BUILD}\tallyra-exit-event.exe"
    !insertmacro END_RUNNING_TALLYRA "$PLUGINSDIR\tallyra-exit-event.exe"

    SetOutPath "$INSTDIR"
    File "${BUILD}\tallyra.exe"
    File "${BUILD}\tallyra-exit-event.exe"
    File "${BUILD}\WebView2Loader.dll"
    CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tallyra.exe"

    ${If} $LANGUAGE == ${LANG_DUTCH}
        WriteRegStr HKLM "${SETTINGS_KEY}" "Language" "nl"
    ${Else}
        WriteRegStr HKLM "${SETTINGS_KEY}" "Language" "en"
    ${EndIf}

    WriteUninstaller "$INSTDIR\uninstall.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tallyra.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0

    Call CheckWebView2Runtime
SectionEnd

Function un.onInit
    SetRegView 64
FunctionEnd

Section "Uninstall"
    SetShellVarContext all
    !insertmacro END_RUNNING_TALLYRA "$INSTDIR\tallyra-exit-event.exe"

    Delete "$INSTDIR\tallyra.exe"
    Delete "$INSTDIR\tallyra-exit-event.exe"
    Delete "$INSTDIR\WebView2Loader.dll"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"

    DeleteRegValue HKLM "${SETTINGS_KEY}" "Language"
    DeleteRegKey /ifempty HKLM "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKLM "Software\ORVO"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
