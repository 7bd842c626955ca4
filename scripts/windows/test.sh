#!/usr/bin/env bash
# The Windows build and its tests, from this Debian machine: MinGW-w64 cross-compiles the programs
# and the tests against Qt, tinyxml2 and GoogleTest built from Debian's sources (once, into
# ~/.cache/quenvale), and Wine runs them.
#   scripts/windows/test.sh          both phases below, one after the other
#   scripts/windows/test.sh build    the build: both programs and every suite, the tests' Wine
#                                    prefix, the zip with its check (./test.sh runs this beside the
#                                    Linux suites)
#   scripts/windows/test.sh tests    what the build made, under Wine: every suite, then the smoke
#                                    test (both programs from the zip, on the demo installation,
#                                    against the Linux ones)
set -euo pipefail
cd "$(dirname "$0")/../.."
phase="${1:-all}"
case "$phase" in
all | build | tests) ;;
*)
    echo "usage: scripts/windows/test.sh [build|tests]" >&2
    exit 2
    ;;
esac

scripts/windows/install-deps.sh
QV_MINGW_PREFIX=$(scripts/windows/build-deps.sh | tail -n 1)
export QV_MINGW_PREFIX

# A Wine prefix of the tests' own, never the user's ~/.wine.
export WINEPREFIX="$PWD/build/windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
windows_path() { echo "Z:$1" | tr '/' '\\'; }
runtime_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
WINEPATH="$(windows_path "$QV_MINGW_PREFIX/bin");$(windows_path "$runtime_dir");$(windows_path /usr/x86_64-w64-mingw32/lib)"
export WINEPATH

if [ "$phase" != tests ]; then
    cmake --preset windows >/dev/null
    cmake --build --preset windows
    [ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
    # The DLL check reads the prefix's system32.
    scripts/windows/zip.sh build/windows
fi
[ "$phase" = build ] && exit 0

# One Wine server for the whole run: without it each test pays for a server of its own, and ctest
# can hang on the inherited pipe. Wine's own services start with the first program and stay;
# started here, they hold no pipe of ctest's open (ctest would wait for them, and test discovery
# time out).
wineserver -p >/dev/null 2>&1 </dev/null &
wine cmd /c exit >/dev/null 2>&1 </dev/null

# The suites' temporary folders in memory, where there is such a folder, as on Linux: Wine flushes
# every replace to disk, and the suites run a sixth to a fifth faster without. Wine takes TEMP from
# the prefix's registry, not from the environment; the prefix's own values are put back after.
wine_temp=""
put_temp_back() {
    [ -n "$wine_temp" ] || return 0
    wine reg import "$(windows_path "$wine_temp.reg")" >/dev/null 2>&1 || true
    rm -rf "$wine_temp" "$wine_temp.reg"
    wine_temp=""
}
trap 'put_temp_back; wineserver -k >/dev/null 2>&1 || true' EXIT
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    wine_temp=$(mktemp -d /dev/shm/quenvale-wine.XXXXXX)
    if wine reg export 'HKCU\Environment' "$(windows_path "$wine_temp.reg")" >/dev/null 2>&1; then
        for name in TEMP TMP; do
            wine reg add 'HKCU\Environment' /v "$name" /d "$(windows_path "$wine_temp")" /f >/dev/null 2>&1
        done
    else
        rm -rf "$wine_temp"
        wine_temp=""
    fi
fi

# Each suite runs whole, as one test, four at a time: under Wine a suite waits on the Wine server
# more than it computes. Now and then Wine fails to start a program at all (no output, a hundredth
# of a second): such a suite runs once more. A case that fails in the test itself fails both times.
ctest --preset windows -j4 --repeat until-pass:2
put_temp_back
wineserver -k >/dev/null 2>&1 || true

# Then the smoke test, alone (it has a Wine prefix and a display of its own): the suites keep both
# cores busy, and beside them the programs under Wine start and answer too slowly for it.
[ -d build/ci ] || cmake --preset ci >/dev/null
(
    unset WINEPREFIX WINEPATH
    exec scripts/windows/smoke.sh build/ci build/windows/QuenvaleSetupTools-windows-x64-*.zip
)
