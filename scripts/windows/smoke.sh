#!/usr/bin/env bash
# Starts the Windows programs under Wine, as a Windows user starts them, on the demo installation,
# and compares what they wrote with what the Linux programs write on the same demo:
#   scripts/windows/smoke.sh LINUX_BUILD WINDOWS_FOLDER
# LINUX_BUILD is a configured Linux build folder (its qv-demo and programs are built here);
# WINDOWS_FOLDER is the installed Windows folder (QvSetup.exe, TbConfig.exe and their DLLs).
# QvSetup.exe is copied with its DLLs into the demo's product folder and started there with no
# argument; it must complete its start-up (validation, the scenery areas it registers) and leave
# SCENERY.CFG, TERRAIN.CFG, FSX.CFG and the product's files byte for byte as the Linux program
# leaves them. TbConfig.exe, copied into the city add-on's folder, must open its window.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/../.."
linux_build="$1"
windows_folder="$2"

cmake --build "$linux_build" --target qv-demo QvSetup >/dev/null

work=$(mktemp -d)
cleanup() {
    [ -n "${QV_SMOKE_KEEP:-}" ] && { echo "smoke: kept $work" >&2; return; }
    WINEPREFIX="$work/windows" wineserver -k >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
log() { echo "smoke: $*" >&2; }
fail() {
    echo "smoke: $*" >&2
    for f in "$work"/*.log; do
        [ -f "$f" ] && { echo "--- $f" >&2; tail -n 40 "$f" >&2; }
    done
    exit 1
}

QT_QPA_PLATFORM=offscreen "$linux_build/src/demo/qv-demo" "$work/linux" --no-pictures >/dev/null
cp -a "$work/linux" "$work/windows"
value_of() { sed -n "s/^$1=//p" "$2/demo.env"; }
product_linux=$(value_of QV_DEMO_PRODUCT "$work/linux")
sim_linux=$(dirname "$product_linux")
product_windows="$work/windows/${product_linux#"$work/linux/"}"
city_windows="$work/windows/$(value_of QV_DEMO_CITY "$work/linux" | sed "s|^$work/linux/||")"
scenery_rel="drive_c/ProgramData/Microsoft/FSX/SCENERY.CFG"

# Waits until the program registered the demo's missing scenery area and then left every file
# alone for two seconds: the start-up is over.
wait_for_startup() { # prefix pid
    local prefix="$1" pid="$2" last="" now
    for _ in $(seq 1 600); do
        kill -0 "$pid" 2>/dev/null || return 1
        if grep -qs "QV Landclass - Custom" "$prefix/$scenery_rel"; then
            now=$(find "$prefix/drive_c" -type f -newermt "-3 seconds" -not -path '*/windows/*' | head -n 1)
            [ -z "$now" ] && [ -n "$last" ] && return 0
            last=seen
        fi
        sleep 0.5
    done
    return 1
}

# The Linux program, as run.sh starts it.
log "QvSetup (Linux) on the demo"
env -u WINEPREFIX -u ProgramData -u ALLUSERSPROFILE -u APPDATA QT_QPA_PLATFORM=offscreen \
    "$linux_build/apps/QvSetup/QvSetup" "$product_linux" >"$work/linux.log" 2>&1 &
pid=$!
wait_for_startup "$work/linux" "$pid" || fail "the Linux QvSetup did not complete its start-up"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

# The Windows program, in a Wine prefix that is the demo's own: its registry holds the simulator's
# AppPath. Wine takes the demo's registry files for a 64-bit prefix's and fills in the rest.
export WINEPREFIX="$work/windows" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
sed -i 's/^#arch=win32$/#arch=win64/' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg"
wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot failed"
# Wine's own user profile holds APPDATA: the demo's FSX.CFG goes where it points.
appdata=$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r' | tail -n 1)
appdata_host="$WINEPREFIX/drive_c/$(echo "${appdata#C:\\}" | tr '\\' '/')"
demo_appdata=$(value_of APPDATA "$work/linux")
demo_appdata_rel="drive_c/$(echo "${demo_appdata#C:\\}" | tr '\\' '/')"
if [ "$WINEPREFIX/$demo_appdata_rel" != "$appdata_host" ]; then
    mkdir -p "$appdata_host"
    cp -a "$WINEPREFIX/$demo_appdata_rel/." "$appdata_host/"
fi

# The set-up's Wine server and desktop have no display: the programs must start a server of their
# own under Xvfb, or their windows never come up.
wineserver -w

cp -a "$windows_folder/." "$product_windows/"
cp -a "$windows_folder/." "$city_windows/"
log "QvSetup.exe (Windows, under Wine) in the demo's product folder"
(cd "$product_windows" && exec xvfb-run -a wine QvSetup.exe) >"$work/windows.log" 2>&1 &
pid=$!
wait_for_startup "$WINEPREFIX" "$pid" || fail "QvSetup.exe did not complete its start-up under Wine"
kill "$pid" 2>/dev/null || true
wineserver -k >/dev/null 2>&1 || true
wait "$pid" 2>/dev/null || true

# What both wrote: the simulator's folder (without the Windows programs and their DLLs), its
# SCENERY.CFG and FSX.CFG. The history of changes holds times and is left out.
compare() { # linux windows
    diff -r -q -x History -x '*.exe' -x '*.dll' -x platforms -x styles -x README-Windows.txt \
        "$1" "$2" >"$work/diff.log" || fail "the Windows program wrote other bytes than the Linux one: $(cat "$work/diff.log")"
}
compare "$sim_linux" "$work/windows/${sim_linux#"$work/linux/"}"
compare "$work/linux/drive_c/ProgramData/Microsoft/FSX" "$work/windows/drive_c/ProgramData/Microsoft/FSX"
compare "$work/linux/$demo_appdata_rel/Microsoft/FSX" "$appdata_host/Microsoft/FSX"
log "QvSetup.exe completed its start-up and wrote what the Linux QvSetup writes"

log "TbConfig.exe (Windows, under Wine) in the city add-on's folder"
(cd "$city_windows" && exec xvfb-run -a wine TbConfig.exe) >"$work/tbconfig.log" 2>&1 &
pid=$!
sleep 8
kill -0 "$pid" 2>/dev/null || fail "TbConfig.exe ended at its start"
kill "$pid" 2>/dev/null || true
wineserver -k >/dev/null 2>&1 || true
wait "$pid" 2>/dev/null || true
log "TbConfig.exe started"
