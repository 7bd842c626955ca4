#!/usr/bin/env bash
# Sets up what is missing, builds and runs every test headless.
#   ./test.sh          the ci preset (warnings as errors)
#   ./test.sh asan     the same tests under AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-ci}"

scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
