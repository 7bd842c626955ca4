#!/usr/bin/env bash
# Formats the tracked C++ sources with clang-format, or with --check only reports those that differ
# (exit code 1). The one place that says which files are formatted: `./test.sh` and the CMake
# targets `format` and `format-check` all call it.
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$clang_format" ]; then
    echo "format.sh: clang-format not found (scripts/install-deps.sh installs it)" >&2
    exit 2
fi

case "${1:-}" in
    --check) mode=(--dry-run --Werror) ;;
    "") mode=(-i) ;;
    *)
        echo "usage: scripts/format.sh [--check]" >&2
        exit 2
        ;;
esac

# Tracked files only: build folders and the generated demo are never formatted or checked.
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 "$clang_format" "${mode[@]}"; then
    [ "${1:-}" = --check ] && echo "format.sh: the files above differ from .clang-format; scripts/format.sh formats them" >&2
    exit 1
fi
