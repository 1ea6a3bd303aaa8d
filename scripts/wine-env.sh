# Sourced by the Windows scripts: a private Wine prefix on a private X server, so
# that Wine never asks anything, never touches the user's own prefix and never
# needs the user's display.
#   wine_env_start [QT_PREFIX] exports WINEPREFIX, WINEPATH, DISPLAY, ...; boots Wine
#   wine_env_stop              ends this prefix's wineserver and the X server
#   wine_ja COMMAND...         runs a Wine command in the Japanese locale
# TOMERIL_WINEPREFIX names a prefix to keep between runs; by default a temporary one
# is made and removed again.

wine_env_start() {
    local qt=$1
    export WINEDEBUG=${WINEDEBUG:--all}
    # no Mono or Gecko installer dialogs
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEARCH=win64
    # Japanese Windows: code page 932 as the ANSI code page, Japanese dates, and UTF-8
    # file names read as such. Given to Wine alone (wine_ja, scripts/wine-run.sh).
    export TOMERIL_WINE_LOCALE=ja_JP.UTF-8
    wine_env_locale || return 1
    if [ -n "${TOMERIL_WINEPREFIX:-}" ]; then
        export WINEPREFIX=$TOMERIL_WINEPREFIX
        _wine_tmp=""
    else
        _wine_tmp=$(mktemp -d "${TMPDIR:-/tmp}/tomeril-wine.XXXXXX")
        export WINEPREFIX=$_wine_tmp/prefix
    fi
    local gcc_rt
    gcc_rt=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
    export TOMERIL_MINGW_RUNTIME="$gcc_rt:/usr/x86_64-w64-mingw32/lib"
    if [ -n "$qt" ]; then
        local p dirs=()
        for p in "$qt/bin" "$gcc_rt" /usr/x86_64-w64-mingw32/lib; do
            dirs+=("Z:${p//\//\\}")
        done
        WINEPATH=$(IFS=';'; echo "${dirs[*]}")
        export WINEPATH
    else
        # only what the program's own folder holds
        unset WINEPATH
    fi

    _wine_xvfb_pid=""
    if [ -z "${TOMERIL_WINE_DISPLAY:-}" ]; then
        local fifo
        fifo=$(mktemp -u "${TMPDIR:-/tmp}/tomeril-xvfb.XXXXXX")
        mkfifo "$fifo"
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
        _wine_xvfb_pid=$!
        local n
        read -r n <"$fifo"
        rm -f "$fifo"
        export DISPLAY=":$n"
    else
        export DISPLAY=$TOMERIL_WINE_DISPLAY
    fi

    mkdir -p "$(dirname "$WINEPREFIX")"
    # one server for the whole run rather than one per test (already up when the
    # prefix is shared with another run)
    wineserver -p >/dev/null 2>&1 || true
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wine_ja wineboot -i >/dev/null 2>&1
    fi
    # a crash is reported by the test, not by a dialog waiting for a click
    wine_ja wine reg add 'HKCU\Software\Wine\WineDbg' \
        /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    # Wine's Japanese short date is yyyy/M/d; Japanese Windows' own is yyyy/MM/dd
    wine_ja wine reg add 'HKCU\Control Panel\International' \
        /v sShortDate /t REG_SZ /d yyyy/MM/dd /f >/dev/null 2>&1
}

# A fresh Debian machine has no ja_JP.UTF-8 (locale -a: C, C.utf8, POSIX), and without it
# Wine takes every file name for ASCII: a program in a folder named 簿記練習 cannot even
# start. The locale is compiled from the locales package's sources into a folder of its
# own in the cache (about a second, once) and given to Wine through LOCPATH; the
# machine's own locales stay as they are.
wine_env_locale() {
    local cache=${TOMERIL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tomeril}
    export TOMERIL_WINE_LOCPATH=$cache/locale
    local dir=$TOMERIL_WINE_LOCPATH/$TOMERIL_WINE_LOCALE
    [ -f "$dir/LC_CTYPE" ] && return 0
    if [ ! -f /usr/share/i18n/locales/ja_JP ]; then
        echo "wine-env: /usr/share/i18n/locales/ja_JP is missing (the package locales)" >&2
        return 1
    fi
    mkdir -p "$TOMERIL_WINE_LOCPATH"
    local tmp
    tmp=$(mktemp -d "$TOMERIL_WINE_LOCPATH/.new.XXXXXX")
    if ! localedef -i ja_JP -f UTF-8 "$tmp/$TOMERIL_WINE_LOCALE" >"$tmp/log" 2>&1 ||
        [ ! -f "$tmp/$TOMERIL_WINE_LOCALE/LC_CTYPE" ]; then
        echo "wine-env: localedef could not make $TOMERIL_WINE_LOCALE:" >&2
        cat "$tmp/log" >&2
        rm -rf "$tmp"
        return 1
    fi
    # another run may have made it meanwhile: either copy serves
    mv -T "$tmp/$TOMERIL_WINE_LOCALE" "$dir" 2>/dev/null || true
    rm -rf "$tmp"
}

# wine_ja COMMAND...: a Wine command in the Japanese locale
wine_ja() {
    env LOCPATH="$TOMERIL_WINE_LOCPATH" LC_ALL="$TOMERIL_WINE_LOCALE" "$@"
}

wine_env_stop() {
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k >/dev/null 2>&1 || true
        wineserver -w >/dev/null 2>&1 || true
    fi
    if [ -n "${_wine_xvfb_pid:-}" ]; then
        kill "$_wine_xvfb_pid" 2>/dev/null || true
        wait "$_wine_xvfb_pid" 2>/dev/null || true
        _wine_xvfb_pid=""
    fi
    if [ -n "${_wine_tmp:-}" ]; then
        rm -rf "$_wine_tmp"
        _wine_tmp=""
    fi
}
