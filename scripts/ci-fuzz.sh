#!/usr/bin/env bash
# The CI fuzz run: builds the harnesses and fuzzes each for 60 seconds (about two and a
# half minutes with the build). Any crash or sanitizer report fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/fuzz.sh 60 pdata amount
