#!/usr/bin/env bash
# The Windows build's test runner (CMAKE_CROSSCOMPILING_EMULATOR): runs a program
# under Wine in the prefix that scripts/windows.sh prepared. With --qtest first, the
# program is a Qt Test executable: under Wine its console output is not passed on
# reliably, so it writes its log to a file, which is printed afterwards.
set -uo pipefail
qtest=0
if [ "${1:-}" = "--qtest" ]; then
    qtest=1
    shift
fi
exe=$1
shift
if [ -z "${WINEPREFIX:-}" ]; then
    echo "wine-run: WINEPREFIX is not set; run the Windows tests through scripts/windows.sh" >&2
    exit 2
fi
# Wine keeps the host's QT_* variables from Windows programs and passes WINEQT_* on
# as QT_* instead.
for v in $(compgen -e); do
    case $v in
    QT_*) export "WINE$v=${!v}" ;;
    esac
done
locale=(env LC_ALL="${TOMERIL_WINE_LOCALE:-ja_JP.UTF-8}")
# the Japanese locale that scripts/wine-env.sh compiled, where the machine has none
[ -n "${TOMERIL_WINE_LOCPATH:-}" ] && locale+=(LOCPATH="$TOMERIL_WINE_LOCPATH")
if [ $qtest -eq 0 ]; then
    exec "${locale[@]}" wine "$exe" "$@"
fi
log=$(mktemp "${TMPDIR:-/tmp}/tomeril-qtest.XXXXXX")
"${locale[@]}" wine "$exe" -o "Z:${log//\//\\},txt" "$@"
rc=$?
# Qt Test writes the messages into the log in the Windows code page (932) and the names
# of data rows as they were given (UTF-8): each line shown in UTF-8
python3 - "$log" <<'EOF'
import sys
out = sys.stdout.buffer
for line in open(sys.argv[1], "rb"):
    try:
        line.decode("utf-8")
        out.write(line)
    except UnicodeDecodeError:
        out.write(line.decode("cp932", "replace").encode("utf-8"))
EOF
rm -f "$log"
exit $rc
