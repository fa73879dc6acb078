#!/usr/bin/env bash
# Runs every fuzz target for SECONDS over its corpus (tests/fuzz/corpus/NAME); new inputs go
# to a scratch folder, not into the checked-in corpus. Prints each target's executions.
# Usage: tests/fuzz/run.sh FUZZ_BUILD_DIR [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bin=$1
seconds=${2:-20}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen
for corpus in "$here"/corpus/*/; do
    name=$(basename "$corpus")
    mkdir -p "$scratch/$name"
    log=$scratch/$name.log
    if ! "$bin/$name" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$scratch/$name-" "$scratch/$name" "$corpus" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz target $name FAILED"
        exit 1
    fi
    echo "fuzz target $name: $(sed -n 's/^stat::number_of_executed_units: *//p' "$log") executions in ${seconds} s"
done
