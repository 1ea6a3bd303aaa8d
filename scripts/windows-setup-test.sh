#!/usr/bin/env bash
# The installer as a student meets it, under Wine in the Japanese locale, with nothing of
# the build machine on the path, in two fresh prefixes (the user "student", then a user
# named 学習者, whose profile folder has a Japanese name):
#   student: an install driven by keys through every page, the finish page starting
#     the current edition; the Start-menu entry 「Tomeril（2000年版）」 starting the 2000
#     edition and a practice answered, its records in %APPDATA%\Tomeril and none in the
#     program's folder; an uninstall while the program runs changing nothing; a silent
#     uninstall removing the program, its entries and its registration and keeping the
#     records.
#   学習者: an older version installed silently for this user; a practice answered
#     through 「Tomeril（現行範囲）」; an upgrade while the program runs giving up; the new
#     version installed silently over it (found and upgraded in its place); the records
#     read again as they were; removed with the
#     system's quiet uninstall command, the records kept.
# Wine runs every program elevated, so an install with no option is for all users here.
# usage: windows-setup-test.sh SETUP.exe OLDER-SETUP.exe VERSION OLDER-VERSION
# Each check says what failed and the test goes on to the next, so no errexit.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
setup=$(realpath "$1")
older=$(realpath "$2")
version=$3
older_version=$4

# shellcheck source=scripts/wine-env.sh
. scripts/wine-env.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/tomeril-setup.XXXXXX")
# the locale is compiled once, into the cache of the machine's own home
export TOMERIL_CACHE=${TOMERIL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tomeril}
unset TOMERIL_WINEPREFIX
wm_pid=""
failed=0
cleanup() {
    local rc=$?
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    wine_env_stop
    rm -rf "$work"
    exit $rc
}
trap cleanup EXIT

fail() {
    echo "setup test ($case): FAILED: $*" >&2
    failed=1
}
ok() {
    echo "setup test ($case): $*"
}

# A prefix of a user of this name, in a home of its own: Wine links the profile's
# Desktop and Documents to the home, and no shortcut or menu entry may reach the
# machine's.
new_prefix() {
    wine_env_stop
    export HOME=$work/home-$1 USER=$1 LOGNAME=$1
    mkdir -p "$HOME"
    wine_env_start ""
    # no Linux menu entries made from the Start menu's shortcuts
    export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
    if [ -z "$wm_pid" ]; then
        openbox >/dev/null 2>&1 &
        wm_pid=$!
    fi
    profile=$WINEPREFIX/drive_c/users/$1
    records=$profile/AppData/Roaming/Tomeril
    records_shown="C:\\users\\$1\\AppData\\Roaming\\Tomeril"
    [ -d "$profile" ] || { fail "no profile folder $profile"; return 1; }
}

# wait_window PATTERN [SECONDS]: the id of a visible window whose title matches
wait_window() {
    local pattern=$1 seconds=${2:-60} i wid
    for i in $(seq 1 $((seconds * 2))); do
        wid=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
        if [ -n "$wid" ]; then
            echo "$wid"
            return 0
        fi
        sleep 0.5
    done
    return 1
}

# wait_gone PATTERN: no visible window of that title any more
wait_gone() {
    local i
    for i in $(seq 1 60); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.5
    done
    return 1
}

# keys to the window of that title, made active first
keys_to() {
    local wid
    wid=$(wait_window "$1") || { fail "no window titled $1"; return 1; }
    xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || xdotool windowfocus --sync "$wid"
    sleep 0.3
    shift
    [ $# -eq 0 ] || xdotool key --delay 120 "$@"
}

# start_link NAME: the Start-menu shortcut of that name, as the shell opens it
start_link() {
    (cd "$work" && wine_ja wine start "$start_menu\\$1.lnk") >>"$work/wine.log" 2>&1
}

# the menu's 終了 item, in client pixels (the menu has no frame), as the smoke test clicks it
end_program() {
    local title=$1 wid X Y WIDTH HEIGHT SCREEN WINDOW
    wid=$(wait_window "$title") || { fail "no menu window titled $title"; return 1; }
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xdotool mousemove $((X + 360)) $((Y + 179))
    sleep 0.3
    xdotool mousemove $((X + 361)) $((Y + 179)) click 1
    wait_gone "$title" || { fail "the program did not end after 終了"; return 1; }
    # the closing write is done once the process has gone (this prefix's: other runs may
    # have theirs)
    local i pid mine
    for i in $(seq 1 60); do
        mine=""
        for pid in $(pgrep -f 'tomeril\.exe'); do
            { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null |
                grep -qxF "WINEPREFIX=$WINEPREFIX" && mine=$pid
        done
        [ -z "$mine" ] && return 0
        sleep 0.5
    done
    fail "tomeril.exe still runs after its window went"
}

# practise MENU_TITLE: from the menu, a new player Sato, one question answered (left
# empty, so wrongly), the practice ended without review, back at the menu
practise() {
    local menu=$1
    # the first Down shows the highlight on 仕訳開始; Return chooses it
    keys_to "$menu" Down Return || return 1
    # 決定 has the focus; 新規 is two Tabs on
    keys_to 'プレイヤーセレクト' Tab Tab space || return 1
    keys_to '新規プレイヤー登録' || return 1
    xdotool type --delay 80 Sato
    xdotool key Return
    wait_gone '新規プレイヤー登録' || { fail "the name box stayed"; return 1; }
    # the new player is chosen and 決定 has the focus again
    keys_to 'プレイヤーセレクト' Return || return 1
    # the first account box has the focus; 正誤確認 comes after the sixteen boxes
    local tabs=()
    for _ in $(seq 16); do tabs+=(Tab); done
    keys_to 'Tomeril.*- Sato -' "${tabs[@]}" space || return 1
    # the expected entry is revealed two seconds after the check, and 仕訳終了 with it
    # (before 正誤確認 in the tab order); room is left for a busy machine
    sleep 5
    keys_to 'Tomeril.*- Sato -' shift+Tab space || return 1
    # no review of the question answered wrongly: いいえ
    keys_to '^確認$' n || return 1
    wait_window "$menu" >/dev/null || { fail "the menu did not come back"; return 1; }
}

# registered SCOPE: the uninstall entry's InstallLocation, "" when there is none
registered() {
    wine_ja wine reg query "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tomeril" \
        /v "${2:-InstallLocation}" 2>/dev/null | tr -d '\r' | iconv -f cp932 -t utf-8 |
        sed -n 's/^ *[A-Za-z]* *REG_[A-Z]* *//p'
}

# the answers the study record holds
answers() {
    python3 - "$records/tomeril-history.sqlite3" <<'EOF'
import sqlite3, sys
print(sqlite3.connect(sys.argv[1]).execute("SELECT count(*) FROM answers").fetchone()[0])
EOF
}

# check_player FILE: the file holds the one player Sato with one answer, wrong
check_player() {
    local text
    text=$(iconv -f cp932 -t utf-8 "$1" | tr -d '\r ') || { fail "$1 cannot be read"; return 1; }
    # PCount, the name, the day, then last right / last wrong / total right / total wrong
    if [ "$(echo "$text" | sed -n 1p)" != 1 ] || [ "$(echo "$text" | sed -n 2p)" != Sato ] ||
        [ "$(echo "$text" | sed -n 4,7p | tr '\n' ' ')" != "0 1 0 1 " ]; then
        fail "$1 does not hold Sato with one wrong answer: $(echo "$text" | head -n 8 | tr '\n' ' ')"
        return 1
    fi
}

# only what the installer put there, no record
check_program_folder() {
    local dir=$1
    [ -f "$dir/tomeril.exe" ] && [ -f "$dir/installed.txt" ] && [ -f "$dir/uninstall.exe" ] ||
        { fail "$dir lacks the program, its mark or its uninstaller"; return 1; }
    if find "$dir" -iname 'pdata*' -o -iname '*.sqlite3*' -o -iname '*.lock' | grep -q .; then
        fail "records were written into the program's folder: $(find "$dir" -iname 'pdata*')"
        return 1
    fi
}

check_removed() {
    local dir=$1 scope=$2 i
    # the uninstaller runs from a copy of itself and returns at once
    for i in $(seq 1 60); do
        [ ! -e "$dir" ] && [ -z "$(registered "$scope")" ] && break
        sleep 0.5
    done
    [ ! -e "$dir" ] || { fail "$dir is still there: $(find "$dir" | head -n 5)"; return 1; }
    [ -z "$(registered "$scope")" ] || { fail "the uninstall entry is still registered"; return 1; }
    local left
    left=$(find "$WINEPREFIX/drive_c" -name 'Tomeril（*.lnk' | head -n 3)
    [ -z "$left" ] || { fail "shortcuts are left: $left"; return 1; }
}

# ---------------------------------------------------------------------------------------
case=student
new_prefix student
start_menu='C:\ProgramData\Microsoft\Windows\Start Menu\Programs'
start_menu_dir="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
installed=$WINEPREFIX/drive_c/Program\ Files/Tomeril

# every page by keys: welcome, folder, components (the desktop shortcut ticked),
# installing, finish (with the current edition ticked to start)
(cd "$work" && wine_ja wine "$setup") >>"$work/wine.log" 2>&1 &
setup_pid=$!
title="Tomeril $version セットアップ"
keys_to "$title" Return && sleep 1 &&
    keys_to "$title" Return && sleep 1 &&
    keys_to "$title" Return
# the finish page comes once the files are in
for i in $(seq 1 120); do
    [ -f "$installed/uninstall.exe" ] && [ -n "$(registered HKLM)" ] && break
    sleep 0.5
done
sleep 2
keys_to "$title" Return
wait "$setup_pid" || fail "the installer ended with an error"
if [ -n "$(registered HKLM)" ]; then
    ok "installed by keys into $(registered HKLM), version $(registered HKLM DisplayVersion)," \
        "publisher $(registered HKLM Publisher)"
else
    fail "no uninstall entry after the install by keys"
fi
[ -f "$WINEPREFIX/drive_c/users/Public/Desktop/Tomeril（現行範囲）.lnk" ] ||
    fail "no desktop shortcut"
# the uninstaller that makensis made inside the installer carries the commit's time, as
# the program does (strip wrote it there)
stamps=$(python3 - "$installed/uninstall.exe" "$installed/tomeril.exe" <<'EOF'
import struct, sys
for path in sys.argv[1:]:
    data = open(path, "rb").read()
    print(struct.unpack_from("<I", data, struct.unpack_from("<I", data, 0x3C)[0] + 8)[0])
EOF
)
if [ "$(echo "$stamps" | sort -u | wc -l)" -eq 1 ]; then
    ok "the uninstaller's header carries the program's time ($(echo "$stamps" | head -n 1))"
else
    fail "the uninstaller's and the program's header times differ: $(echo "$stamps" | tr '\n' ' ')"
fi
# the finish page starts the current edition
if wait_window '^Tomeril（現行範囲）$' >/dev/null; then
    end_program '^Tomeril（現行範囲）$'
    if [ -f "$records/pdata-current.yen" ]; then
        ok "the finish page started the current edition; its file in %APPDATA%\\Tomeril"
    else
        fail "no pdata-current.yen in $records"
    fi
else
    fail "the finish page did not start the current edition"
fi
check_program_folder "$installed"

start_link 'Tomeril（2000年版）'
if wait_window '^Tomeril$' >/dev/null; then
    practise '^Tomeril$' && end_program '^Tomeril$'
    if check_player "$records/pdata.yen" && [ "$(answers)" = 1 ]; then
        ok "「Tomeril（2000年版）」 started the 2000 edition; a practice answered, pdata.yen" \
            "and the study record (1 answer) in %APPDATA%\\Tomeril"
    else
        fail "the practice's records are not in $records ($(answers) answers)"
    fi
else
    fail "「Tomeril（2000年版）」 started no window titled Tomeril"
fi
check_program_folder "$installed"

# while the program runs its files cannot go: the uninstall gives up and changes nothing
# (run in place, so that it is waited for)
start_link 'Tomeril（2000年版）'
if wait_window '^Tomeril$' >/dev/null; then
    (cd "$work" && wine_ja wine 'C:\Program Files\Tomeril\uninstall.exe' /S \
        '_?=C:\Program Files\Tomeril') >>"$work/wine.log" 2>&1
    if [ -n "$(registered HKLM)" ] && [ -f "$installed/uninstall.exe" ] &&
        [ -f "$start_menu_dir/Tomeril（2000年版）.lnk" ]; then
        ok "an uninstall while the program runs changed nothing"
    else
        fail "an uninstall while the program runs took parts of it away"
    fi
    end_program '^Tomeril$'
else
    fail "「Tomeril（2000年版）」 started no window the second time"
fi

cp "$records/pdata.yen" "$work/kept.yen"
(cd "$work" && wine_ja wine 'C:\Program Files\Tomeril\uninstall.exe' /S) >>"$work/wine.log" 2>&1
if check_removed "$installed" HKLM; then
    if cmp -s "$records/pdata.yen" "$work/kept.yen" && [ -f "$records/pdata-current.yen" ] &&
        [ "$(answers)" = 1 ]; then
        ok "uninstalled: the program, its entries and its registration gone, the records kept"
    else
        fail "the uninstall changed the records"
    fi
fi

# ---------------------------------------------------------------------------------------
case=学習者
new_prefix 学習者
start_menu="C:\\users\\学習者\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"
installed=$profile/AppData/Local/Programs/Tomeril

(cd "$work" && wine_ja wine "$older" /S /CURRENTUSER) >>"$work/wine.log" 2>&1 ||
    fail "the older installer ended with an error"
[ "$(registered HKCU DisplayVersion)" = "$older_version" ] ||
    fail "version $older_version not registered for this user"
[ "$(registered HKCU)" = 'C:\users\学習者\AppData\Local\Programs\Tomeril' ] ||
    fail "installed into $(registered HKCU)"
[ -f "$profile/Desktop/Tomeril（現行範囲）.lnk" ] || fail "no desktop shortcut"
check_program_folder "$installed" &&
    ok "version $older_version installed silently for this user into $(registered HKCU)"

start_link 'Tomeril（現行範囲）'
if wait_window '^Tomeril（現行範囲）$' >/dev/null; then
    practise '^Tomeril（現行範囲）$' && end_program '^Tomeril（現行範囲）$'
    if check_player "$records/pdata-current.yen" && [ "$(answers)" = 1 ]; then
        ok "「Tomeril（現行範囲）」 started the current edition; a practice answered," \
            "pdata-current.yen and the study record in $records_shown"
    else
        fail "the practice's records are not in $records ($(answers) answers)"
    fi
else
    fail "「Tomeril（現行範囲）」 started no window titled Tomeril（現行範囲）"
fi

cp "$records/pdata-current.yen" "$work/kept.yen"
cp "$records/tomeril-history.sqlite3" "$work/kept.sqlite3"

# while the program runs, the upgrade gives up before it changes anything
start_link 'Tomeril（現行範囲）'
if wait_window '^Tomeril（現行範囲）$' >/dev/null; then
    rc=0
    (cd "$work" && wine_ja wine "$setup" /S) >>"$work/wine.log" 2>&1 || rc=$?
    if [ $rc -ne 0 ] && [ "$(registered HKCU DisplayVersion)" = "$older_version" ] &&
        [ -f "$installed/uninstall.exe" ]; then
        ok "an upgrade while the program runs gave up (status $rc) and changed nothing"
    else
        fail "an upgrade while the program runs: status $rc, version" \
            "$(registered HKCU DisplayVersion)"
    fi
    end_program '^Tomeril（現行範囲）$'
else
    fail "「Tomeril（現行範囲）」 started no window the second time"
fi

# no option: the earlier install of this user's is found and upgraded in its place
(cd "$work" && wine_ja wine "$setup" /S) >>"$work/wine.log" 2>&1 ||
    fail "the installer ended with an error"
[ "$(registered HKCU DisplayVersion)" = "$version" ] ||
    fail "after the upgrade the registered version is $(registered HKCU DisplayVersion)"
[ -z "$(registered HKLM)" ] || fail "the upgrade made a second install for all users"
[ ! -e "$WINEPREFIX/drive_c/Program Files/Tomeril" ] || fail "the upgrade went to Program Files"
check_program_folder "$installed"
if ! cmp -s "$records/pdata-current.yen" "$work/kept.yen" ||
    ! cmp -s "$records/tomeril-history.sqlite3" "$work/kept.sqlite3"; then
    fail "the upgrade changed the records"
fi
# the new program reads them: an empty table would be written back otherwise
start_link 'Tomeril（現行範囲）'
if end_program '^Tomeril（現行範囲）$' && cmp -s "$records/pdata-current.yen" "$work/kept.yen"; then
    ok "upgraded to $version in its place; the records kept and read again as they were"
else
    fail "after the upgrade the program did not keep the records as they were"
fi

quiet=$(registered HKCU QuietUninstallString)
uninstaller=${quiet%\" /S}
uninstaller=${uninstaller#\"}
(cd "$work" && wine_ja wine "$uninstaller" /S) >>"$work/wine.log" 2>&1
if check_removed "$installed" HKCU; then
    if cmp -s "$records/pdata-current.yen" "$work/kept.yen" && [ "$(answers)" = 1 ]; then
        ok "removed with its registered quiet command ($quiet); the records kept in $records_shown"
    else
        fail "the uninstall changed the records"
    fi
fi

if [ $failed -ne 0 ]; then
    echo "setup test: Wine's output:" >&2
    tail -n 40 "$work/wine.log" >&2
fi
exit $failed
