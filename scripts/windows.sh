#!/usr/bin/env bash
# The Windows build, made on Debian: installs what is missing, builds Qt for
# x86_64-w64-mingw32 once (scripts/windows-qt.sh, cached), cross-builds Tomeril and
# its tests, runs the tests under Wine, packs dist/Tomeril-<version>-windows-x64.zip and
# the installer dist/Tomeril-<version>-setup.exe twice to see that they come out the same,
# starts the zip's program under Wine (scripts/windows-smoke.sh) and installs, upgrades
# and removes the installer's (scripts/windows-setup-test.sh).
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
    libxxf86vm1 libgl1 tcl locales nsis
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
setup=dist/Tomeril-$version-setup.exe
pack() {
    python3 scripts/windows-pack.py --exe "$build/tomeril.exe" --qt "$qt" --sqlite "$sqlite" \
        --runtime "$TOMERIL_MINGW_RUNTIME" --icon "$build/tomeril.ico" "$@"
}
pack --out "$zip" --setup "$setup" --version "$version"
step "packed $zip and $setup"

# packed again a little later from the same build: the same zip and installer byte for
# byte; meanwhile the installer of an earlier version (the same files under an older
# number), which the installer's test upgrades
again=$(mktemp -d "${TMPDIR:-/tmp}/tomeril-pack.XXXXXX")
older_version=0.9
sleep 1
pack --out "$again/again.zip" --setup "$again/again-setup.exe" --version "$version" >/dev/null &
again_pid=$!
pack --out "$again/older.zip" --setup "$again/older-setup.exe" --version "$older_version" \
    >/dev/null
wait "$again_pid"
same=0
cmp "$zip" "$again/again.zip" || same=1
same_setup=0
cmp "$setup" "$again/again-setup.exe" || same_setup=1
step "packed again and compared"

set +e
bash scripts/windows-smoke.sh "$zip"
smoke=$?
set -e
step "smoke test of the zip run"
set +e
bash scripts/windows-setup-test.sh "$setup" "$again/older-setup.exe" "$version" "$older_version"
setup_test=$?
set -e
rm -rf "$again"
step "installer test run"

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
if [ $setup_test -eq 0 ]; then
    echo "  installer test: passed"
else
    echo "  installer test: FAILED"
fi
if [ $same -eq 0 ]; then
    echo "  packed twice: the same zip byte for byte"
else
    echo "  packed twice: the zips DIFFER"
fi
if [ $same_setup -eq 0 ]; then
    echo "  packed twice: the same installer byte for byte"
else
    echo "  packed twice: the installers DIFFER"
fi
echo "  zip: $zip ($(stat -c %s "$zip") bytes)"
echo "  installer: $setup ($(stat -c %s "$setup") bytes)"
[ $tests -eq 0 ] && [ $smoke -eq 0 ] && [ $setup_test -eq 0 ] && [ $same -eq 0 ] &&
    [ $same_setup -eq 0 ]
