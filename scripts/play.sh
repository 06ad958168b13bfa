#!/usr/bin/env bash
# Installs what is missing, builds the game (only the game: tests and benchmarks wait for
# scripts/build.sh), and starts it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build="${UNDERCROFT_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel --target undercroft
exec "$build/undercroft" "$@"
