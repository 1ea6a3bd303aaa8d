#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ into build-fuzz/ (clang-14) and runs each for
# the given seconds (default 60) on a copy of its seed corpus in a temporary folder.
# Usage: scripts/fuzz.sh [seconds] [harness...]   harnesses: pdata amount (default: both)
# Fails on any crash, timeout, leak or sanitizer report; the input that caused it is kept
# in build-fuzz/artifacts/<harness>/. FUZZ_NO_BUILD=1 skips the build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=${1:-60}
[ $# -gt 0 ] && shift
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(pdata amount)

bash scripts/setup.sh
bash scripts/setup.sh clang-14 libclang-rt-14-dev

build=$root/build-fuzz
if [ "${FUZZ_NO_BUILD:-0}" != 1 ]; then
    cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    targets=()
    for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
    cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
fi

# The seeds of a harness, one file each, into folder $2.
seed() {
    case $1 in
    pdata)
        cp "$root"/tests/fixtures/pdata/*.yen "$2"/
        ;;
    amount)
        local n=0 line
        while IFS= read -r line || [ -n "$line" ]; do
            n=$((n + 1))
            printf '%s' "$line" >"$2/seed-$n"
        done <"$root/fuzz/seeds/amount.txt"
        ;;
    *)
        echo "unknown harness: $1" >&2
        return 1
        ;;
    esac
}

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"

# The reader harness writes a player file for every input: a folder in memory is
# several times faster than one on disk.
scratch=${TMPDIR:-/tmp}
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    scratch=/dev/shm
fi

status=0
for h in "${harnesses[@]}"; do
    work=$(mktemp -d "$scratch/tomeril-fuzz-$h-XXXXXX")
    mkdir "$work/corpus" "$work/tmp"
    seed "$h" "$work/corpus"
    artifacts=$build/artifacts/$h
    mkdir -p "$artifacts"
    echo "== fuzz_$h: ${seconds}s on $(ls "$work/corpus" | wc -l) seeds"
    rc=0
    TMPDIR=$work/tmp "$build/fuzz_$h" -max_total_time="$seconds" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$work/corpus" \
        >"$work/log" 2>&1 || rc=$?
    if [ $rc -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|property broken' "$work/log"; then
        echo "fuzz_$h FAILED (exit $rc):"
        tail -n 60 "$work/log"
        status=1
    else
        grep -E '^(#[0-9]+[[:space:]]+DONE|Done [0-9]+ runs)|^stat::' "$work/log" || tail -n 5 "$work/log"
    fi
    rm -rf "$work"
done
exit $status
