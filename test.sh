#!/usr/bin/env bash
# Sets up what is missing, builds and runs every test headless.
#   ./test.sh          every test in the ci preset (warnings as errors), then the UI-free
#                      suites again under AddressSanitizer and UBSan
#   ./test.sh asan     every test under AddressSanitizer and UBSan only
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen

if [ "${1:-}" = "asan" ]; then
    cmake --preset asan
    cmake --build --preset asan
    ctest --preset asan
    exit 0
fi

cmake --preset ci
cmake --build --preset ci
ctest --preset ci

cmake --preset asan
cmake --build --preset asan --target core_tests
ctest --preset asan -L core
