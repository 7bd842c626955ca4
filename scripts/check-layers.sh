#!/usr/bin/env bash
# Checks two layering rules the build alone would let slip:
#   - no Qt below the ui folders: the UI-free libraries (src/platform, and src/envlib,
#     src/terraintool, src/citytool without their ui/ folders), the benchmarks and the fuzz targets
#     include no Qt header and no header of a ui/ folder;
#   - every message box, chooser, wait cursor and event loop of the programs goes through the
#     Desktop seam: only its Qt implementation (src/envlib/ui/QtUi.*) names the Qt classes and calls
#     that open them. Tests are not checked: they answer and find what the seam opened;
#   - only src/platform knows which system it runs on: no test of the system's macros elsewhere in
#     src/ and apps/ (the tests' own per-system files are chosen by their CMakeLists).
# Prints one line per breach, naming the file and line, and exits with 1; ./test.sh runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

failed=0

# Source files below the given folders, tracked or new (build folders are ignored by git).
sources() {
    git ls-files --cached --others --exclude-standard -- "$@" | grep -E '\.(cpp|h)$' || true
}

# Reads `grep -Hn` hits and reports each as a breach of `rule`. Comment lines do not count.
breaches() {
    local rule=$1 hit file rest line text
    while IFS= read -r hit; do
        file=${hit%%:*}
        rest=${hit#*:}
        line=${rest%%:*}
        text=${rest#*:}
        text=${text#"${text%%[![:space:]]*}"} # without its indentation
        [[ $text == //* ]] && continue
        echo "check-layers.sh: $file:$line: $rule: $text" >&2
        failed=1
    done
}

mapfile -t core < <(sources src/platform src/envlib src/terraintool src/citytool bench fuzz | grep -v '/ui/')
if [ ${#core[@]} -gt 0 ]; then
    qt_header='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Qt[A-Za-z]*/)?(Q[A-Za-z0-9_]*|q[a-z0-9_]*\.h)[>"]'
    breaches "a Qt header below the ui folders" < <(grep -HnE "$qt_header" "${core[@]}" || true)
    breaches "a ui header below the ui folders" < <(grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*/)?ui/' "${core[@]}" || true)
fi

mapfile -t programs < <(sources src apps | grep -vE '^src/envlib/ui/QtUi\.(cpp|h)$')
if [ ${#programs[@]} -gt 0 ]; then
    seam='\b(QMessageBox|QFileDialog|QInputDialog|QErrorMessage|setOverrideCursor|processEvents)\b'
    breaches "a box, chooser, wait cursor or event loop outside the Desktop seam (QtUi)" \
        < <(grep -HnE "$seam" "${programs[@]}" || true)
fi

mapfile -t above_platform < <(sources src apps | grep -v '^src/platform/')
if [ ${#above_platform[@]} -gt 0 ]; then
    breaches "a test of the system outside src/platform" \
        < <(grep -HnE '\b(_WIN32|_WIN64|__linux__|__unix__|__APPLE__|Q_OS_[A-Z0-9_]+)\b' "${above_platform[@]}" || true)
fi

if [ "$failed" -ne 0 ]; then
    echo "check-layers.sh: the UI-free layers build without Qt, the programs show boxes only through" \
        "the Desktop seam (platform/Desktop.h), and only src/platform knows the system: move the code above" >&2
    exit 1
fi
