#!/usr/bin/env bash
# Lets the game's own player play N stages (default 200) under AddressSanitizer and
# UndefinedBehaviorSanitizer, cycling scenes 2, 3, 4 and 5 with one data folder, so that each
# stage starts from the save the one before left. Per stage it prints the seed, how the stage
# ended (finished, died, stuck: no progress for 60 s of game time), the entity count when the
# stage has built itself and at its end, non-finite numbers in the state, sanitizer reports and
# the wall time. A failing stage leaves its recording (replay it with --replay), its seed and the
# data folder it started from under the soak folder. Fails on any crash, report or bad number.
#   bash scripts/soak.sh [N]
# UNDERCROFT_SOAK_BINARY: a sanitized undercroft to use instead of building one (the tests do).
set -uo pipefail
cd "$(dirname "$0")/.."
stages=${1:-200}
out=${UNDERCROFT_SOAK_DIR:-build/soak-run}
bin=${UNDERCROFT_SOAK_BINARY:-}
if [[ -z "$bin" ]]; then
  cxx=$(command -v clang++ || command -v clang++-14 || true)
  cc=$(command -v clang || command -v clang-14 || true)
  if [[ -z "$cxx" ]]; then
    echo "soak: clang++ not found (UNDERCROFT_TEST_TOOLS=1 bash scripts/setup.sh installs it)" >&2
    exit 2
  fi
  cmake -S . -B build-soak -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_C_COMPILER="$cc" -DUNDERCROFT_SANITIZE=ON -DUNDERCROFT_TESTS=OFF -DUNDERCROFT_BENCH=OFF \
    -DUNDERCROFT_FUZZ=OFF >/dev/null || exit 2
  cmake --build build-soak --target undercroft -- -j6 -l 18 >/dev/null || exit 2
  bin=build-soak/undercroft
fi
rm -rf "$out"
mkdir -p "$out/data"
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
scenes=(2 3 4 5)
failures=0
declare -A outcomes=()
started=$(date +%s.%N)
printf '%5s %5s %20s %-9s %8s %8s %8s %9s %7s %7s\n' stage scene seed outcome gametime ents@7s ents@end nonfinite reports wall
for ((i = 0; i < stages; i++)); do
  scene=${scenes[$((i % 4))]}
  seed=$(od -An -N6 -tu8 /dev/urandom | tr -d ' ')
  stage_dir="$out/stage-$i"
  mkdir -p "$stage_dir"
  cp -r "$out/data" "$stage_dir/data-before"
  t0=$(date +%s.%N)
  "$bin" --headless --autoplay --stop-after-stage --scene "$scene" --seed "$seed" --seconds 600 \
    --data-dir "$out/data" --record "$stage_dir/input.txt" --hash-at 7 --hash-at 600 \
    >"$stage_dir/out.txt" 2>"$stage_dir/err.txt"
  code=$?
  t1=$(date +%s.%N)
  wall=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", b - a }')
  outcome=$(awk '/^AUTOPLAY /{ print $2; exit }' "$stage_dir/out.txt")
  gametime=$(awk '/^AUTOPLAY /{ print $6; exit }' "$stage_dir/out.txt")
  ents=($(awk '/^STATE /{ print $4 }' "$stage_dir/out.txt"))
  nonfinite=$(awk '/^STATE /{ s += $6 } END { print s + 0 }' "$stage_dir/out.txt")
  reports=$(grep -cE 'ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer' "$stage_dir/err.txt")
  [[ -z "$outcome" ]] && outcome=none
  ((code != 0)) && outcome="crash($code)"
  outcomes[$outcome]=$((${outcomes[$outcome]:-0} + 1))
  printf '%5d %5d %20s %-9s %8s %8s %8s %9s %7s %7s\n' "$i" "$scene" "$seed" "$outcome" "${gametime:--}" \
    "${ents[0]:--}" "${ents[1]:--}" "$nonfinite" "$reports" "$wall"
  if ((code != 0 || reports > 0 || nonfinite > 0)) || [[ "$outcome" == stuck || "$outcome" == none ]]; then
    echo "$seed" >"$stage_dir/seed.txt"
    echo "      kept in $stage_dir: replay with $bin --headless --replay $stage_dir/input.txt --data-dir <a copy of $stage_dir/data-before>"
    ((code != 0 || reports > 0 || nonfinite > 0)) && failures=$((failures + 1))
  else
    rm -rf "$stage_dir"
  fi
done
ended=$(date +%s.%N)
minutes=$(awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.2f", (b - a) / 60 }')
summary=""
for k in "${!outcomes[@]}"; do summary+="$k ${outcomes[$k]}  "; done
echo "soak: $stages stages in $minutes min ($(awk -v n="$stages" -v m="$minutes" 'BEGIN { printf "%.1f", n / (m > 0 ? m : 1) }') per minute): $summary failures $failures"
((failures == 0))
