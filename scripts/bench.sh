#!/usr/bin/env bash
# Builds the benchmarks (Release, into build-bench/) and runs every one of them, then the
# start-up comparisons against a bare Qt window: the real program's
# (scripts/bench-startup.sh) and the in-process one (scripts/bench-startup-load.sh), and
# the study record at 10 k, 100 k and 1 M answers (scripts/bench-record.sh).
# Usage: scripts/bench.sh [startup runs]   BENCH_NO_BUILD=1 skips the build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-bench

bash scripts/setup.sh time sqlite3
if [ "${BENCH_NO_BUILD:-0}" != 1 ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOMERIL_BENCH=ON >/dev/null
    cmake --build "$build" -j"$(nproc)" --target bench_chart bench_quest bench_drill \
        bench_check bench_players bench_startup bench_floor tomeril bench_bare tomeril_first_paint \
        fill_history bench_record
fi

echo "== $(date '+%Y-%m-%d %H:%M %Z'), $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
export QT_QPA_PLATFORM=offscreen
for b in bench_quest bench_drill bench_check bench_players bench_chart; do
    echo "== $b"
    "$build/bench/$b" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
done

echo "== the study record at its sizes against the sqlite3 command line"
BUILD_DIR=$build bash scripts/bench-record.sh

unset QT_QPA_PLATFORM
echo "== the real program's start-up against a bare window"
BUILD_DIR=$build BENCH_NO_BUILD=1 bash scripts/bench-startup.sh ${1:+"$1"}
echo "== the in-process start-up against its floor"
BENCH_DIR=$build/bench bash scripts/bench-startup-load.sh "${1:-20}"
