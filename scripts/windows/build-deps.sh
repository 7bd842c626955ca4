#!/usr/bin/env bash
# Builds Qt, tinyxml2 and GoogleTest for x86_64-w64-mingw32 from Debian's source packages of the
# versions this machine has, and installs them into a cache folder outside the work tree:
#   ${XDG_CACHE_HOME:-~/.cache}/quenvale/mingw/<compiler version>/<package>-<version>
# A folder that is complete (it holds .complete) is reused; nothing is built twice.
# Prints the prefix folder (one, holding all three) on its last line.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
jobs="${JOBS:-2}"
triple=x86_64-w64-mingw32
cxx="$triple-g++-posix"
compiler="$($cxx -dumpfullversion)-posix"

version_of() { dpkg-query -W -f='${Version}' "$1"; }
qt_version="$(version_of qt6-base-dev)"
tinyxml2_version="$(version_of libtinyxml2-dev)"
gtest_version="$(version_of libgtest-dev)"

cache="${XDG_CACHE_HOME:-$HOME/.cache}/quenvale/mingw/$compiler"
prefix="$cache/qt6-base-$qt_version+tinyxml2-$tinyxml2_version+googletest-$gtest_version"
mkdir -p "$cache"

log() { echo "[windows deps] $*" >&2; }

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work="$cache/build.$$"
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

fetch_source() { # package version -> unpacked folder on stdout
    (cd "$work" && apt-get source -qq --only-source "$1=$2" >&2)
    find "$work" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n 1
}

toolchain="$here/../../cmake/mingw-w64-x86_64.cmake"

# tinyxml2 and GoogleTest: small CMake projects, static libraries.
for pkg in tinyxml2:$tinyxml2_version googletest:$gtest_version; do
    name="${pkg%%:*}"
    ver="${pkg#*:}"
    log "building $name $ver"
    src="$(fetch_source "$name" "$ver")"
    cmake -S "$src" -B "$work/$name-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -Dtinyxml2_BUILD_TESTING=OFF -DBUILD_TESTING=OFF \
        -Dgtest_disable_pthreads=OFF >&2
    cmake --build "$work/$name-build" -j "$jobs" >&2
    cmake --install "$work/$name-build" >&2
done

# Qt: the modules the programs use, with Qt's own copies of the libraries Windows lacks.
log "building qt6-base $qt_version (about 50 CPU-minutes)"
src="$(fetch_source qt6-base "$qt_version")"
mkdir -p "$work/qt-build"
(
    cd "$work/qt-build"
    "$src/configure" -prefix "$prefix" -xplatform win32-g++ \
        -release -shared -nomake tests -nomake examples -opengl no \
        -no-feature-vulkan -no-feature-direct2d1_1 -no-feature-sql -no-feature-network \
        -no-feature-dbus -no-feature-printsupport -no-feature-concurrent -no-feature-xml \
        -no-feature-tabletevent -no-feature-androiddeployqt \
        -qt-zlib -qt-pcre -qt-harfbuzz -qt-libpng -qt-libjpeg -qt-doubleconversion -qt-freetype \
        -- -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" >&2
    cmake --build . --parallel "$jobs" >&2
    cmake --install . >&2
)

touch "$prefix/.complete"
log "installed into $prefix"
echo "$prefix"
