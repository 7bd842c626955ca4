#!/usr/bin/env bash
# Builds the bench preset and runs every benchmark; each one's ratios are printed with their
# targets, and a summary closes the run.
#   ./bench.sh                            every benchmark
#   ./bench.sh --benchmark_filter=REGEX   arguments go to every benchmark program
# Exit code 0 when every benchmark built and ran, missed targets included (this reports, it does
# not gate); non-zero when the build or a benchmark failed.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake --preset bench
cmake --build --preset bench

shopt -s nullglob
programs=(build/bench/bench/bench_*)
if [ ${#programs[@]} -eq 0 ]; then
    echo "bench.sh: no benchmark programs in build/bench/bench" >&2
    exit 1
fi

summary=()
failed=()
for program in "${programs[@]}"; do
    [ -x "$program" ] || continue
    name=$(basename "$program")
    echo "== $name"
    log=$(mktemp)
    if "$program" "$@" | tee "$log"; then
        while IFS= read -r line; do
            summary+=("$name: ${line#ratio: }")
        done < <(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep '^ratio: ' || true) # without colour codes
    else
        failed+=("$name")
    fi
    rm -f "$log"
done

echo
echo "== ratios (judged against the target on CPU time unless a line says real time)"
met=0
missed=0
for line in "${summary[@]}"; do
    echo "$line"
    case "$line" in
        *": met") met=$((met + 1)) ;;
        *": missed") missed=$((missed + 1)) ;;
    esac
done
echo "targets: $met met, $missed missed"
if [ ${#failed[@]} -gt 0 ]; then
    echo "failed to run: ${failed[*]}" >&2
    exit 1
fi
