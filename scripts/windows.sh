#!/usr/bin/env bash
# The Windows build, made on Debian: installs what is missing, builds Qt for
# x86_64-w64-mingw32 once (scripts/windows-qt.sh, cached), cross-builds Tomeril and
# its tests, runs the tests under Wine, packs dist/Tomeril-<version>-windows-x64.zip
# twice to see that it comes out the same, and starts the packed program under Wine
# (scripts/windows-smoke.sh).
# Environment: BUILD_DIR_WINDOWS (default build-windows), TOMERIL_JOBS, TOMERIL_CACHE.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD_DIR_WINDOWS:-build-windows}
jobs=${TOMERIL_JOBS:-$(nproc)}

step_start=$(date +%s)
step() {
    local now
    now=$(date +%s)
    echo "windows: $1 ($((now - step_start)) s)"
    step_start=$now
}

bash scripts/setup.sh g++-mingw-w64-x86-64-posix wine64 wine ninja-build dpkg-dev zip unzip \
    python3 xvfb xauth xdotool openbox fonts-ipafont-gothic qt6-translations-l10n \
    libxrandr2 libxrender1 libxi6 libxcursor1 libxinerama1 libxcomposite1 libxfixes3 \
    libxxf86vm1 libgl1 tcl locales
step "packages ready"

qt=$(bash scripts/windows-qt.sh)
step "Qt ready"
sqlite=$(bash scripts/windows-sqlite.sh)
step "SQLite ready"

# The .exe's icon is the one the program draws for its windows, rendered by the
# host build's own tool.
host=${BUILD_DIR:-build}
cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$host" --target tomeril_icon -j"$jobs" >/dev/null
mkdir -p "$build"
QT_QPA_PLATFORM=offscreen "$host/tools/tomeril_icon" "$build/tomeril.ico"

"$qt/bin/qt-cmake" -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTOMERIL_WERROR=ON -DTOMERIL_BENCH=OFF \
    -DTOMERIL_WINDOWS_ICON="$root/$build/tomeril.ico" \
    -DSQLite3_INCLUDE_DIR="$sqlite/include" -DSQLite3_LIBRARY="$sqlite/lib/libsqlite3.a" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/wine-run.sh" >/dev/null
cmake --build "$build" -j"$jobs"
step "cross-built"

# shellcheck source=scripts/wine-env.sh
. scripts/wine-env.sh
trap wine_env_stop EXIT
wine_env_start "$qt"
step "Wine ready"

set +e
(cd "$build" && ctest --output-on-failure -j"$jobs" --timeout 600)
tests=$?
set -e
step "tests run under Wine"

version=$(sed -n 's/^project(Tomeril VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip=dist/Tomeril-$version-windows-x64.zip
python3 scripts/windows-pack.py --exe "$build/tomeril.exe" --qt "$qt" --sqlite "$sqlite" \
    --runtime "$TOMERIL_MINGW_RUNTIME" --out "$zip" --version "$version"
step "packed $zip"

# packed again a little later from the same build: the same zip byte for byte
again=$(mktemp -d "${TMPDIR:-/tmp}/tomeril-pack.XXXXXX")
sleep 1
python3 scripts/windows-pack.py --exe "$build/tomeril.exe" --qt "$qt" --sqlite "$sqlite" \
    --runtime "$TOMERIL_MINGW_RUNTIME" --out "$again/again.zip" --version "$version" >/dev/null
same=0
cmp "$zip" "$again/again.zip" || same=1
rm -rf "$again"
step "packed again and compared"

set +e
bash scripts/windows-smoke.sh "$zip"
smoke=$?
set -e
step "smoke test run"

echo
echo "windows: summary"
if [ $tests -eq 0 ]; then
    echo "  tests under Wine: all passed"
else
    echo "  tests under Wine: FAILED (see above)"
fi
if [ $smoke -eq 0 ]; then
    echo "  smoke test of the zip: passed"
else
    echo "  smoke test of the zip: FAILED"
fi
if [ $same -eq 0 ]; then
    echo "  packed twice: the same zip byte for byte"
else
    echo "  packed twice: the zips DIFFER"
fi
echo "  zip: $zip ($(stat -c %s "$zip") bytes)"
[ $tests -eq 0 ] && [ $smoke -eq 0 ] && [ $same -eq 0 ]
