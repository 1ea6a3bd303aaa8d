#!/usr/bin/env bash
# Installs the Debian packages that Tomeril needs to build, test and run, if missing.
set -euo pipefail

# clang-format-14 and clang-tidy-14 for scripts/lint.sh: Debian 12's, whose formatting the
# format check holds the files to
packages=(qt6-base-dev cmake g++ make fonts-ipafont-gothic xvfb xauth libbenchmark-dev
    qt6-translations-l10n clang-format-14 clang-tidy-14 python3)
# what a screen reader and a keyboard user meet, checked on the real program
packages+=(openbox xdotool dbus-daemon at-spi2-core python3-pyatspi)
# real clicks and what the window manager was asked for (xprop, xwininfo)
packages+=(x11-utils)
# the title-only request to the X11 window manager
packages+=(libxcb1-dev)
# the study record's database
packages+=(libsqlite3-dev)
# the install and package test: the validators and the package tools
packages+=(desktop-file-utils appstream dpkg-dev file)
# a delay put into one system call of the real program, to kill it there
packages+=(strace)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
