#!/usr/bin/env bash
# Starts the Windows programs under Wine, as a Windows user starts them, on the demo installation,
# and compares what they wrote with what the Linux programs write on the same demo:
#   scripts/windows/smoke.sh LINUX_BUILD ZIP
# LINUX_BUILD is a configured Linux build folder (its qv-demo and programs are built here); ZIP is
# the Windows zip. Its programs are unpacked into the demo's product folder and the city add-on's
# folder and started there with no argument and an empty PATH, so a DLL missing from the zip
# stops them. Both programs are then driven by the keyboard alone, the same keys as the Linux
# programs get: QvSetup.exe completes its start-up (validation, the scenery areas it registers)
# and switches a feature off; TbConfig.exe selects the first region of its list and switches its
# high-resolution textures. Every file of the simulator, SCENERY.CFG and FSX.CFG must then be
# byte for byte what the Linux programs left.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/../.."
linux_build="$1"
zip=$(realpath "$2")

cmake --build "$linux_build" --target qv-demo QvSetup TbConfig >/dev/null

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    WINEPREFIX="$work/windows" wineserver -k >/dev/null 2>&1 || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    if [ -n "${QV_SMOKE_KEEP:-}" ]; then echo "smoke: kept $work" >&2; else rm -rf "$work"; fi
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

# One virtual display for every program, Linux or Windows: the keys go to its focused window.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
unset QT_QPA_PLATFORM

QT_QPA_PLATFORM=offscreen "$linux_build/src/demo/qv-demo" "$work/linux" --no-pictures >/dev/null 2>&1
cp -a "$work/linux" "$work/pristine"
cp -a "$work/linux" "$work/windows"
value_of() { sed -n "s/^$1=//p" "$2/demo.env"; }
product_rel=$(value_of QV_DEMO_PRODUCT "$work/linux" | sed "s|^$work/linux/||")
city_rel=$(value_of QV_DEMO_CITY "$work/linux" | sed "s|^$work/linux/||")
sim_rel=$(dirname "$product_rel")
scenery_rel="drive_c/ProgramData/Microsoft/FSX/SCENERY.CFG"

# A program that ended stays a zombie until waited for: kill -0 alone would take it for running.
running() { # pid
    kill -0 "$1" 2>/dev/null && [ "$(ps -o stat= -p "$1" | cut -c 1)" != Z ]
}

# Waits until the program has left every file of the prefix alone for three seconds. Wine's own
# folder, C:\windows, is left out (the prefix of the Windows programs is itself named windows: the
# folder is named by its whole path).
wait_quiet() { # prefix pid
    local prefix="$1" pid="$2" changed
    for _ in $(seq 1 300); do
        running "$pid" || return 1
        changed=$(find "$prefix/drive_c" -path "$prefix/drive_c/windows" -prune -o -type f -newermt "-3 seconds" -print |
            head -n 1)
        [ -z "$changed" ] && return 0
        sleep 1
    done
    return 1
}

# Waits until the program wrote, renamed or removed something after the last keys were sent (the
# change time of a file or of its folder), and then fell quiet: however busy the machine, the
# switch has landed.
wait_written() { # prefix pid
    local written
    for _ in $(seq 1 600); do
        running "$2" || return 1
        written=$(find "$1/drive_c" -path "$1/drive_c/windows" -prune -o -cnewer "$work/keys-sent" -print | head -n 1)
        [ -n "$written" ] && { wait_quiet "$@"; return; }
        sleep 0.2
    done
    return 1
}

# Waits until the program registered the demo's missing scenery area and then fell quiet: the
# start-up is over.
wait_for_startup() { # prefix pid
    for _ in $(seq 1 600); do
        running "$2" || return 1
        grep -qs "QV Landclass - Custom" "$1/$scenery_rel" && { wait_quiet "$@"; return; }
        sleep 0.5
    done
    return 1
}

# Focuses the visible window whose title matches and types the keys into it.
keys_to() { # title-pattern key...
    local title="$1" id
    shift
    id=$(timeout 60 xdotool search --sync --onlyvisible --name "$title" | head -n 1) || return 1
    xdotool windowfocus --sync "$id" && sleep 0.5 && xdotool key --delay 150 "$@"
}

# QvSetup: the validation notice and the status notice closed with Return, then the first feature
# of the first category switched off (Home, Right to open the category, Down to its first feature,
# Tab to the feature's button, Space).
drive_qvsetup() { # prefix pid
    xdotool key Return
    keys_to "^Quenvale Status$" Return || return 1
    touch "$work/keys-sent"
    keys_to "\(Version " Home Right Down Tab space || return 1
    wait_written "$@"
}

# TbConfig: Space selects the first region; seventeen Tabs in reading order reach the
# high-resolution textures, and Space switches them.
drive_tbconfig() { # prefix pid
    keys_to "Configuration Tool" space || return 1
    sleep 1
    touch "$work/keys-sent"
    local tabs=()
    for _ in $(seq 1 17); do tabs+=(Tab); done
    keys_to "Configuration Tool" "${tabs[@]}" space || return 1
    wait_written "$@"
}

stop() { # pid
    kill "$1" 2>/dev/null || true
    WINEPREFIX="$work/windows" wineserver -k >/dev/null 2>&1 || true
    wait "$1" 2>/dev/null || true
}

# The Linux programs, as run.sh starts them.
linux_env=(env -u WINEPREFIX -u ProgramData -u ALLUSERSPROFILE -u APPDATA)
log "QvSetup (Linux) on the demo"
"${linux_env[@]}" "$linux_build/apps/QvSetup/QvSetup" "$work/linux/$product_rel" >"$work/linux-qvsetup.log" 2>&1 &
pid=$!
wait_for_startup "$work/linux" "$pid" || fail "the Linux QvSetup did not complete its start-up"
drive_qvsetup "$work/linux" "$pid" || fail "the Linux QvSetup did not take the keys"
stop "$pid"
log "TbConfig (Linux) on the demo"
"${linux_env[@]}" "$linux_build/apps/TbConfig/TbConfig" "$work/linux/$city_rel" >"$work/linux-tbconfig.log" 2>&1 &
pid=$!
drive_tbconfig "$work/linux" "$pid" || fail "the Linux TbConfig did not take the keys"
stop "$pid"
diff -rq -x History "$work/pristine/$sim_rel" "$work/linux/$sim_rel" >"$work/switched" &&
    fail "the keys switched nothing in the Linux programs"
grep -q "/Scenery/" "$work/switched" || fail "the Linux QvSetup switched no feature"
grep -q "$(basename "$city_rel")" "$work/switched" || fail "the Linux TbConfig switched nothing"

# The Windows programs, in a Wine prefix that is the demo's own: its registry holds the
# simulator's AppPath. Wine takes the demo's registry files for a 64-bit prefix's and fills in
# the rest.
export WINEPREFIX="$work/windows" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH
sed -i 's/^#arch=win32$/#arch=win64/' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg"
wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot failed"
# Wine's own user profile holds APPDATA: the demo's FSX.CFG goes where it points.
appdata=$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r' | tail -n 1)
appdata_rel=${appdata#C:\\}
appdata_rel="drive_c/${appdata_rel//\\//}"
demo_appdata=$(value_of APPDATA "$work/linux")
demo_appdata_rel=${demo_appdata#C:\\}
demo_appdata_rel="drive_c/${demo_appdata_rel//\\//}"
if [ "$demo_appdata_rel" != "$appdata_rel" ]; then
    mkdir -p "$WINEPREFIX/$appdata_rel"
    cp -a "$WINEPREFIX/$demo_appdata_rel/." "$WINEPREFIX/$appdata_rel/"
fi
# Let the set-up's Wine server end: the programs start one of their own.
wineserver -w

# The zip unpacked and copied into both folders: each program beside its DLLs, nothing on PATH.
unzip -q "$zip" -d "$work/unzipped"
for folder in "$product_rel" "$city_rel"; do
    cp -a "$work"/unzipped/*/. "$WINEPREFIX/$folder/"
done
windows_env=(env PATH="/usr/bin:/bin" WINEPATH=)
wine_run() { # folder program
    (cd "$WINEPREFIX/$1" && exec "${windows_env[@]}" wine "$2")
}

log "QvSetup.exe (Windows, under Wine) in the demo's product folder"
wine_run "$product_rel" QvSetup.exe >"$work/windows-qvsetup.log" 2>&1 &
pid=$!
wait_for_startup "$WINEPREFIX" "$pid" || fail "QvSetup.exe did not complete its start-up under Wine"
drive_qvsetup "$WINEPREFIX" "$pid" || fail "QvSetup.exe did not take the keys"
stop "$pid"
log "TbConfig.exe (Windows, under Wine) in the city add-on's folder"
wine_run "$city_rel" TbConfig.exe >"$work/windows-tbconfig.log" 2>&1 &
pid=$!
drive_tbconfig "$WINEPREFIX" "$pid" || fail "TbConfig.exe did not take the keys"
stop "$pid"

# What both wrote: the simulator's folder (without the Windows programs and their DLLs), its
# SCENERY.CFG and FSX.CFG. The history of changes holds times and is left out.
compare() { # relative folder, Linux and Windows
    diff -r -q -x History -x '*.exe' -x '*.dll' -x platforms -x styles -x imageformats -x README-Windows.txt \
        "$work/linux/$1" "$WINEPREFIX/$2" >"$work/diff.log" ||
        fail "the Windows programs wrote other bytes than the Linux ones: $(cat "$work/diff.log")"
}
compare "$sim_rel" "$sim_rel"
compare drive_c/ProgramData/Microsoft/FSX drive_c/ProgramData/Microsoft/FSX
compare "$demo_appdata_rel/Microsoft/FSX" "$appdata_rel/Microsoft/FSX"
log "QvSetup.exe and TbConfig.exe, from the zip, completed their start-up and switched what the Linux programs switch, byte for byte"
