#!/usr/bin/env bash
# Runs atspi_check.py on the real program: a private X server with a window manager, a
# session bus with the accessibility bus on it. Exits 77 (skipped) when any of that
# cannot be had on this machine.
# usage: atspi_check.sh PATH_TO_TOMERIL FIXTURE [SCRIPT]   (SCRIPT: atspi_check.py)
set -u
program=$1
fixture=$2
script=${3:-$(cd "$(dirname "$0")" && pwd)/atspi_check.py}
here=$(cd "$(dirname "$0")" && pwd)
skip() {
    echo "SKIP: $*"
    exit 77
}
for t in Xvfb openbox dbus-run-session xdotool; do
    command -v "$t" >/dev/null || skip "$t is missing (scripts/setup.sh installs it)"
done
launcher=
for l in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$l" ] && launcher=$l
done
[ -n "$launcher" ] || skip "at-spi-bus-launcher is missing (at-spi2-core)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is missing"

work=$(mktemp -d)
xpid=
wpid=
cleanup() {
    [ -n "$wpid" ] && kill "$wpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cp "$program" "$work/tomeril" && cp "$fixture" "$work/pdata.yen" && chmod u+w "$work/pdata.yen" ||
    skip "cannot set up a program folder"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || skip "Xvfb did not start"
export DISPLAY=:$(head -n1 "$work/display")
openbox >/dev/null 2>&1 &
wpid=$!
sleep 0.5

# Under the sanitizer build the program's leak check is left to the in-process tests: once in
# many runs on the accessibility bus, LeakSanitizer reported 108 bytes kept by Qt Gui at exit
# (only Qt's frames could be read in the stack), which says nothing of what this test checks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# the checks import their shared helpers from beside them: no byte code left in the sources
export PYTHONDONTWRITEBYTECODE=1
export LAUNCHER=$launcher HERE=$here WORK=$work SCRIPT=$script
timeout 180 dbus-run-session -- bash -c '
    "$LAUNCHER" --launch-immediately >/dev/null 2>&1 &
    for _ in $(seq 50); do
        /usr/bin/python3 -c "import pyatspi; pyatspi.Registry.getDesktop(0).childCount" \
            >/dev/null 2>&1 && break
        sleep 0.1
    done
    /usr/bin/python3 "$SCRIPT" "$WORK"
    status=$?
    kill %1 2>/dev/null
    exit $status
' 2> >(grep -v -e "Failed to set fd limit" -e "keyEventError" -e "XDG_RUNTIME_DIR" >&2)
