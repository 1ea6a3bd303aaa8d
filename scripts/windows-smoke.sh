#!/usr/bin/env bash
# The packed program as a student meets it: the zip unpacked into a fresh folder,
# tomeril.exe started there under Wine (on a private X server with a window
# manager, and with nothing but the zip's own DLLs), its menu window "Tomeril"
# found, 終了 clicked, and the pdata.yen it wrote on the way out compared byte for
# byte. A first run in an empty folder; a run on a player file with LF line ends,
# which the closing write turns into CR LF; the same first run unpacked into a folder
# named in Japanese with a blank, and into one more than 200 characters deep; the
# current edition's launcher; in a folder named in Japanese, a question answered by the
# first player, which the study record beside the program must then hold; and (as root,
# which can mount a small disk) a data folder whose disk fills up during the run.
# usage: windows-smoke.sh ZIP [SCREENSHOT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
zip=$(realpath "$1")
shot=${2:-}
fixtures=$PWD/tests/fixtures/pdata

# shellcheck source=scripts/wine-env.sh
. scripts/wine-env.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/tomeril-smoke.XXXXXX")
wm_pid=""
app_pid=""
mounted=""
cleanup() {
    local rc=$?
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$mounted" ] && umount "$mounted" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    wine_env_stop
    rm -rf "$work"
    exit $rc
}
trap cleanup EXIT
# no Qt of the build machine on the path: the zip must carry everything
wine_env_start ""

openbox >/dev/null 2>&1 &
wm_pid=$!

# the menu's 終了 item, in client pixels (the menu has no frame)
exit_x=360
exit_y=179

# run_case NAME START_WITH EXPECT [LAUNCHER FILE TITLE]: LAUNCHER is tomeril.exe (the
# default) or a launcher of the zip, FILE the player file the run must write (default
# pdata.yen), TITLE a pattern of the menu window's title (default: exactly Tomeril).
# The zip is unpacked into $work/NAME, or into case_dir where that is set.
run_case() {
    local name=$1 start_with=$2 expect=$3 launcher=${4:-tomeril.exe} file=${5:-pdata.yen}
    local title=${6:-^Tomeril\$}
    local dir=${case_dir:-$work/$name}
    mkdir -p "$dir"
    unzip -q "$zip" -d "$dir"
    local app=$dir/Tomeril
    [ -n "$start_with" ] && cp "$fixtures/$start_with" "$app/pdata.yen"

    if [ "$launcher" = tomeril.exe ]; then
        (cd "$app" && exec env LOCPATH="$TOMERIL_WINE_LOCPATH" LC_ALL="$TOMERIL_WINE_LOCALE" wine ./tomeril.exe) >"$dir/wine.log" 2>&1 &
        app_pid=$!
    else
        # the launcher starts the program and returns at once
        (cd "$app" && wine_ja wine cmd /c "$launcher") >"$dir/wine.log" 2>&1
    fi
    local wid="" i
    for i in $(seq 1 120); do
        wid=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1 || true)
        [ -n "$wid" ] && break
        if [ -n "$app_pid" ] && ! kill -0 "$app_pid" 2>/dev/null; then
            break
        fi
        sleep 0.5
    done
    if [ -z "$wid" ]; then
        echo "smoke ($name): no window titled $title appeared" >&2
        cat "$dir/wine.log" >&2
        return 1
    fi
    sleep 1
    if [ -n "$shot" ] && command -v import >/dev/null; then
        import -window root "$shot"
        shot=""
    fi
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xdotool mousemove $((X + exit_x)) $((Y + exit_y))
    sleep 0.3
    xdotool mousemove $((X + exit_x + 1)) $((Y + exit_y))
    sleep 0.3
    xdotool click 1
    if [ -z "$app_pid" ]; then
        # started by a launcher: no process of ours to wait for; the window goes and the
        # file comes
        for i in $(seq 1 60); do
            xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 ||
                { cmp -s "$fixtures/$expect" "$app/$file" && break; }
            sleep 0.5
        done
        if xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; then
            echo "smoke ($name): the program did not end after 終了 was clicked" >&2
            return 1
        fi
        if ! cmp "$fixtures/$expect" "$app/$file" || [ -e "$app/pdata.yen" ]; then
            echo "smoke ($name): $file is not as expected, or pdata.yen was written" >&2
            return 1
        fi
        echo "smoke ($name): $launcher started the program, ended through 終了, $file as expected"
        return 0
    fi
    for i in $(seq 1 60); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.5
    done
    if kill -0 "$app_pid" 2>/dev/null; then
        echo "smoke ($name): the program did not end after 終了 was clicked" >&2
        return 1
    fi
    local rc=0
    wait "$app_pid" || rc=$?
    app_pid=""
    if [ $rc -ne 0 ]; then
        echo "smoke ($name): the program ended with code $rc" >&2
        return 1
    fi
    if ! cmp "$fixtures/$expect" "$app/pdata.yen"; then
        echo "smoke ($name): pdata.yen is not as expected" >&2
        return 1
    fi
    echo "smoke ($name): window \"Tomeril\" seen, ended through 終了, pdata.yen as expected"
}

run_case first-run "" empty.yen
run_case lf-file lf-only.yen three.yen
# where a student keeps it: Wine reads such names only in a Japanese UTF-8 locale
case_dir="$work/簿記 練習" run_case japanese-folder "" empty.yen
# a folder deep in the user's documents: 201 characters as Windows names it (Z:\...),
# short enough for every file of the zip (Tomeril\licenses\..., at most 52 more) to stay
# within Windows' 260
deep=$work/deep
while [ $((${#deep} + 2)) -lt 180 ]; do
    deep=$deep/documents
done
deep=$deep/$(printf 'a%.0s' $(seq $((201 - ${#deep} - 3))))
case_dir=$deep run_case deep-folder "" empty.yen
# the current edition's menu is titled Tomeril（現行範囲）; xdotool's patterns match bytes
run_case current-edition "" empty.yen tomeril-current.cmd pdata-current.yen '^Tomeril.'

# click_in WINDOW X Y: a click at client pixels of the window, placed by the X server
# itself (a window with Wine's own caption reports its place off by the caption), moved
# onto twice so that Wine sees the pointer arrive before the press
click_in() {
    xdotool mousemove --window "$1" "$2" "$3"
    sleep 0.3
    xdotool mousemove --window "$1" $(($2 + 1)) "$3"
    sleep 0.3
    xdotool click 1
}

# wait_window PATTERN: the id of the first visible window whose title matches, once there
wait_window() {
    local wid="" i
    for i in $(seq 1 120); do
        wid=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$wid" ] && { echo "$wid"; return 0; }
        kill -0 "$app_pid" 2>/dev/null || return 1
        sleep 0.5
    done
    return 1
}

# answer_one APP WHERE: the program in APP started, 仕訳開始; on the selection (決定 has
# the focus) Shift+Tab to the list, the first player (佐藤 of three.yen), Enter; 正誤確認
# on the empty grid (a wrong answer, judged and kept at once); its entry shown. $w is
# then the drill's window.
answer_one() {
    local app=$1 where=$2
    (cd "$app" && exec env LOCPATH="$TOMERIL_WINE_LOCPATH" LC_ALL="$TOMERIL_WINE_LOCALE" wine ./tomeril.exe) >"$where/wine.log" 2>&1 &
    app_pid=$!
    step '^Tomeril$' "the menu" || return 1
    # 仕訳開始, the top item (its label 765 twips down)
    click_in "$w" 360 59
    step 'プレイヤーセレクト' "the player selection" || return 1
    xdotool key shift+Tab
    sleep 0.3
    xdotool key Down
    sleep 0.3
    xdotool key Return
    step '佐藤' "the drill for 佐藤" || return 1
    # 正誤確認 (6960, 1680 twips); the entry is shown two seconds later
    click_in "$w" 524 124
    sleep 3
}

# step PATTERN WHAT: $w the window titled PATTERN, or a failure that says WHAT is missing
step() {
    if ! w=$(wait_window "$1"); then
        echo "smoke (answer): $2 did not appear" >&2
        return 1
    fi
    sleep 1
}

# answers_of RECORD: the number of answers the record holds for 佐藤, once it is whole
answers_of() {
    python3 - "$1" <<'PY'
import sqlite3, sys
db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
if db.execute("PRAGMA integrity_check").fetchone()[0] != "ok":
    print("a damaged record")
else:
    print(db.execute("SELECT count(*) FROM answers JOIN players ON players.id = answers.player_id"
                     " WHERE players.name = '佐藤'").fetchone()[0])
PY
}

# A question answered in 「簿記 練習」, by mouse and keys as a student would
# (answer_one), then 仕訳終了, no review (Esc), the result closed (Enter), 終了. The study
# record must then be tomeril-history.sqlite3 beside the program, under that name,
# holding the one answer for 佐藤, and pdata.yen the practice's counters. Then once more,
# ended by force right after the answer was judged (Wine's end of a killed process): the
# record is whole and holds both answers, and pdata.yen is as the first run left it.
answer_case() {
    local dir="$work/answer/簿記 練習" w
    mkdir -p "$dir"
    unzip -q "$zip" -d "$dir"
    local app=$dir/Tomeril
    cp "$fixtures/three.yen" "$app/pdata.yen"
    answer_one "$app" "$dir" || { cat "$dir/wine.log" >&2; return 1; }
    # 仕訳終了, above 正誤確認
    click_in "$w" 524 92
    step '確認' "the offer of a review" || return 1
    xdotool key Escape
    step 'プレイ結果' "the result" || return 1
    xdotool key Return
    ends_by_exit answer || return 1
    local record=$app/tomeril-history.sqlite3 answers
    if [ ! -f "$record" ]; then
        echo "smoke (answer): no study record beside the program in $dir; the folder holds:" >&2
        ls -la "$app" >&2
        cat "$dir/wine.log" >&2
        return 1
    fi
    answers=$(answers_of "$record")
    if [ "$answers" != 1 ]; then
        echo "smoke (answer): the record holds $answers answers of 佐藤, not 1" >&2
        return 1
    fi
    if cmp -s "$fixtures/three.yen" "$app/pdata.yen"; then
        echo "smoke (answer): pdata.yen does not hold the practice" >&2
        return 1
    fi
    cp "$app/pdata.yen" "$work/after-first-run.yen"

    answer_one "$app" "$dir" || { cat "$dir/wine.log" >&2; return 1; }
    kill -KILL "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    answers=$(answers_of "$record")
    if [ "$answers" != 2 ] || ! cmp -s "$work/after-first-run.yen" "$app/pdata.yen"; then
        echo "smoke (answer): killed after an answer, the record holds $answers answers of 佐藤, not 2, or pdata.yen changed" >&2
        return 1
    fi
    echo "smoke (answer): a question answered in 「簿記 練習」, kept in the record beside the program, also by a run ended by force"
}
# ends_by_exit NAME: 終了 clicked on the menu, and the program gone with code 0
ends_by_exit() {
    local w i rc=0
    w=$(wait_window '^Tomeril$') || { echo "smoke ($1): no menu" >&2; return 1; }
    sleep 1
    click_in "$w" "$exit_x" "$exit_y"
    for i in $(seq 1 60); do
        kill -0 "$app_pid" 2>/dev/null || break
        # the question that a failed write asks: 控えを残して終了, the second button
        if xdotool search --onlyvisible --name 'プレイヤーデータ' >/dev/null 2>&1; then
            sleep 1
            xdotool key Tab
            sleep 0.3
            xdotool key space
            sleep 1
        fi
        sleep 0.5
    done
    if kill -0 "$app_pid" 2>/dev/null; then
        echo "smoke ($1): the program did not end after 終了 was clicked" >&2
        return 1
    fi
    wait "$app_pid" || rc=$?
    app_pid=""
    [ $rc -eq 0 ] || { echo "smoke ($1): the program ended with code $rc" >&2; return 1; }
}

# A data folder (--data-dir) on a disk that fills up during the run: at 終了 the write
# fails, the user is told where the run's table is kept (%APPDATA%\Tomeril, on another
# disk) and quits keeping it; the file stays as it was. The next start, with room again,
# offers the table (taken in with Enter) and the exit saves it; the copy then goes.
full_disk_case() {
    if [ "$(id -u)" != 0 ]; then
        echo "smoke (full-disk): skipped: mounting a small disk needs root"
        return 0
    fi
    local dir=$work/full-disk data=$work/full-disk-data
    mkdir -p "$dir" "$data"
    if ! mount -t tmpfs -o size=64k tmpfs "$data"; then
        echo "smoke (full-disk): skipped: no small disk can be mounted here"
        return 0
    fi
    mounted=$data
    unzip -q "$zip" -d "$dir"
    cp "$fixtures/lf-only.yen" "$data/pdata.yen"
    local appdata keep
    appdata=$(wine_ja wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
    keep=$(wine_ja winepath -u "$appdata\\Tomeril" 2>/dev/null)
    local winData="Z:${data//\//\\}"
    (cd "$dir/Tomeril" && exec env LOCPATH="$TOMERIL_WINE_LOCPATH" LC_ALL="$TOMERIL_WINE_LOCALE" wine ./tomeril.exe --data-dir "$winData") >"$dir/wine.log" 2>&1 &
    app_pid=$!
    wait_window '^Tomeril$' >/dev/null || { echo "smoke (full-disk): no menu" >&2; return 1; }
    dd if=/dev/zero of="$data/filler" bs=512 2>/dev/null || true
    ends_by_exit full-disk || return 1
    local kept
    kept=$(ls "$keep"/unsaved-*-pdata.yen 2>/dev/null | head -n 1 || true)
    if [ -z "$kept" ] || ! cmp -s "$fixtures/three.yen" "$kept" ||
        ! cmp -s "$fixtures/lf-only.yen" "$data/pdata.yen"; then
        echo "smoke (full-disk): the table was not kept in $keep, or pdata.yen changed" >&2
        ls -la "$keep" "$data" >&2
        return 1
    fi
    rm -f "$data/filler"
    (cd "$dir/Tomeril" && exec env LOCPATH="$TOMERIL_WINE_LOCPATH" LC_ALL="$TOMERIL_WINE_LOCALE" wine ./tomeril.exe --data-dir "$winData") >"$dir/wine.log" 2>&1 &
    app_pid=$!
    if ! wait_window 'プレイヤーデータ' >/dev/null; then
        echo "smoke (full-disk): the kept table was not offered at the next start" >&2
        return 1
    fi
    sleep 1
    xdotool key Return
    ends_by_exit full-disk || return 1
    if ! cmp -s "$fixtures/three.yen" "$data/pdata.yen" || [ -e "$kept" ]; then
        echo "smoke (full-disk): the table taken in was not saved, or its copy stayed" >&2
        return 1
    fi
    umount "$data" && mounted=""
    echo "smoke (full-disk): the table kept in %APPDATA%\\Tomeril at a full disk, offered and saved at the next start"
}
answer_case
full_disk_case
