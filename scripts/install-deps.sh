#!/usr/bin/env bash
# Installs the Debian packages the build needs, and nothing when they are all there.
set -euo pipefail

packages=(
    cmake g++ ninja-build pkg-config
    # The linker: the test loop relinks a dozen programs after each change, lld several times faster.
    lld
    qt6-base-dev libgl-dev
    libtinyxml2-dev libgtest-dev libgmock-dev libbenchmark-dev
    libx11-dev xvfb xauth
    clang-format
    # clang-tidy and the script that runs it (scripts/tidy.py).
    clang-tidy python3
    # Rebuilds of unchanged sources, across build folders and clones.
    ccache
    # The Debian package and its checks: manual pages, dependencies, desktop files, metainfo.
    help2man dpkg-dev file desktop-file-utils appstream lintian
    # The fuzz targets: clang and its libFuzzer and sanitizer runtimes.
    clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "Missing packages (${missing[*]}) and no sudo to install them; install them as root." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
