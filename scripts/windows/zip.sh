#!/usr/bin/env bash
# Installs the windows preset's build into a folder and packs it as the zip a Windows user
# downloads; checks that both programs start from the unpacked zip with nothing else on the path:
#   scripts/windows/zip.sh [BUILD_FOLDER]     (default build/windows; the zip lands in it)
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/../.."
build="${1:-build/windows}"
name=QuenvaleSetupTools-windows-x64
version=$(sed -n 's/^project(QuenvaleTools VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

stage="$build/zip"
rm -rf "$stage"
cmake --install "$build" --prefix "$stage/$name" >/dev/null
zip_file="$PWD/$build/$name-$version.zip"
rm -f "$zip_file"
(cd "$stage" && zip -q -r -X "$zip_file" "$name")
echo "zip.sh: built $zip_file"

# Every DLL the programs load is in the zip: each program, unpacked alone, answers --version with
# no other folder to load from (WINEPATH empty, the run-time DLLs of the build machine unreachable).
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && unzip -q "$zip_file")
for program in QvSetup TbConfig; do
    out=$(cd "$unpacked/$name" && WINEPATH="" WINEDEBUG=-all PATH=/usr/bin:/bin \
        wine "$program.exe" --version 2>&1 | tr -d '\r') || {
        echo "zip.sh: $program.exe from the zip does not start: $out" >&2
        exit 1
    }
    echo "$out" | grep -q "$program $version" || {
        echo "zip.sh: $program.exe from the zip answered --version with: $out" >&2
        exit 1
    }
done
echo "zip.sh: both programs start from the unpacked zip"
