; The Windows installer, built on Debian with makensis by scripts/windows-pack.py from
; the files it stages (the zip's, with the installed copy's read-me and mark):
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0 -DVERSION4=1.0.0.0 -DSTAGE=DIR -DOUTFILE=setup.exe \
;     -DEPOCH=SECONDS -DPETIME=scripts/pe-timestamp.py tomeril.nsi
; STAGE holds the program's files and install.nsh / uninstall.nsh, the lists of them.
;
; Per user by default, with no administrator rights asked for; for all users when the
; installer runs elevated (or /ALLUSERS, which then needs it); /CURRENTUSER keeps it per
; user even then. An earlier install of this user's is upgraded in its place. The records are never in the program's folder (the mark installed.txt
; sends them to %APPDATA%\Tomeril), so uninstalling leaves them.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user
; the headers of both programs carry the commit's time, not the time makensis's stub was
; built
!finalize 'python3 "${PETIME}" "%1" ${EPOCH}' = 0
!uninstfinalize 'python3 "${PETIME}" "%1" ${EPOCH}' = 0

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define PRODUCT "Tomeril"
!define PUBLISHER "The Tomeril developers"
!define HOMEPAGE "https://github.com/tomeril/tomeril"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tomeril"
!define CURRENT_LINK "Tomeril（現行範囲）.lnk"
!define Y2000_LINK "Tomeril（2000年版）.lnk"

Name "${PRODUCT}"
Caption "${PRODUCT} ${VERSION} セットアップ"
UninstallCaption "${PRODUCT} のアンインストール"
OutFile "${OUTFILE}"
InstallDir ""
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
; the stock captions, with their access keys, do not fit their buttons in a Japanese face
InstallButtonText "インストール"
UninstallButtonText "削除(&U)"
ShowUninstDetails show

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=1041 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1041 "FileDescription" "${PRODUCT} ${VERSION} セットアップ"
VIAddVersionKey /LANG=1041 "LegalCopyright" "${PUBLISHER}"

Var AllUsers
Var Records

!define MUI_ICON "${STAGE}\setup.ico"
!define MUI_UNICON "${STAGE}\setup.ico"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "日商簿記3級の仕訳を練習するプログラム Tomeril ${VERSION} をインストールします。$\r$\n$\r$\nスタートメニューに「Tomeril（現行範囲）」（今の出題範囲）と「Tomeril（2000年版）」が入ります。$\r$\n$\r$\n成績は %APPDATA%\Tomeril に保存され、アンインストールしても残ります。"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\tomeril.exe"
!define MUI_FINISHPAGE_RUN_PARAMETERS "--edition current"
!define MUI_FINISHPAGE_RUN_TEXT "Tomeril（現行範囲）を起動する"
!insertmacro MUI_PAGE_FINISH

; the stock label "アンインストール元:" does not fit its box in a Japanese face
!define MUI_UNCONFIRMPAGE_TEXT_LOCATION "フォルダー:"
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Tomeril を削除します。学習の記録（$Records）は削除しません。"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "Tomeril を削除しました"
!define MUI_FINISHPAGE_TEXT "プログラムを削除しました。$\r$\n$\r$\n学習の記録は次のフォルダーに残してあります。$\r$\n$Records$\r$\n$\r$\n要らなければ、このフォルダーを削除してください。"
!insertmacro MUI_UNPAGE_FINISH

!insertmacro MUI_LANGUAGE "Japanese"

LangString DESC_Main ${LANG_JAPANESE} "プログラム本体とスタートメニューの項目です。"
LangString DESC_Desktop ${LANG_JAPANESE} "デスクトップに「Tomeril（現行範囲）」を置きます。"

; The records of the user running this: their own %APPDATA%, also when the shell
; folders are the machine's.
!macro RECORDS_FOLDER
    ReadEnvStr $Records APPDATA
    StrCpy $Records "$Records\Tomeril"
!macroend

; A running copy keeps its files from being replaced or removed (Windows opens no running
; program for writing): the user is asked to end it first, and a silent run gives up.
!macro WAIT_UNTIL_ENDED
    ${If} ${FileExists} "$INSTDIR\tomeril.exe"
    ${Do}
        ClearErrors
        FileOpen $0 "$INSTDIR\tomeril.exe" a
        ${IfNot} ${Errors}
            FileClose $0
            ${ExitDo}
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Tomeril が起動しています。$\r$\nメニューの「終了」で終えてから「再試行」を押してください。" /SD IDCANCEL IDRETRY +2
        Abort "Tomeril が起動しているため中止しました"
    ${Loop}
    ${EndIf}
!macroend

Function .onInit
    !insertmacro RECORDS_FOLDER
    UserInfo::GetAccountType
    Pop $0
    ; "Admin" only in an elevated process. An earlier install is upgraded where it is:
    ; this user's own, else the machine's when this process may change it.
    ReadRegStr $3 HKCU "${UNINST_KEY}" "InstallLocation"
    ${If} $3 != ""
        StrCpy $AllUsers 0
    ${ElseIf} $0 == "Admin"
        StrCpy $AllUsers 1
    ${Else}
        StrCpy $AllUsers 0
    ${EndIf}
    ${GetParameters} $1
    ClearErrors
    ${GetOptions} $1 "/CURRENTUSER" $2
    ${IfNot} ${Errors}
        StrCpy $AllUsers 0
    ${EndIf}
    ClearErrors
    ${GetOptions} $1 "/ALLUSERS" $2
    ${IfNot} ${Errors}
        ${If} $0 != "Admin"
            MessageBox MB_ICONSTOP "すべてのユーザー向けのインストールには管理者の権限が要ります。$\r$\n管理者として実行してください。" /SD IDOK
            SetErrorLevel 740
            Quit
        ${EndIf}
        StrCpy $AllUsers 1
    ${EndIf}

    ${If} $AllUsers == 1
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
    ; /D= names the folder outright; otherwise an earlier install's, else the default
    ${If} $INSTDIR == ""
        ReadRegStr $INSTDIR SHCTX "${UNINST_KEY}" "InstallLocation"
    ${EndIf}
    ${If} $INSTDIR == ""
        ${If} $AllUsers == 1
            StrCpy $INSTDIR "$PROGRAMFILES64\Tomeril"
        ${Else}
            StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Tomeril"
        ${EndIf}
    ${EndIf}
FunctionEnd

Section "Tomeril" SecMain
    SectionIn RO
    ; An earlier version: its own uninstaller takes away its files, shortcuts and entry
    ; (run in place, so that it does not copy itself away and return at once); the
    ; records are not in the folder and stay.
    !insertmacro WAIT_UNTIL_ENDED
    ${If} ${FileExists} "$INSTDIR\uninstall.exe"
        DetailPrint "以前のバージョンを削除しています"
        ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
        Delete "$INSTDIR\uninstall.exe"
    ${EndIf}

    SetOutPath "$INSTDIR"
    !include "${STAGE}\install.nsh"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\${CURRENT_LINK}" "$INSTDIR\tomeril.exe" "--edition current" \
        "$INSTDIR\tomeril.exe" 0 SW_SHOWNORMAL "" "今の出題範囲で仕訳を練習します"
    CreateShortcut "$SMPROGRAMS\${Y2000_LINK}" "$INSTDIR\tomeril.exe" "" \
        "$INSTDIR\tomeril.exe" 0 SW_SHOWNORMAL "" "2000年2月の基準で仕訳を練習します"

    WriteRegStr SHCTX "${UNINST_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINST_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINST_KEY}" "URLInfoAbout" "${HOMEPAGE}"
    WriteRegStr SHCTX "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\tomeril.exe"
    WriteRegStr SHCTX "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINST_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINST_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD SHCTX "${UNINST_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "デスクトップ" SecDesktop
    SetOutPath "$INSTDIR"
    CreateShortcut "$DESKTOP\${CURRENT_LINK}" "$INSTDIR\tomeril.exe" "--edition current" \
        "$INSTDIR\tomeril.exe" 0 SW_SHOWNORMAL "" "今の出題範囲で仕訳を練習します"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SecMain} $(DESC_Main)
    !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} $(DESC_Desktop)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function un.onInit
    !insertmacro RECORDS_FOLDER
    ; installed for all users when the machine's entry names this folder
    StrCpy $AllUsers 0
    ReadRegStr $0 HKLM "${UNINST_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        UserInfo::GetAccountType
        Pop $1
        ${If} $1 != "Admin"
            MessageBox MB_ICONSTOP "すべてのユーザー向けにインストールされています。$\r$\n削除するには管理者として実行してください。" /SD IDOK
            SetErrorLevel 740
            Quit
        ${EndIf}
        StrCpy $AllUsers 1
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd

Section "Uninstall"
    !insertmacro WAIT_UNTIL_ENDED
    Delete "$SMPROGRAMS\${CURRENT_LINK}"
    Delete "$SMPROGRAMS\${Y2000_LINK}"
    Delete "$DESKTOP\${CURRENT_LINK}"
    ; only the files this installer put there, never a folder's whole contents
    !include "${STAGE}\uninstall.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINST_KEY}"
    DetailPrint "学習の記録は $Records に残してあります"
SectionEnd
