#!/usr/bin/env bash
# Makes the Windows screenshots again (docs/screens/windows-*.png): the screenshot tool of
# the Windows build run under Wine, with Qt's Windows platform, in the Japanese locale and
# with the fonts Wine finds on this machine (fonts-ipafont-gothic), as the packed program
# shows its screens. Needs the Windows build of scripts/windows.sh (BUILD_DIR_WINDOWS).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR_WINDOWS:-build-windows}
tool=$build/tools/tomeril_screens.exe
if [ ! -f "$tool" ] || ! bash scripts/windows-qt.sh --check; then
    echo "windows-screens: no Windows build in $build; run scripts/windows.sh first" >&2
    exit 1
fi
qt=$(bash scripts/windows-qt.sh 2>/dev/null)
cmake --build "$build" --target tomeril_screens >/dev/null

# shellcheck source=scripts/wine-env.sh
. scripts/wine-env.sh
out=$(mktemp -d "${TMPDIR:-/tmp}/tomeril-screens.XXXXXX")
cleanup() {
    wine_env_stop
    rm -rf "$out"
}
trap cleanup EXIT
wine_env_start "$qt"
QT_QPA_PLATFORM=windows bash scripts/wine-run.sh "$tool" "Z:${out//\//\\}"
for shot in menu players-help players help-2 help-4 grades drill-reveal; do
    cp "$out/$shot.png" "docs/screens/windows-$shot.png"
    echo "docs/screens/windows-$shot.png"
done
