#!/usr/bin/env bash
# The Windows build and its tests, from this Debian machine: MinGW-w64 cross-compiles both
# programs and every test against Qt, tinyxml2 and GoogleTest built from Debian's sources (once,
# into ~/.cache/quenvale), and Wine runs them.
#   scripts/windows/test.sh LINUX_BUILD     (a configured Linux build, for the smoke test's reference)
set -euo pipefail
cd "$(dirname "$0")/../.."
linux_build="${1:-build/ci}"

scripts/windows/install-deps.sh
QV_MINGW_PREFIX=$(scripts/windows/build-deps.sh | tail -n 1)
export QV_MINGW_PREFIX

cmake --preset windows >/dev/null
cmake --build --preset windows

# A Wine prefix of the tests' own, never the user's ~/.wine, and one Wine server for the whole run:
# without it each test pays for a server of its own, and ctest can hang on the inherited pipe.
export WINEPREFIX="$PWD/build/windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
windows_path() { echo "Z:$1" | tr '/' '\\'; }
runtime_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
WINEPATH="$(windows_path "$QV_MINGW_PREFIX/bin");$(windows_path "$runtime_dir");$(windows_path /usr/x86_64-w64-mingw32/lib)"
export WINEPATH
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
wineserver -p >/dev/null 2>&1 </dev/null &
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT

ctest --preset windows

scripts/windows/zip.sh build/windows
unset WINEPATH
scripts/windows/smoke.sh "$linux_build" "build/windows/zip/QuenvaleSetupTools-windows-x64"
