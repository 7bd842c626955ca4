#!/usr/bin/env bash
# Opens QvSetup on a demo installation: a Wine-style prefix (demo/) holding a simulator folder with
# its SCENERY.CFG, TERRAIN.CFG and FSX.CFG, the Quenvale product folder and the city add-on.
#   ./run.sh            install what is missing, build, create the demo when there is none, start QvSetup
#   ./run.sh tbconfig   the same, starting TbConfig on the demo's city add-on instead
#   ./run.sh --fresh    the same, with the demo installation made anew (every change to it is lost)
# QV_DEMO_DIR=<folder> puts the demo installation elsewhere.
set -euo pipefail
cd "$(dirname "$0")"
root="$PWD"

fresh=()
program=QvSetup
for arg in "$@"; do
    case "$arg" in
        --fresh) fresh=(--fresh) ;;
        tbconfig | TbConfig) program=TbConfig ;;
        qvsetup | QvSetup) program=QvSetup ;;
        -h | --help)
            sed -n '2,8s/^# \{0,1\}//p' "$0"
            exit 0
            ;;
        *)
            echo "run.sh: unknown argument '$arg' (see ./run.sh --help)" >&2
            exit 2
            ;;
    esac
done

# Both tools are windowed programs: without a display they could only wait for a window nobody sees.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display to show $program on (DISPLAY and WAYLAND_DISPLAY are empty, QT_QPA_PLATFORM is unset)." >&2
    echo "        Run it from a desktop session, or over 'ssh -X'. The tests run without a display: ./test.sh" >&2
    exit 1
fi

if [ ! -f "apps/$program/CMakeLists.txt" ]; then
    echo "run.sh: this checkout has no $program program yet (apps/$program)." >&2
    exit 1
fi

scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target "$program" qv-demo

build="$root/build/dev"
demo_dir="${QV_DEMO_DIR:-$root/demo}"
if [ -f "$demo_dir/.qv-demo" ] && [ ! -f "$demo_dir/demo.env" ]; then
    echo "The demo installation in $demo_dir was not finished; making it anew."
    fresh=(--fresh)
fi
if [ -f "$demo_dir/.qv-demo" ] && ! grep -qs "Shell Folders" "$demo_dir/user.reg"; then
    echo "The demo installation in $demo_dir predates the registry's session folders; making it anew."
    fresh=(--fresh)
fi
if [ -f "$demo_dir/.qv-demo" ] && [ -f "$demo_dir/demo.env" ] && ! grep -qs "^QV_DEMO_CITY=" "$demo_dir/demo.env"; then
    echo "The demo installation in $demo_dir predates the city tool; making it anew."
    fresh=(--fresh)
fi
if [ ${#fresh[@]} -gt 0 ] || [ ! -f "$demo_dir/.qv-demo" ]; then
    "$build/src/demo/qv-demo" "$demo_dir" "${fresh[@]}"
fi

product=""
city=""
while IFS='=' read -r name value; do
    if [ "$name" = QV_DEMO_PRODUCT ]; then product="$value"; fi
    if [ "$name" = QV_DEMO_CITY ]; then city="$value"; fi
done <"$demo_dir/demo.env"
if [ -z "$product" ] || [ ! -d "$product" ] || [ -z "$city" ] || [ ! -d "$city" ]; then
    echo "run.sh: the demo installation in $demo_dir is incomplete; make it anew with ./run.sh --fresh" >&2
    exit 1
fi

if [ "$program" = TbConfig ]; then
    # Started from its own folder below the simulator, where the distribution platform put it.
    echo "Starting TbConfig on $city"
    exec env -u WINEPREFIX -u ProgramData -u ALLUSERSPROFILE -u APPDATA "$build/apps/TbConfig/TbConfig" "$city"
fi
# Earlier runs started a copy of the program in the product folder; the one in the build serves it now.
rm -f "$product/QvSetup"

# Started as a Linux user starts it: the product folder names the prefix it lies in, whose
# registry gives the simulator's folders. Variables of the user's own Wine session would point
# it at their prefix instead of the demo's, so they go.
echo "Starting QvSetup on $product"
exec env -u WINEPREFIX -u ProgramData -u ALLUSERSPROFILE -u APPDATA "$build/apps/QvSetup/QvSetup" "$product"
