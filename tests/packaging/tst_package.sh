#!/usr/bin/env bash
# What an installation lays out (cmake --install into a scratch folder), the validators of
# the menu entry and the metainfo, the installed program's --version without a display, and
# the Debian package: its files (dpkg -x into a scratch root) and its dependencies.
# Usage: tst_package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
id=io.github.tomeril.Tomeril

for tool in desktop-file-validate appstreamcli cpack dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (scripts/setup.sh installs it)"
        exit 77
    fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

expected() {
    local p=$1
    {
        echo "$p/bin/tomeril"
        echo "$p/share/applications/$id.desktop"
        echo "$p/share/doc/tomeril/changelog.gz"
        for s in 16 22 24 32 48 64 128 256; do
            echo "$p/share/icons/hicolor/${s}x${s}/apps/$id.png"
        done
        echo "$p/share/man/man1/tomeril.1.gz"
        echo "$p/share/metainfo/$id.metainfo.xml"
    } | LC_ALL=C sort
}
files() { (cd "$1" && find . -type f -o -type l | LC_ALL=C sort); }

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
diff -u <(expected .) <(files "$scratch/prefix")
desktop-file-validate "$scratch/prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$scratch/prefix/share/metainfo/$id.metainfo.xml" >/dev/null
# the entry a student meets starts today's syllabus; the 2000 edition is its action
entry=$scratch/prefix/share/applications/$id.desktop
main_exec=$(sed -n '/^\[Desktop Entry\]/,/^\[/{s/^Exec=//p}' "$entry")
[ "$main_exec" = "tomeril --edition current" ] || { echo "main Exec: $main_exec"; exit 1; }
seed_exec=$(sed -n '/^\[Desktop Action edition-2000\]/,/^\[/{s/^Exec=//p}' "$entry")
[ "$seed_exec" = "tomeril --edition 2000" ] || { echo "2000 action Exec: $seed_exec"; exit 1; }
grep -qx "Actions=edition-2000;" "$entry"
for s in 16 22 24 32 48 64 128 256; do
    file "$scratch/prefix/share/icons/hicolor/${s}x${s}/apps/$id.png" | grep -q "PNG image data, $s x $s,"
done
zcat "$scratch/prefix/share/man/man1/tomeril.1.gz" | grep -q -- 'data\\-dir'
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$scratch/prefix/bin/tomeril" --version)
[ "$out" = "Tomeril $version" ] || { echo "--version printed: $out"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >/dev/null
deb=$(ls "$scratch"/pkg/tomeril_"$version"_*.deb)
dpkg -x "$deb" "$scratch/root"
diff -u <(expected ./usr) <(files "$scratch/root")
depends=$(dpkg-deb -f "$deb" Depends)
for d in fonts-ipafont-gothic qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6; do
    case ", $depends," in
    *", $d"[\ ,]*) ;;
    *) echo "Depends lacks $d: $depends"; exit 1 ;;
    esac
done
[ "$(stat -c %a "$scratch/root/usr/bin/tomeril")" = 755 ]
echo "PASS: install layout, validators and package"
