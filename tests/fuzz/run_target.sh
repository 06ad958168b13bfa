#!/usr/bin/env bash
# Runs one libFuzzer target: run_target.sh <name> <exe> <default seconds> <out dir> [libFuzzer args...]
# UNDERCROFT_FUZZ_SECONDS overrides the time (scripts/fuzz.sh). The whole output goes to
# <out dir>/log-<name>.txt; a crash or sanitizer report leaves crash-<name>-* there and fails.
set -uo pipefail
name=$1 exe=$2 seconds=${UNDERCROFT_FUZZ_SECONDS:-$3} out=$4
shift 4
log=$out/log-$name.txt
"$exe" -max_total_time="$seconds" -artifact_prefix="$out/crash-$name-" -print_final_stats=1 "$@" >"$log" 2>&1
status=$?
grep -E "^#[0-9]+.*(DONE|pulse)|stat::number_of_executed_units|FINDING|ERROR|SUMMARY|runtime error" "$log" | tail -12
exit $status
