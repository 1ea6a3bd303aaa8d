#!/usr/bin/env bash
# The study record at 10 k, 100 k and 1 M answers against SQLite's own cost: the
# weak-points read and screen, the first and a later answer, and the export, each
# alternating with the sqlite3 command line running the same queries on the same file.
# Usage: scripts/bench-record.sh [runs] [sizes...]
#   SMALL_RUNS (default 25): the runs of the first answer's and the first exam set's measures
#   BUILD_DIR (default build/) holds bench/fill_history and bench/bench_record;
#   HISTORIES (default /dev/shm/tomeril-histories) keeps the made histories between runs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-$PWD/build}
runs=${1:-7}
shift || true
sizes=("${@:-10000 100000 1000000}")
read -r -a sizes <<<"${sizes[*]}"
store=${HISTORIES:-/dev/shm/tomeril-histories}
day=2027-01-04
from=2026-12-06 # the 30 days to $day
mkdir -p "$store"
bash scripts/setup.sh sqlite3 # the command line, the floor

aggregate="SELECT kind, count(*), sum(correct), sum(day BETWEEN '$from' AND '$day'),
  sum(correct AND day BETWEEN '$from' AND '$day'), max(day), max(id) FROM answers
  INDEXED BY answers_by_kind WHERE player_id = 1 AND edition = 0 GROUP BY kind ORDER BY kind;
SELECT correct, at, question FROM answers WHERE id IN (SELECT max(id) FROM answers
  INDEXED BY answers_by_kind WHERE player_id = 1 AND edition = 0 GROUP BY kind);
SELECT day, sum(correct), count(*) FROM answers INDEXED BY answers_by_day
  WHERE player_id = 1 AND edition = 0 AND day BETWEEN '$from' AND '$day' GROUP BY day ORDER BY day;
SELECT started, score FROM sets WHERE player_id = 1 ORDER BY started, id;
SELECT kind FROM schedule WHERE player_id = 1 AND due <= '$day' ORDER BY due, kind;"
rows="SELECT at, edition, kind, question, expected, typed, correct, verdict, seconds, mode
  FROM answers NOT INDEXED WHERE player_id = 1 ORDER BY id"

now() { date +%s%N; }
median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
col() { awk -v c="$1" '{print $c}'; }

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg), $runs runs"
for n in "${sizes[@]}"; do
    dir=$store/h$n
    db=$dir/tomeril-history.sqlite3
    if [ ! -f "$db" ]; then
        "$build/bench/fill_history" "$dir" "$n" "$day" >/dev/null
    fi
    # checked today once, so that the runs below measure the reads alone
    "$build/bench/bench_record" weak "$dir" "$day" >/dev/null
    out=$(mktemp -d /dev/shm/tomeril-bench.XXXXXX)
    : >"$out/weak"; : >"$out/screen"; : >"$out/sq"; : >"$out/exp"; : >"$out/sqcsv"
    : >"$out/ans"; : >"$out/anscheck"; : >"$out/set"
    for ((i = 0; i < runs; i++)); do
        "$build/bench/bench_record" weak "$dir" "$day" >>"$out/weak"
        t0=$(now); sqlite3 -readonly "$db" "$aggregate" >/dev/null; t1=$(now)
        echo "$(( (t1 - t0) ))" | awk '{print $1/1e6}' >>"$out/sq"
        "$build/bench/bench_record" screen "$dir" "$day" >>"$out/screen" 2>/dev/null
        "$build/bench/bench_record" export "$dir" "$out/x.csv" >>"$out/exp"
        t0=$(now); sqlite3 -readonly -csv "$db" "$rows" >"$out/y.csv"; t1=$(now)
        echo "$(( (t1 - t0) ))" | awk '{print $1/1e6}' >>"$out/sqcsv"
        rm -f "$out/x.csv" "$out/y.csv"
    done
    # The first answer and the first exam set of a run against later ones: times of a
    # fraction of a millisecond, so more runs (SMALL_RUNS, 25 unless told), each on a copy;
    # the answer once with the file checked today, once on a new day (the check of the
    # whole file then runs on the record's thread)
    for ((i = 0; i < ${SMALL_RUNS:-25}; i++)); do
        cp "$db" "$out/tomeril-history.sqlite3"
        "$build/bench/bench_record" answer "$out" "$day" >>"$out/ans"
        "$build/bench/bench_record" answer "$out" "2027-01-$(printf %02d $((5 + i % 20)))" >>"$out/anscheck"
        cp "$db" "$out/tomeril-history.sqlite3"
        "$build/bench/bench_record" set "$out" "$day" >>"$out/set"
        rm -f "$out/tomeril-history.sqlite3"
    done
    w=$(col 2 <"$out/weak" | median); wf=$(col 1 <"$out/weak" | median); s=$(median <"$out/sq")
    e=$(col 1 <"$out/exp" | median); em=$(col 2 <"$out/exp" | median); c=$(median <"$out/sqcsv")
    echo "-- $n answers ($(du -m "$db" | cut -f1) MB)"
    wo=$(col 5 <"$out/weak" | median)
    echo "weak-points read: first $wf ms, later $w ms (each after a pause; one at once after" \
        "another $wo ms); sqlite3 the same queries: $s ms;" \
        "ratio $(awk -v a="$wo" -v b="$s" 'BEGIN {printf "%.2f", a/b}') (the read at once)"
    echo "weak-points screen: frame $(col 1 <"$out/screen" | median) ms, filled $(col 2 <"$out/screen" | median) ms," \
        "longest UI-thread stall $(col 3 <"$out/screen" | median) ms (median), $(col 3 <"$out/screen" | sort -g | tail -1) ms (max)"
    echo "export: $e ms, peak $em KiB; sqlite3 -csv: $c ms; ratio $(awk -v a="$e" -v b="$c" 'BEGIN {printf "%.2f", a/b}')"
    ratio() { awk '{print $1 / $2}' | median; }
    echo "answer, checked today: first $(col 1 <"$out/ans" | median) ms, later $(col 2 <"$out/ans" | median) ms" \
        "(each after a pause; one at once after another $(col 5 <"$out/ans" | median) ms)," \
        "the runs' ratios $(ratio <"$out/ans");" \
        "on a new day: first $(col 1 <"$out/anscheck" | median) ms, later $(col 2 <"$out/anscheck" | median) ms," \
        "ratios $(ratio <"$out/anscheck")"
    echo "exam set's score kept: first $(col 1 <"$out/set" | median) ms, later $(col 2 <"$out/set" | median) ms" \
        "(each after a pause; one at once after another $(col 3 <"$out/set" | median) ms)," \
        "the runs' ratios $(ratio <"$out/set")"
    echo "weak-points read, first / later: the runs' ratios $(ratio <"$out/weak")"
    rm -rf "$out"
done
