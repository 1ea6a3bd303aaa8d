#!/usr/bin/env bash
# The real program's start-up against a bare Qt window, as a user meets it: build/tomeril,
# copied into a program folder that holds the ten-player file, started as a process, and
# bench_bare (a QWidget with one Japanese QLabel in Qt's default font, nothing of the
# program's), alternately, on one Xvfb with a window manager (openbox) and a session bus
# (dbus-run-session). A hook preloaded into both (bench/firstPaintHook.cpp, LD_PRELOAD)
# ends each at the first paint of its first top-level window and writes the time and the
# peak resident memory (VmHWM) at that moment; the time counts from just before the
# process is started. Prints both medians and their ratios.
# Usage: scripts/bench-startup.sh [runs]   (default 61 of each, after 3 warm-ups of each; on a
# shared machine a median of fewer moves by several per cent from run to run)
# BUILD_DIR names the build (default build/); BENCH_NO_BUILD=1 skips building the three
# targets; TOMERIL_BENCH_PROGRAM names another tomeril to compare (an older build, say).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-61}
build=${BUILD_DIR:-$root/build}
case $build in /*) ;; *) build=$root/$build ;; esac

if [ "${BENCH_NO_BUILD:-0}" != 1 ]; then
    [ -f "$build/CMakeCache.txt" ] ||
        cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
    cmake --build "$build" -j"${TOMERIL_JOBS:-4}" --target tomeril bench_bare tomeril_first_paint \
        >/dev/null
fi
hook=$build/bench/libtomeril_first_paint.so
for f in "$build/tomeril" "$build/bench/bench_bare" "$hook"; do
    [ -e "$f" ] || { echo "missing $f (is the build configured with TOMERIL_BENCH=ON?)" >&2; exit 1; }
done
for p in Xvfb openbox dbus-run-session xprop; do
    command -v "$p" >/dev/null || { echo "missing $p (bash scripts/setup.sh)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tomeril-startup-XXXXXX")
# A login session's runtime folder is in memory (/run/user/<uid>), and the program keeps its
# per-user lock there; without one Qt falls back to a folder on the disk, where that lock's
# flush to the disk would be measured. Both programs get one in memory where the system
# has /dev/shm, or the session's own.
runtime=""
if [ -z "${XDG_RUNTIME_DIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    runtime=$(mktemp -d /dev/shm/tomeril-runtime-XXXXXX)
    chmod 700 "$runtime"
    export XDG_RUNTIME_DIR=$runtime
fi
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
    if [ -n "$runtime" ]; then rm -rf "$runtime"; fi
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number when it is ready.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" 2>"$work/xvfb.log" &
xvfb_pid=$!
read -r -t 20 display <"$work/displayfd" || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"

# a program folder as a user unpacks it: the program with its player file beside it
mkdir "$work/app"
cp "${TOMERIL_BENCH_PROGRAM:-$build/tomeril}" "$work/app/tomeril"
cp "$root/tests/fixtures/pdata/ten.yen" "$work/app/pdata.yen"

cat >"$work/session.sh" <<'SH'
set -euo pipefail
openbox >"$1/openbox.log" 2>&1 &
wm=$!
# the window manager is ready once it names itself on the root window
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
shift
python3 "$@"
rc=$?
kill "$wm" 2>/dev/null || true
exit $rc
SH

cat >"$work/bench.py" <<'PY'
import os, statistics, subprocess, sys, time

work, app_dir, bare, hook, runs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5])
# the floor is the bare window whose label has its geometry; "moved" is the older floor,
# its label placed with move() alone and sized by Qt at the show
programs = {"tomeril": [os.path.join(app_dir, "tomeril")], "floor": [bare],
            "moved": [bare, "moved"]}
player_file = os.path.join(app_dir, "pdata.yen")
original = open(player_file, "rb").read()
out = os.path.join(work, "first-paint")
env = dict(os.environ, QT_QPA_PLATFORM="xcb", LD_PRELOAD=hook, TOMERIL_FIRST_PAINT=out)

def run(cmd):
    """Spawn to first paint (ms), VmHWM at it (KiB) and CPU time until it (ms)."""
    if os.path.exists(out):
        os.remove(out)
    t0 = time.monotonic_ns()
    p = subprocess.Popen(cmd, env=env, cwd=work, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE)
    try:
        _, err = p.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        p.kill()
        sys.exit(f"{cmd[0]} did not end at its first paint")
    if p.returncode != 0 or not os.path.exists(out):
        sys.exit(f"{cmd[0]} ended with {p.returncode} and no first paint: {err.decode(errors='replace')}")
    ns, kib, cpu_ns = (int(x) for x in open(out).read().split())
    return (ns - t0) / 1e6, kib, cpu_ns / 1e6

for _ in range(3):  # warm-up: page cache, fontconfig's cache
    for cmd in programs.values():
        run(cmd)
ms = {k: [] for k in programs}
kib = {k: [] for k in programs}
cpu = {k: [] for k in programs}
for i in range(runs):
    # alternate, and change which goes first, so that drifts of the machine fall on both alike
    for k in (list(programs) if i % 2 == 0 else list(reversed(programs))):
        t, m, c = run(programs[k])
        ms[k].append(t)
        kib[k].append(m)
        cpu[k].append(c)
if open(player_file, "rb").read() != original:
    sys.exit("the start-up changed the player file")

med = statistics.median
print(f"{runs} alternating runs each, spawn to first paint, xcb on Xvfb with openbox and a session bus")
print(f"{'':10}{'median ms':>11}{'min ms':>9}{'max ms':>9}{'CPU ms':>9}{'VmHWM MiB':>11}")
for k in programs:
    print(f"{k:10}{med(ms[k]):11.1f}{min(ms[k]):9.1f}{max(ms[k]):9.1f}{med(cpu[k]):9.1f}"
          f"{med(kib[k]) / 1024:11.1f}")
t = med(ms["tomeril"]) / med(ms["floor"])
m = med(kib["tomeril"]) / med(kib["floor"])
print(f"first paint tomeril/floor: {t:.3f}x (goal <= 1.10)")
print(f"peak memory tomeril/floor: {m:.3f}x (goal <= 1.10)")
print(f"CPU time until the first paint tomeril/floor: {med(cpu['tomeril']) / med(cpu['floor']):.3f}x")
print(f"against the older floor (label moved): first paint {med(ms['tomeril']) / med(ms['moved']):.3f}x, "
      f"peak memory {med(kib['tomeril']) / med(kib['moved']):.3f}x")
PY

echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
# (the session bus may say that it cannot raise its file limit, which does not matter here)
dbus-run-session -- bash "$work/session.sh" "$work" "$work/bench.py" "$work" "$work/app" \
    "$build/bench/bench_bare" "$hook" "$runs" 2> >(grep -v 'Failed to set fd limit' >&2)
