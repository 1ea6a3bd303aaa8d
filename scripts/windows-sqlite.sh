#!/usr/bin/env bash
# Builds SQLite for x86_64-w64-mingw32 from Debian's own sqlite3 source, the version of the
# installed libsqlite3-dev, once, into a cache outside the checkout keyed by that version;
# later runs find it and return at once. The amalgamation (sqlite3.c) is made from the
# source with the host's tools, then compiled with the cross compiler into a static
# library. Debian's copyright file goes with it, for the zip.
#
# Prints the install prefix on standard output, all else on standard error.
# Environment: TOMERIL_CACHE (default ~/.cache/tomeril).
set -euo pipefail

debver=$(dpkg-query -W -f='${Version}' libsqlite3-dev 2>/dev/null || true)
if [ -z "$debver" ]; then
    echo "windows-sqlite: libsqlite3-dev is not installed (run scripts/setup.sh first)" >&2
    exit 1
fi
cache=${TOMERIL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tomeril}
prefix=$cache/sqlite-$debver-mingw64
work=$cache/sqlite-$debver-mingw64-work
cflags=(-O2 -DNDEBUG -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=1)
key="sqlite3 $debver; ${cflags[*]}; file-prefix-map"

if [ -f "$prefix/.tomeril-key" ] && [ "$(cat "$prefix/.tomeril-key")" = "$key" ]; then
    echo "windows-sqlite: using the cached SQLite $debver in $prefix" >&2
    echo "$prefix"
    exit 0
fi

start=$(date +%s)
mkdir -p "$work"
exec 9>"$work.lock"
flock 9
if [ -f "$prefix/.tomeril-key" ] && [ "$(cat "$prefix/.tomeril-key")" = "$key" ]; then
    echo "$prefix"
    exit 0
fi

# The source through a private apt state (deb-src lines made from the system's own Debian
# entries), so the machine's apt sources and lists stay as they are.
if [ ! -f "$work/src/.fetched" ]; then
    rm -rf "$work/apt" "$work/src"
    mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src"
    bash "$(dirname "$0")/debian-sources.sh" >"$work/apt/sources.list"
    if [ ! -s "$work/apt/sources.list" ]; then
        echo "windows-sqlite: found no Debian entries in the system's apt sources" >&2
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
    echo "windows-sqlite: fetching Debian's sqlite3 $debver source" >&2
    apt-get "${apt_private[@]}" -qq update >&2
    (cd "$work/src" && apt-get "${apt_private[@]}" -q source "sqlite3=$debver" >apt-source.log 2>&1) || {
        cat "$work/src/apt-source.log" >&2
        exit 1
    }
    touch "$work/src/.fetched"
fi
srcdir=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'sqlite3-*' | head -n 1)
if [ -z "$srcdir" ]; then
    echo "windows-sqlite: the unpacked source is missing from $work/src" >&2
    exit 1
fi

# the amalgamation, made by the host (its generators are host programs and Tcl scripts)
if [ ! -f "$work/amalgamation/sqlite3.c" ]; then
    rm -rf "$work/amalgamation"
    mkdir -p "$work/amalgamation"
    (cd "$work/amalgamation" && "$srcdir/configure" --disable-tcl >configure.log 2>&1 &&
        make sqlite3.c >make.log 2>&1) || {
        tail -n 30 "$work/amalgamation"/*.log >&2
        exit 1
    }
fi

rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib" "$prefix/licenses"
x86_64-w64-mingw32-gcc-posix "${cflags[@]}" -ffile-prefix-map="$work"=sqlite -c "$work/amalgamation/sqlite3.c" \
    -o "$work/sqlite3.o"
x86_64-w64-mingw32-ar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$work/amalgamation/sqlite3.h" "$work/amalgamation/sqlite3ext.h" "$prefix/include/"
cp "$srcdir/debian/copyright" "$prefix/licenses/debian-copyright.txt"
echo "$debver" >"$prefix/licenses/debian-source-version"
echo "$key" >"$prefix/.tomeril-key"
echo "windows-sqlite: built SQLite $debver in $(($(date +%s) - start)) s" >&2
echo "$prefix"
