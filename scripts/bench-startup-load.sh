#!/usr/bin/env bash
# The in-process start-up against its floor: runs bench_startup (Tomeril's own start-up up to the first
# paint of the menu, on a program folder holding the ten-player fixture) and bench_floor
# (a bare 460 x 240 window with one Japanese label) alternately under one Xvfb, and prints
# the median wall time (and CPU time, user + system) and the median peak resident memory
# of each, and their ratios.
# Usage: scripts/bench-startup-load.sh [runs]   (default 20 runs of each, after 3 warm-ups)
# BENCH_DIR names the folder holding the two programs (default build-bench/bench).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-20}
bin=${BENCH_DIR:-$root/build-bench/bench}
for p in bench_startup bench_floor; do
    [ -x "$bin/$p" ] || { echo "missing $bin/$p (build first: scripts/bench.sh)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tomeril-startup-XXXXXX")
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number when it is ready.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" 2>"$work/xvfb.log" &
xvfb_pid=$!
read -r -t 20 display <"$work/displayfd" || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
echo "Xvfb on :$display"

mkdir "$work/app"
cp "$root/tests/fixtures/pdata/ten.yen" "$work/app/pdata.yen"

DISPLAY=":$display" QT_QPA_PLATFORM=xcb python3 - "$bin" "$work/app" "$runs" <<'PY'
import os, re, statistics, subprocess, sys, time

bin_dir, app_dir, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
programs = {
    "tomeril": [os.path.join(bin_dir, "bench_startup"), app_dir],
    "floor": [os.path.join(bin_dir, "bench_floor")],
}
original = open(os.path.join(app_dir, "pdata.yen"), "rb").read()

def timed(cmd):
    """Wall time (ms, monotonic clock) and peak resident memory (KiB) of one run."""
    t0 = time.monotonic()
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(p.pid, 0)
    t1 = time.monotonic()
    err = p.stderr.read().decode(errors="replace")
    p.stderr.close()
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode != 0:
        sys.exit(f"{cmd[0]} failed ({p.returncode}): {err}")
    return (t1 - t0) * 1000.0, usage.ru_maxrss, (usage.ru_utime + usage.ru_stime) * 1000.0

def gnu_time_rss(cmd):
    """Peak resident memory (KiB) as GNU time -v reports it."""
    r = subprocess.run(["/usr/bin/time", "-v"] + cmd, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        sys.exit(f"{cmd[0]} failed under /usr/bin/time: {r.stderr}")
    m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", r.stderr)
    return int(m.group(1))

for _ in range(3):  # warm-up: caches, fontconfig
    for cmd in programs.values():
        timed(cmd)

cpu = {k: [] for k in programs}
wall = {k: [] for k in programs}
rss = {k: [] for k in programs}
gnu = {k: [] for k in programs}
for i in range(runs):
    # alternate, and change which goes first, so that drifts in the machine's load
    # fall on both alike
    order = list(programs) if i % 2 == 0 else list(reversed(programs))
    for k in order:
        ms, kib, cpu_ms = timed(programs[k])
        wall[k].append(ms)
        cpu[k].append(cpu_ms)
        rss[k].append(kib)
for i in range(runs):
    order = list(programs) if i % 2 == 0 else list(reversed(programs))
    for k in order:
        gnu[k].append(gnu_time_rss(programs[k]))

if open(os.path.join(app_dir, "pdata.yen"), "rb").read() != original:
    sys.exit("the start-up changed the player file")

med = lambda xs: statistics.median(xs)
print(f"{runs} runs each, alternating, QT_QPA_PLATFORM=xcb under Xvfb")
print(f"{'':10}{'median ms':>12}{'min ms':>10}{'max ms':>10}{'CPU ms':>10}"
      f"{'peak RSS MiB':>15}{'GNU time MiB':>15}")
for k in programs:
    print(f"{k:10}{med(wall[k]):12.1f}{min(wall[k]):10.1f}{max(wall[k]):10.1f}{med(cpu[k]):10.1f}"
          f"{med(rss[k]) / 1024:15.1f}{med(gnu[k]) / 1024:15.1f}")
t_ratio = med(wall["tomeril"]) / med(wall["floor"])
m_ratio = med(gnu["tomeril"]) / med(gnu["floor"])
print(f"start-up ratio tomeril/floor: {t_ratio:.2f} (goal <= 1.20); "
      f"CPU time ratio {med(cpu['tomeril']) / med(cpu['floor']):.2f}")
print(f"peak memory ratio tomeril/floor: {m_ratio:.2f} (goal <= 1.20)")
PY
