#!/usr/bin/env bash
# Builds the Debian package (the program alone, no tests) into build-package/ and checks
# it with lintian: bash scripts/package.sh, then apt-get install ./build-package/tomeril_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh dpkg-dev file lintian
dir="${BUILD_DIR:-build-package}"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTOMERIL_WERROR=ON >/dev/null
cmake --build "$dir" -j"$(nproc)"
rm -f "$dir"/tomeril_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/tomeril_*.deb)
echo "$deb"
# the findings left are explained in the README (Installing)
lintian --info "$deb" || true
