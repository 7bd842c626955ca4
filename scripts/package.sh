#!/usr/bin/env bash
# Builds the Debian package of both programs from a configured build folder and checks it:
#   scripts/package.sh [BUILD_FOLDER]     (default build/ci; the package lands in that folder)
# The check: the package holds exactly the files packaging/package-contents.txt lists, its desktop
# entries and metainfo pass desktop-file-validate and appstreamcli, and lintian finds no error.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
build="${1:-build/ci}"

cmake --build "$build" --target QvSetup TbConfig desktop_files
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/quenvale-setup-tools_*.deb | head -n 1)
echo "package.sh: built $deb"

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
dpkg-deb -x "$deb" "$stage"

# Every file, and nothing else, as the list says.
(cd "$stage" && find . -type f -o -type l | sed 's|^\./|/|' | sort) >"$stage.list"
if ! diff -u packaging/package-contents.txt "$stage.list"; then
    echo "package.sh: the package's files differ from packaging/package-contents.txt (above)" >&2
    rm -f "$stage.list"
    exit 1
fi
rm -f "$stage.list"

desktop-file-validate "$stage"/usr/share/applications/*.desktop
for metainfo in "$stage"/usr/share/metainfo/*.xml; do
    appstreamcli validate --no-net --explain "$metainfo" >/dev/null || {
        appstreamcli validate --no-net "$metainfo"
        exit 1
    }
done
# Started as the menu starts them (the desktop entry's command, no folder), from the package's own
# files, each finds the demo installation in ~/.wine by itself: QvSetup validates it (the scenery
# area the demo lacks lands in SCENERY.CFG), and both remember the folder they opened.
home="$stage/home"
QT_QPA_PLATFORM=offscreen "$build/src/demo/qv-demo" "$home/.wine" >/dev/null
scenery="$home/.wine/drive_c/ProgramData/Microsoft/FSX/SCENERY.CFG"
for program in QvSetup TbConfig; do
    id="org.quenvale.$program"
    command=$(sed -n 's/^Exec=//p' "$stage/usr/share/applications/$id.desktop" | sed 's/ %[fFuU]//')
    remembered="$home/.config/quenvale-setup-tools/$program.folders"
    (cd / && exec env -i HOME="$home" PATH="$stage/usr/bin:/usr/bin:/bin" QT_QPA_PLATFORM=offscreen \
        XDG_RUNTIME_DIR="$stage" $command >"$stage/$program.log" 2>&1) &
    pid=$!
    started=""
    for _ in $(seq 1 300); do
        if [ -s "$remembered" ] && { [ "$program" = TbConfig ] || grep -q "QV Landclass - Custom" "$scenery"; }; then
            started=yes
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ -z "$started" ]; then
        echo "package.sh: $program, started from its desktop entry, did not open the demo in ~/.wine:" >&2
        cat "$stage/$program.log" >&2
        exit 1
    fi
    grep -q "/.wine/drive_c/" "$remembered"
done

lintian --fail-on error "$deb"
echo "package.sh: $deb passes its checks"
