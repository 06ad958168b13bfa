#!/usr/bin/env bash
# Lets the bot play one stage per seed at each difficulty and tabulates how the stages end.
#
#   bash scripts/bot-sweep.sh [FIRST LAST] [DIFFICULTIES] [SCENE]
#   bash scripts/bot-sweep.sh 1 300 "0.5 2.5 4.5"     # 900 stages of scene 2
#
# Each stage: `--headless --autoplay --stop-after-stage`, the stage played at the given difficulty
# (as the stage's spawns and the vitals read it), a fresh data folder, 120 s of game time. Prints one line per stage that did not finish (seed, difficulty, outcome, time)
# and a table per difficulty. UNDERCROFT_BINARY picks the game (default build/undercroft);
# JOBS how many stages run at once (default 6).
set -uo pipefail
first=${1:-1}
last=${2:-200}
diffs=${3:-"0.5 1.5 2.5 3.5 4.5"}
scene=${4:-2}
bin=${UNDERCROFT_BINARY:-build/undercroft}
jobs=${JOBS:-6}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() {  # seed difficulty
  local seed=$1 diff=$2 dir="$work/$1-$2"
  mkdir -p "$dir/data"
  # The stage's first draws come at 1.5 s and read the stored difficulty, which the stage start
  # writes from the save: the run record is set a step below, saved and loaded again before them.
  printf '0.2 set PlayerStats.dificulty %s\n0.25 call GameManager.SavePlayer\n0.3 call GameManager.LoadPlayer\n' \
    "$(awk "BEGIN { print $diff - 0.5 }")" >"$dir/input.txt"
  local line
  line=$("$bin" --headless --autoplay --stop-after-stage --scene "$scene" --seed "$seed" --seconds 120 \
    --data-dir "$dir/data" --input "$dir/input.txt" 2>/dev/null | grep '^AUTOPLAY' | head -1)
  # No report in 120 s: the bot neither got through nor gave up.
  [ -n "$line" ] || line="AUTOPLAY stuck scene $scene time 120"
  set -- $line
  echo "$seed $diff $2 $6"
  rm -rf "$dir"
}
export -f play
export work bin scene

for d in $diffs; do
  seq "$first" "$last" | sed "s/\$/ $d/"
done | xargs -P "$jobs" -n 2 bash -c 'play "$0" "$1"' >"$work/results.txt"

sort -n -k2,2 -k1,1 "$work/results.txt" | awk '$3 != "finished" { print "  seed " $1 " difficulty " $2 ": " $3 " at " $4 " s" }'
echo
printf '%-10s %8s %8s %8s %8s %10s\n' difficulty stages finished died stuck "mean time"
awk '{ n[$2]++; c[$2, $3]++; if ($3 == "finished") t[$2] += $4 }
  END { for (d in n) printf "%-10s %8d %8d %8d %8d %10.1f\n", d, n[d], c[d, "finished"], c[d, "died"], c[d, "stuck"],
        c[d, "finished"] ? t[d] / c[d, "finished"] : 0 }' "$work/results.txt" | sort -n
awk '{ n++; c[$3]++ } END { printf "%-10s %8d %8d %8d %8d\n", "all", n, c["finished"], c["died"], c["stuck"] }' \
  "$work/results.txt"
