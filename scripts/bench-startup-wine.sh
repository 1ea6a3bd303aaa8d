#!/usr/bin/env bash
# The Windows form of scripts/bench-startup.sh, under Wine: the cross-built tomeril.exe,
# copied into a program folder that holds the ten-player file, and bench_bare.exe (the
# same bare window, cross-built), alternately, in one Wine prefix on one Xvfb with
# openbox. LD_PRELOAD does not reach a Windows program, so the hook is a Qt generic plugin
# (bench/firstPaintPlugin.cpp) that both load through QT_QPA_GENERIC_PLUGINS (given to
# Wine as WINEQT_*); it ends each at the first paint of its first top-level window and
# writes the time, the peak working set and the CPU time at that moment. The time counts
# from just before `wine` is started (which includes Wine's own start of a process) and,
# apart, from the process's creation time. Prints both medians and their ratios.
# Usage: scripts/bench-startup-wine.sh [runs]   (default 25 of each, after 3 warm-ups of each)
# BUILD_DIR_WINDOWS names the cross build (default build-windows/, as scripts/windows.sh);
# BENCH_NO_BUILD=1 skips building; TOMERIL_WINEPREFIX keeps a prefix between runs.
# The floor and the plugin are a project of their own (bench/wine/), built into
# <build>/bench-wine, so that the Windows build, its tests and its zip do not change.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-25}
build=${BUILD_DIR_WINDOWS:-$root/build-windows}
case $build in /*) ;; *) build=$root/$build ;; esac
jobs=${TOMERIL_JOBS:-4}

for p in wine wineserver Xvfb openbox x86_64-w64-mingw32-g++-posix python3; do
    command -v "$p" >/dev/null || { echo "missing $p (bash scripts/windows.sh installs it)" >&2; exit 1; }
done
# Qt and SQLite for Windows, built once and cached by scripts/windows.sh
qt=$(bash scripts/windows-qt.sh)
sqlite=$(bash scripts/windows-sqlite.sh)

if [ "${BENCH_NO_BUILD:-0}" != 1 ]; then
    [ -f "$build/CMakeCache.txt" ] ||
        "$qt/bin/qt-cmake" -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DTOMERIL_WERROR=ON -DTOMERIL_BENCH=OFF \
            -DSQLite3_INCLUDE_DIR="$sqlite/include" -DSQLite3_LIBRARY="$sqlite/lib/libsqlite3.a" \
            -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/wine-run.sh" >/dev/null
    cmake --build "$build" -j"$jobs" --target tomeril >/dev/null
    [ -f "$build/bench-wine/CMakeCache.txt" ] ||
        "$qt/bin/qt-cmake" -S bench/wine -B "$build/bench-wine" -G Ninja \
            -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build/bench-wine" -j"$jobs" >/dev/null
fi
bare=$build/bench-wine/bench_bare.exe
plugins=$build/bench-wine/plugins
for f in "$build/tomeril.exe" "$bare" "$plugins/generic/tomeril_first_paint.dll"; do
    [ -e "$f" ] || { echo "missing $f" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tomeril-startup-wine-XXXXXX")
wm_pid=""
# shellcheck source=scripts/wine-env.sh
. scripts/wine-env.sh
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    wine_env_stop
    rm -rf "$work"
}
trap cleanup EXIT
wine_env_start "$qt"

openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

# a program folder as a user unpacks it: the program with its player file beside it
# (Qt's libraries and plugins are found through WINEPATH, alike for both)
mkdir "$work/app"
cp "$build/tomeril.exe" "$work/app/tomeril.exe"
cp "$root/tests/fixtures/pdata/ten.yen" "$work/app/pdata.yen"

cat >"$work/bench.py" <<'PY'
import os, statistics, subprocess, sys, time

work, app_dir, bare, plugins, runs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5])
def win(path):
    return "Z:" + path.replace("/", "\\")
programs = {"tomeril": os.path.join(app_dir, "tomeril.exe"), "floor": bare}
# the window each is expected to paint first: the menu, and the bare QWidget
windows = {"tomeril": "frmMenu", "floor": "QWidget"}
player_file = os.path.join(app_dir, "pdata.yen")
original = open(player_file, "rb").read()
out = os.path.join(work, "first-paint")
env = dict(os.environ, WINEQT_QPA_GENERIC_PLUGINS="tomeril_first_paint",
           WINEQT_PLUGIN_PATH=win(plugins), TOMERIL_FIRST_PAINT=win(out),
           LC_ALL=os.environ["TOMERIL_WINE_LOCALE"], LOCPATH=os.environ["TOMERIL_WINE_LOCPATH"])
EPOCH_1601 = 116444736000000000  # 100 ns ticks from 1601 to 1970

def run(k):
    """Spawn to first paint (ms), creation to first paint (ms), peak working set at it
    (KiB) and CPU time until it (ms)."""
    exe = programs[k]
    if os.path.exists(out):
        os.remove(out)
    t0 = time.time_ns() // 100 + EPOCH_1601
    p = subprocess.Popen(["wine", exe], env=env, cwd=os.path.dirname(exe),
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        _, err = p.communicate(timeout=120)
    except subprocess.TimeoutExpired:
        p.kill()
        sys.exit(f"{exe} did not end at its first paint")
    if p.returncode != 0 or not os.path.exists(out):
        sys.exit(f"{exe} ended with {p.returncode} and no first paint: {err.decode(errors='replace')}")
    fields = open(out).read().split()
    if fields[4:] != [windows[k]]:
        sys.exit(f"{exe} painted {fields[4:]} first, not {windows[k]}")
    now, created, peak, cpu = (int(x) for x in fields[:4])
    return (now - t0) / 1e4, (now - created) / 1e4, peak / 1024, cpu / 1e4

for _ in range(3):  # warm-up: page cache, the prefix's font cache
    for k in programs:
        run(k)
res = {k: {"spawn": [], "created": [], "kib": [], "cpu": []} for k in programs}
for i in range(runs):
    # alternate, and change which goes first, so that drifts of the machine fall on both alike
    for k in (list(programs) if i % 2 == 0 else list(reversed(programs))):
        for name, v in zip(("spawn", "created", "kib", "cpu"), run(k)):
            res[k][name].append(v)
if open(player_file, "rb").read() != original:
    sys.exit("the start-up changed the player file")

med = statistics.median
print(f"{runs} alternating runs each, to the first paint, under Wine on Xvfb with openbox")
print(f"{'':10}{'spawn ms':>10}{'min':>8}{'max':>8}{'created ms':>12}{'min':>8}{'max':>8}"
      f"{'CPU ms':>9}{'peak WS MiB':>13}")
for k in programs:
    r = res[k]
    print(f"{k:10}{med(r['spawn']):10.1f}{min(r['spawn']):8.1f}{max(r['spawn']):8.1f}"
          f"{med(r['created']):12.1f}{min(r['created']):8.1f}{max(r['created']):8.1f}"
          f"{med(r['cpu']):9.1f}{med(r['kib']) / 1024:13.1f}")
def ratio(name):
    return med(res["tomeril"][name]) / med(res["floor"][name])
print(f"first paint tomeril/floor, from the spawn of wine: {ratio('spawn'):.3f}x")
print(f"first paint tomeril/floor, from the process's creation: {ratio('created'):.3f}x")
print(f"peak working set tomeril/floor: {ratio('kib'):.3f}x")
print(f"CPU time until the first paint tomeril/floor: {ratio('cpu'):.3f}x")
PY

echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
python3 "$work/bench.py" "$work" "$work/app" "$bare" "$plugins" "$runs"
