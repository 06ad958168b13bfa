#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS (default 600) under AddressSanitizer and
# UndefinedBehaviorSanitizer, then prints executions and coverage per target.
#   bash scripts/fuzz.sh [SECONDS] [PARALLEL]
# Needs clang with its runtimes (UNDERCROFT_TEST_TOOLS=1 bash scripts/setup.sh). A finding fails
# the run and leaves build/tests/fuzz/crash-<target>-*; fix it and keep the input in
# tests/fuzz/corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
parallel=${2:-4}
UNDERCROFT_TEST_TOOLS=1 bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUNDERCROFT_FUZZ=ON >/dev/null
cmake --build build -j6 -- -l 18
status=0
UNDERCROFT_FUZZ_SECONDS=$seconds ctest --test-dir build -L fuzz --parallel "$parallel" \
  --timeout $((seconds * 2 + 300)) --output-on-failure || status=$?
printf '%-18s %14s %10s %10s %s\n' target executions coverage features result
for log in build/tests/fuzz/log-*.txt; do
  name=$(basename "$log" .txt)
  name=${name#log-}
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  if grep -qE 'FINDING|ERROR: |runtime error' "$log"; then result=FINDING; else result=clean; fi
  printf '%-18s %14s %10s %10s %s\n' "$name" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$result"
done
exit $status
