#!/usr/bin/env bash
# Makes the README's screenshots again: builds tomeril_screens and writes docs/screens/*.png,
# and the same at twice the scale into docs/screens/2x/.
# Needs the Japanese fonts of scripts/setup.sh (fonts-ipafont-gothic).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
bash scripts/setup.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build" --target tomeril_screens -j"$(nproc)"
QT_QPA_PLATFORM=offscreen QT_QPA_FONTDIR=/usr/share/fonts "$build/tools/tomeril_screens" docs/screens
# the same screens on a screen at twice the scale
QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=offscreen QT_QPA_FONTDIR=/usr/share/fonts \
    "$build/tools/tomeril_screens" docs/screens/2x
