#!/usr/bin/env bash
# Sets up what is missing, builds and runs every test headless.
#   ./test.sh          formatting and layering checks, every test in the ci preset (warnings as
#                      errors), clang-tidy over src/ and apps/ (scripts/tidy.py, unchanged files
#                      from its cache) and the Debian package's checks, then the UI-free suites
#                      under AddressSanitizer and UBSan and every fuzz target on its seeds; beside
#                      them the Windows build and the zip, and at the end every suite under Wine
#                      and the smoke test (scripts/windows/test.sh)
#   ./test.sh linux    all of the above but the Windows build
#   ./test.sh asan     every test under AddressSanitizer and UBSan only
#   ./test.sh quick    the UI-free suites of the dev preset: the inner loop
#   ./test.sh windows  the Windows build (MinGW-w64): both programs, every suite under Wine,
#                      the zip and the smoke test
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
# ccache keys on paths below the checkout, so another clone or build folder reuses the objects.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

# Widgets draw offscreen; the few tests that look for real X11 windows get a virtual display. The
# tests lay out thousands of small files and flush every replace to disk: in a folder in memory,
# where there is one, that costs nothing and the suites run up to twice as fast.
run_ctest() {
    local tmp="${TMPDIR:-/tmp}"
    if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
        tmp=/dev/shm
    fi
    if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
        TMPDIR="$tmp" xvfb-run -a ctest "$@"
    else
        TMPDIR="$tmp" ctest "$@"
    fi
}

if [ "${1:-}" = "quick" ]; then
    cmake --preset dev >/dev/null
    cmake --build --preset dev --target core_tests
    ctest --preset dev -L core
    exit 0
fi

if [ "${1:-}" = "windows" ]; then
    shift
    exec scripts/windows/test.sh "$@"
fi

if [ "${1:-}" = "asan" ]; then
    cmake --preset asan
    cmake --build --preset asan
    run_ctest --preset asan
    exit 0
fi

# Each step says how long it took and how much processor time it used (its own and its
# children's): the loop's time is kept in view, and a slow step shows whether it waited or worked.
step() {
    local name="$1"
    shift
    local TIMEFORMAT="test.sh: $name took %0R s (CPU: %0U s user, %0S s system)"
    time "$@"
}
step_checks() {
    scripts/format.sh --check
    scripts/check-layers.sh
}
step_ci() {
    cmake --preset ci
    cmake --build --preset ci
    run_ctest --preset ci
}
step_asan() {
    cmake --preset asan
    cmake --build --preset asan --target core_tests
    run_ctest --preset asan -L core
}

# Two lanes, each stopping at its first failure, so that on two cores the loop takes little more
# than the longer lane. The first: the ci build with its checks and the package, then the sanitizer
# suites and the fuzz targets, each in a build folder of its own. The second: the Windows build,
# whose Qt, built once a machine, is the longest single step of a first run and, begun at once,
# overlaps everything else. Without the Windows build the sanitizers take the second lane. The
# second lane's report is printed when both have ended.
linux_steps() {
    step checks step_checks
    step ci step_ci
    # clang-tidy (.clang-tidy) on the ci build's compile commands, moc files and generated headers; a
    # file found clean before, with the same bytes in it and in every header it reads, is not
    # checked again.
    step tidy scripts/tidy.py --build build/ci
    # The Debian package: its files, desktop entries and metainfo, lintian, and a start from the menu.
    step package scripts/package.sh build/ci
}
sanitized_steps() {
    step asan step_asan
    # Every fuzz target briefly on its seed corpus under ASan and UBSan: a crash or a broken
    # property fails the run. The same inputs every time (a fixed number, a fixed seed), so the
    # result never depends on the machine; ./fuzz.sh SECONDS explores for longer.
    step fuzz ./fuzz.sh --fresh --runs 500
}
main_lane() {
    linux_steps
    if [ "$with_windows" = yes ]; then
        sanitized_steps
    fi
}
second_lane() {
    if [ "$with_windows" = yes ]; then
        # The Windows build (its own Qt, tinyxml2 and GoogleTest first, when they are not built
        # yet: about 50 CPU-minutes, once a machine), the zip and the tests' Wine prefix.
        step windows-build scripts/windows/test.sh build
    else
        sanitized_steps
    fi
}
with_windows=yes
[ "${1:-}" = "linux" ] && with_windows=no
mkdir -p build
second_log=build/second-lane.log
main_lane &
main_pid=$!
second_lane >"$second_log" 2>&1 &
second_pid=$!
failed=0
wait "$main_pid" || failed=1
wait "$second_pid" || failed=1
cat "$second_log"
if [ "$failed" -ne 0 ]; then
    echo "test.sh: failed (the second lane's report is above, in $second_log)" >&2
    exit 1
fi

# What the Windows build made, under Wine: every suite, and both programs from the zip on the demo
# installation.
[ "$with_windows" = no ] || step windows-tests scripts/windows/test.sh tests
