#!/usr/bin/env bash
# The quick checks that CI runs before the long stages: every C++ file as clang-format 14
# writes it (the root .clang-format), and no clang-tidy finding of the checks that
# .clang-tidy lists, on the program's sources (src/). Fails on either.
# clang-tidy reads the compile commands of a configured, unbuilt tree (build-lint/).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh

mapfile -t files < <(git ls-files '*.cpp' '*.h')
echo "clang-format: ${#files[@]} files"
clang-format-14 --dry-run -Werror "${files[@]}"

start=$(date +%s)
cmake --preset lint >/dev/null
build=$root/build-lint
log=$build/tidy.log
echo "clang-tidy: src/ on $(nproc) cores"
# the program's own files only: not Qt's headers, not moc's output
if ! run-clang-tidy-14 -quiet -p "$build" -j "$(nproc)" -header-filter "^$root/src/" \
    "^$root/src/" >"$log" 2>&1; then
    sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E "(warning|error):" -A3 | head -200
    echo "clang-tidy: findings above (all of them in $log)"
    exit 1
fi
echo "clang-tidy: no findings, $(($(date +%s) - start)) s"
