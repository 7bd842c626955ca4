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
cmake --install "$build" --prefix "$stage/$name" --strip >/dev/null
zip_file="$PWD/$build/$name-$version.zip"
rm -f "$zip_file"
(cd "$stage" && zip -q -r -X "$zip_file" "$name")
echo "zip.sh: built $zip_file"

# Every DLL the programs and the plugins import is in the zip, or is one of the system's own
# (those Wine's prefix holds in system32). The smoke test then starts both programs from a copy of
# the unpacked folder, with no other folder to load DLLs from.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && unzip -q "$zip_file")
system32="${WINEPREFIX:-$HOME/.wine}/drive_c/windows/system32"
missing=""
while IFS= read -r -d '' module; do
    for dll in $(x86_64-w64-mingw32-objdump -p "$module" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
        # API sets name no file: the system's loader maps them to its own DLLs.
        [[ ${dll,,} == api-ms-win-* || ${dll,,} == ext-ms-* ]] && continue
        if ! find "$unpacked/$name" -maxdepth 1 -iname "$dll" | grep -q . &&
            ! find "$system32" -maxdepth 1 -iname "$dll" | grep -q .; then
            missing+=" ${module#"$unpacked/$name/"}:$dll"
        fi
    done
done < <(find "$unpacked/$name" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
# The plugins Qt loads by name, which no import table shows: the window system's and the one that
# reads the product's JPEG pictures.
for plugin in platforms/qwindows.dll imageformats/qjpeg.dll; do
    [ -f "$unpacked/$name/$plugin" ] || missing+=" (plugin) $plugin"
done
if [ -n "$missing" ]; then
    echo "zip.sh: DLLs imported but not in the zip:$missing" >&2
    exit 1
fi
echo "zip.sh: every DLL and plugin the programs load is in the zip or the system's"
