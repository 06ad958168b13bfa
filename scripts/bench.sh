#!/usr/bin/env bash
# Builds and runs every benchmark; each prints lines "BENCH <name> <value> <unit>".
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
cmake --build build --target benchmarks
for b in build/bench/bench_*; do "$b"; done
