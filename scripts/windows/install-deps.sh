#!/usr/bin/env bash
# Installs what the Windows build needs from Debian's archive: the MinGW-w64 cross compiler
# (the -posix flavour: the -win32 one has no std::mutex), Wine to run what it builds, the fonts
# Qt's offscreen platform draws the tests' text with under Wine (it finds no Windows fonts), and the
# source entries Qt, tinyxml2 and GoogleTest for MinGW are built from. Nothing when all is there.
set -euo pipefail

packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev
    wine wine64
    dpkg-dev zip unzip xvfb xauth xdotool
    fonts-dejavu-core
)

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    sudo=(false)
fi
export DEBIAN_FRONTEND=noninteractive

# `apt-get source` needs a deb-src line for the suites the binary packages come from.
sources=/etc/apt/sources.list.d/quenvale-deb-src.sources
need_update=0
if [ ! -f "$sources" ]; then
    "${sudo[@]}" tee "$sources" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    need_update=1
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
    "${sudo[@]}" apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
