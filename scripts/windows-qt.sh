#!/usr/bin/env bash
# Builds Qt's qtbase for x86_64-w64-mingw32 from Debian's own qt6-base source, once,
# into a cache outside the checkout; later runs find it and return at once. The
# host tools (moc, rcc, uic) are Debian's Qt, so the source must be the same
# version as the installed qt6-base-dev. The source and the build tree stay in the
# cache too, so an interrupted build resumes where it stopped.
#
# Prints the install prefix on standard output, all else on standard error. With
# --check, only says by its exit status whether the cache holds this Qt.
# Environment: TOMERIL_CACHE (default ~/.cache/tomeril), TOMERIL_JOBS (default nproc).
set -euo pipefail

debver=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [ -z "$debver" ]; then
    echo "windows-qt: qt6-base-dev is not installed (run scripts/setup.sh first)" >&2
    exit 1
fi
qtver=${debver%%+*}
cache=${TOMERIL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tomeril}
prefix=$cache/qt-$qtver-mingw64
work=$cache/qt-$qtver-mingw64-work
jobs=${TOMERIL_JOBS:-$(nproc)}

# What a cached build was made from; a change in either rebuilds it.
configure_flags=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    # Debian's repacked source lacks wintab.h.
    -DFEATURE_tabletevent=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_icu=OFF
    # OpenGL stays on (loaded at run time): qwindowswindow.cpp does not build without it.
)
# The folders of this machine are written as "qt" in what the compiler keeps of them
# (the source names in Qt's own warnings), so no DLL names a path of the build machine.
key="qt6-base $debver; ${configure_flags[*]}; file-prefix-map"

# The licence texts travel with the DLLs into the zip: Qt's own and Debian's account
# of every third-party part of the source.
install_licences() {
    local srcdir=$1
    mkdir -p "$prefix/licenses"
    cp "$srcdir"/LICENSES/* "$prefix/licenses/"
    cp "$srcdir/debian/copyright" "$prefix/licenses/debian-copyright.txt"
    echo "$debver" >"$prefix/licenses/debian-source-version"
}

if [ -f "$prefix/.tomeril-key" ] && [ "$(cat "$prefix/.tomeril-key")" = "$key" ] \
    && [ -x "$prefix/bin/qt-cmake" ]; then
    if [ ! -f "$prefix/licenses/debian-copyright.txt" ]; then
        install_licences "$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)"
    fi
    echo "windows-qt: using the cached Qt $qtver in $prefix" >&2
    echo "$prefix"
    exit 0
fi
if [ "${1:-}" = "--check" ]; then
    exit 1
fi

mkdir -p "$work"
# one build at a time: a second run (another CI run on this machine) waits for the first
# and then finds its Qt
exec 9>"$work.lock"
flock 9
if [ -f "$prefix/.tomeril-key" ] && [ "$(cat "$prefix/.tomeril-key")" = "$key" ] \
    && [ -x "$prefix/bin/qt-cmake" ]; then
    echo "windows-qt: using the Qt $qtver that another run built in $prefix" >&2
    echo "$prefix"
    exit 0
fi
if [ -f "$work/.key" ] && [ "$(cat "$work/.key")" != "$key" ]; then
    echo "windows-qt: the cached build was made differently; starting again" >&2
    rm -rf "$work/build" "$work/src" "$prefix"
fi
echo "$key" >"$work/.key"

# The source, through a private apt state: deb-src lines made from the system's
# own Debian entries, in a file and a lists folder of our own, so the machine's
# apt sources and lists stay as they are.
if [ ! -f "$work/src/.fetched" ]; then
    rm -rf "$work/apt" "$work/src"
    mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src"
    bash "$(dirname "$0")/debian-sources.sh" >"$work/apt/sources.list"
    if [ ! -s "$work/apt/sources.list" ]; then
        echo "windows-qt: found no Debian entries in the system's apt sources" >&2
        exit 1
    fi
    apt_private=(
        -o Dir::Etc::SourceList="$work/apt/sources.list"
        -o Dir::Etc::SourceParts=/nonexistent
        -o Dir::State::Lists="$work/apt/lists"
        -o Dir::Cache="$work/apt/cache"
        -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
        -o APT::Sandbox::User=root
    )
    echo "windows-qt: fetching Debian's qt6-base $debver source" >&2
    apt-get "${apt_private[@]}" -qq update >&2
    (cd "$work/src" && apt-get "${apt_private[@]}" -q source "qt6-base=$debver" >apt-source.log 2>&1) || {
        cat "$work/src/apt-source.log" >&2
        exit 1
    }
    # dpkg-source's warnings on unpacking are about the shape of Debian's own patches
    # (one patch names a file twice); Debian's own build meets them too
    warnings=$(grep -c '^dpkg-source: warning' "$work/src/apt-source.log" || true)
    if [ "$warnings" -gt 0 ]; then
        echo "windows-qt: dpkg-source warned $warnings times about the shape of Debian's own" \
            "patches, as it does for Debian's own build: harmless (see $work/src/apt-source.log)" >&2
    fi
    touch "$work/src/.fetched"
fi
srcdir=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
if [ -z "$srcdir" ]; then
    echo "windows-qt: the unpacked source is missing from $work/src" >&2
    exit 1
fi

cat >"$work/toolchain-mingw64.cmake" <<'EOF'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF

if [ ! -f "$work/build/build.ninja" ]; then
    echo "windows-qt: configuring Qt $qtver for x86_64-w64-mingw32" >&2
    start=$(date +%s)
    rm -rf "$work/build"
    cmake -S "$srcdir" -B "$work/build" \
        -DCMAKE_TOOLCHAIN_FILE="$work/toolchain-mingw64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_C_FLAGS="-ffile-prefix-map=$work=qt" \
        -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work=qt" \
        "${configure_flags[@]}" >"$work/configure.log" 2>&1 || {
        tail -n 40 "$work/configure.log" >&2
        rm -rf "$work/build"
        exit 1
    }
    echo "windows-qt: configured in $(($(date +%s) - start)) s" >&2
fi

# About 55 CPU-minutes, and a couple of minutes in which few jobs can run at once:
# measured 5½ minutes with 15 jobs on an idle machine, 7 with 8 jobs on a busy one.
minutes=$((55 / jobs + 2))
echo "windows-qt: building Qt with $jobs jobs: about $minutes minutes, once; later runs" \
    "use the cache (log: $work/build.log)" >&2
start=$(date +%s)
# the share done once a minute, from the build's own step count ([done/all])
progress() {
    local n=0 step
    while sleep 5; do
        n=$((n + 1))
        [ $((n % 12)) -eq 0 ] || continue
        step=$(grep -o '^\[[0-9]*/[0-9]*\]' "$work/build.log" 2>/dev/null | tail -n 1 | tr -d '[]' ||
            true)
        [ -n "$step" ] || continue
        echo "windows-qt: $((${step%/*} * 100 / ${step#*/})) % built (step ${step%/*} of" \
            "${step#*/}), $((n / 12)) min so far" >&2
    done
}
progress >&2 &
progress_pid=$!
trap 'kill "$progress_pid" 2>/dev/null || true' EXIT
rc=0
cmake --build "$work/build" --parallel "$jobs" >>"$work/build.log" 2>&1 || rc=$?
kill "$progress_pid" 2>/dev/null || true
wait "$progress_pid" 2>/dev/null || true
if [ $rc -ne 0 ]; then
    tail -n 40 "$work/build.log" >&2
    exit 1
fi
echo "windows-qt: built in $(($(date +%s) - start)) s" >&2
rm -rf "$prefix"
cmake --install "$work/build" >"$work/install.log" 2>&1 || {
    tail -n 20 "$work/install.log" >&2
    exit 1
}
install_licences "$srcdir"
echo "$key" >"$prefix/.tomeril-key"
# the objects are no longer needed once installed; the source stays for its licence texts
rm -rf "$work/build"
echo "windows-qt: installed into $prefix" >&2
echo "$prefix"
