#!/usr/bin/env bash
# The Windows program unzipped into a folder it cannot write that already holds a
# pdata.yen and a study record, under Wine (run by ctest of the Windows build): the
# folder is found unwritable by trying, not by the file's read-only attribute, so the run
# starts from that file, says once, with the path as Windows writes it, that the records
# now go to %APPDATA%\Tomeril, carries the study record there (whole, as SQLite reads it
# back) and says so too, and leaves the folder as it was.
# Arguments: tomeril.exe, the player file to put beside it. Exit 77: skipped.
set -uo pipefail
exe=$1
fixture=$2
here=$(cd "$(dirname "$0")/../.." && pwd)
if [ "$(id -u)" != 0 ]; then
    echo "skipped: a read-only folder for root (Wine runs as root in CI) needs a bind mount"
    exit 77
fi
tmp=$(mktemp -d)
prog=$tmp/prog
own=
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    umount "$prog" 2>/dev/null
    # the prefix's own per-user files as they were
    if [ -n "$own" ]; then
        rm -f "$own" "$own_record"
        [ -f "$tmp/own-before" ] && mv "$tmp/own-before" "$own"
        [ -f "$tmp/record-before" ] && mv "$tmp/record-before" "$own_record"
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
mkdir "$prog"
cp "$exe" "$prog/tomeril.exe"
cp "$fixture" "$prog/pdata.yen"
chmod 0644 "$prog/pdata.yen"
# a record of an earlier run beside the program, told apart by a row of its own
python3 - "$prog/tomeril-history.sqlite3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.executescript("CREATE TABLE marker (text TEXT); INSERT INTO marker VALUES ('簿記 練習');")
db.commit()
db.close()
PY
if ! mount --bind "$prog" "$prog" || ! mount -o remount,ro,bind "$prog"; then
    echo "skipped: no read-only bind mount can be made here"
    exit 77
fi
before=$(ls -lA --time-style=full-iso "$prog")
# Wine in the prefix's own locale: a Wine process in another one makes Wine write that
# locale's defaults over the prefix's settings (the short date the other tests read)
ja=(env LC_ALL="${TOMERIL_WINE_LOCALE:-ja_JP.UTF-8}")
[ -n "${TOMERIL_WINE_LOCPATH:-}" ] && ja+=(LOCPATH="$TOMERIL_WINE_LOCPATH")
appdata=$("${ja[@]}" wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
target="$appdata\\Tomeril\\pdata.yen"
record_target="$appdata\\Tomeril\\tomeril-history.sqlite3"
# the first run of this copy: no per-user file yet (one an earlier test left is put back)
own=$("${ja[@]}" winepath -u "$target" 2>/dev/null)
[ -n "$own" ] || { echo "skipped: Wine cannot name the per-user folder"; exit 77; }
[ -f "$own" ] && mv "$own" "$tmp/own-before"
own_record=$(dirname "$own")/tomeril-history.sqlite3
[ -f "$own_record" ] && mv "$own_record" "$tmp/record-before"
QT_QPA_PLATFORM=offscreen bash "$here/scripts/wine-run.sh" "$prog/tomeril.exe" \
    >"$tmp/out" 2>"$tmp/err" &
pid=$!
for _ in $(seq 1 180); do
    grep -qF "$target" "$tmp/err" && break
    sleep 0.5
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=
status=0
if ! grep -qF "$target" "$tmp/err"; then
    echo "FAIL: no word that the records go to $target; the program said:"
    cat "$tmp/err"
    status=1
elif ! grep -q "書き込めないため" "$tmp/err"; then
    echo "FAIL: the notice does not say why:"
    cat "$tmp/err"
    status=1
elif ! grep -qF "$record_target" "$tmp/err" || ! grep -q "写しました" "$tmp/err"; then
    echo "FAIL: no word that the study record was carried to $record_target:"
    cat "$tmp/err"
    status=1
else
    echo "told: $(grep -F "$target" "$tmp/err" | head -1)"
fi
carried=$(python3 - "$own_record" <<'PY' 2>&1
import sqlite3, sys
db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
print(db.execute("SELECT text FROM marker").fetchone()[0])
PY
)
if [ "$carried" != "簿記 練習" ]; then
    echo "FAIL: the study record in $own_record is not the one beside the program: $carried"
    status=1
fi
after=$(ls -lA --time-style=full-iso "$prog")
if [ "$after" != "$before" ]; then
    echo "FAIL: the read-only folder changed"
    diff <(echo "$before") <(echo "$after")
    status=1
fi
[ $status -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $status
