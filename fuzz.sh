#!/usr/bin/env bash
# Builds the fuzz preset and runs every libFuzzer target on its committed seed corpus.
#   ./fuzz.sh 300             each target for 300 seconds (default 10)
#   ./fuzz.sh --fresh 10      the same, starting from the seeds alone
#   ./fuzz.sh --fresh --runs 500
#                             500 inputs each from the seeds, with a fixed random seed: the same
#                             inputs at every run, so a result never depends on the machine's speed
#                             (what ./test.sh runs)
# New inputs go to build/fuzz/corpus/<target>, kept between runs unless --fresh; a failing input
# to build/fuzz/findings/<target>. The seeds in fuzz/corpus are never changed. The exit code is 1
# when a target found a crash, a hang or a broken property.
set -euo pipefail
cd "$(dirname "$0")"

fresh=0
if [ "${1:-}" = "--fresh" ]; then
    fresh=1
    shift
fi
limit=()
if [ "${1:-}" = "--runs" ]; then
    limit=(-runs="$2" -seed=1)
    shift 2
else
    limit=(-max_total_time="${1:-10}")
fi
scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# Every input is written to files: a folder in memory makes that cheap where there is one.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# One target: its report on standard output, its name in $status_dir when it failed.
run_target() { # seeds-folder
    local target binary work findings log
    target=$(basename "$1")
    binary=build/fuzz/fuzz/fuzz_$target
    work=build/fuzz/corpus/$target
    findings=build/fuzz/findings/$target
    [ "$fresh" -eq 1 ] && rm -rf "$work"
    mkdir -p "$work" "$findings"
    log=build/fuzz/findings/$target.log
    {
        echo "fuzz_$target: ${limit[*]}"
        if "$binary" "${limit[@]}" -timeout=30 -print_final_stats=1 -artifact_prefix="$findings/" \
            "$work" "$1" >"$log" 2>&1; then
            grep -E '^stat::(number_of_executed_units|average_exec_per_sec)' "$log" | sed 's/^/    /'
        else
            tail -n 40 "$log"
            echo "fuzz_$target failed; the input is in $findings, the log in $log"
            touch "$status_dir/$target"
        fi
    } >"$status_dir/$target.out" 2>&1
}

# Two targets at a time, one for each core; each report is printed whole, in the targets' order.
status_dir=$(mktemp -d)
trap 'rm -rf "$status_dir"' EXIT
running=0
for seeds in fuzz/corpus/*/; do
    run_target "$seeds" &
    running=$((running + 1))
    if [ "$running" -ge 2 ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait
failed=()
for seeds in fuzz/corpus/*/; do
    target=$(basename "$seeds")
    cat "$status_dir/$target.out"
    [ -e "$status_dir/$target" ] && failed+=("$target")
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "Failed fuzz targets: ${failed[*]}" >&2
    exit 1
fi
