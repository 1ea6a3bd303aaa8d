#!/usr/bin/env bash
# Builds the benchmarks (Release, into build-bench/) and runs every one of them, then the
# start-up comparison against a bare Qt window (scripts/bench-startup.sh).
# Usage: scripts/bench.sh [startup runs]   BENCH_NO_BUILD=1 skips the build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-bench

bash scripts/setup.sh time
if [ "${BENCH_NO_BUILD:-0}" != 1 ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOMERIL_BENCH=ON >/dev/null
    cmake --build "$build" -j"$(nproc)" --target bench_chart bench_quest bench_drill \
        bench_check bench_players bench_startup bench_floor
fi

echo "== $(date '+%Y-%m-%d %H:%M %Z'), $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
export QT_QPA_PLATFORM=offscreen
for b in bench_quest bench_drill bench_check bench_players bench_chart; do
    echo "== $b"
    "$build/bench/$b" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
done

echo "== start-up against the floor"
unset QT_QPA_PLATFORM
BENCH_DIR=$build/bench bash scripts/bench-startup.sh "${1:-20}"
