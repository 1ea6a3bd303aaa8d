#!/usr/bin/env bash
# CI's Windows stage: scripts/windows.sh within what is left of CI's time. Qt for
# Windows is cached (scripts/windows-qt.sh); when the cache is missing and the time
# left cannot hold its build plus the rest with a wide margin, or when building it
# runs out of time, the stage says so and is skipped, and CI goes on. Once it runs,
# its failures are CI's failures.
# Environment: TOMERIL_CI_START (epoch seconds when CI began; default now),
# TOMERIL_CI_LIMIT (CI's limit in seconds; default 5400).
set -euo pipefail
cd "$(dirname "$0")/.."

start=${TOMERIL_CI_START:-$(date +%s)}
limit=${TOMERIL_CI_LIMIT:-5400}
cores=$(nproc)
left() { echo $((limit - ($(date +%s) - start))); }
skip() {
    echo "windows stage: SKIPPED: $*"
    exit 0
}

# The packages first: without them nothing can be measured or built.
bash scripts/setup.sh g++-mingw-w64-x86-64-posix wine64 wine ninja-build dpkg-dev zip unzip \
    python3 xvfb xauth xdotool openbox fonts-ipafont-gothic qt6-translations-l10n \
    libxrandr2 libxrender1 libxi6 libxcursor1 libxinerama1 libxcomposite1 libxfixes3 \
    libxxf86vm1 libgl1 tcl locales nsis

# Building Qt takes about 75 CPU-minutes; the rest of the stage (with the installer made
# three times and its test) about 7 minutes of wall time on 2 cores. Both are doubled for
# the margin, and 5 minutes are kept back for CI's end.
rest=840
reserve=300
if ! bash scripts/windows-qt.sh --check >/dev/null 2>&1; then
    need=$((2 * 75 * 60 / cores + rest + reserve))
    if [ "$(left)" -lt "$need" ]; then
        skip "Qt for Windows is not cached, and building it on $cores cores" \
            "(about $((75 / cores)) minutes) and the rest with a margin needs" \
            "$((need / 60)) minutes, but only $(($(left) / 60)) are left of CI's" \
            "$((limit / 60))."
    fi
    echo "windows stage: building Qt for Windows ($cores cores, $(($(left) / 60)) minutes left)"
    budget=$(($(left) - rest - reserve))
    rc=0
    timeout --signal=TERM --kill-after=30 "$budget" bash scripts/windows-qt.sh >/dev/null || rc=$?
    if [ $rc -eq 124 ] || [ $rc -eq 137 ]; then
        skip "building Qt for Windows did not finish within the $((budget / 60)) minutes" \
            "left; the next run goes on where this one stopped."
    elif [ $rc -ne 0 ]; then
        echo "windows stage: building Qt for Windows failed" >&2
        exit $rc
    fi
fi

budget=$(($(left) - reserve))
if [ "$budget" -lt "$rest" ]; then
    skip "only $(($(left) / 60)) minutes are left of CI's $((limit / 60)), too few to build" \
        "and test the Windows program."
fi
rc=0
timeout --signal=TERM --kill-after=30 "$budget" bash scripts/windows.sh || rc=$?
if [ $rc -eq 124 ] || [ $rc -eq 137 ]; then
    echo "windows stage: FAILED: did not finish within the $((budget / 60)) minutes left" >&2
fi
exit $rc
