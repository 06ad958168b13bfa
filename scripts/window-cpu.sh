#!/usr/bin/env bash
# The CPU a window costs: starts a virtual X display (Xvfb, 1280x720), runs the game in a window
# with SDL's software renderer straight into a stage, walks the player left and right with
# xdotool, and samples /proc for the game's and the X server's CPU seconds per wall second.
# Prints BENCH lines; fails only when the game cannot start.
#   bash scripts/window-cpu.sh [seconds to sample, default 10] [extra game options...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
shift || true
game=${UNDERCROFT_BINARY:-build/undercroft}
display=${WINDOW_CPU_DISPLAY:-:113}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window-cpu: $tool is missing (UNDERCROFT_TEST_TOOLS=1 bash scripts/setup.sh)"; exit 1; }
done
data=$(mktemp -d)
cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
x_pid=$!
sleep 1
DISPLAY=$display SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
  "$game" --scene 2 --seed 5 --no-ads --data-dir "$data" "$@" >"$data/log" 2>&1 &
game_pid=$!

# The stage builds and its load screen lifts within a few seconds.
sleep 6
kill -0 "$game_pid" 2>/dev/null || { echo "window-cpu: the game stopped:"; cat "$data/log"; exit 1; }
window=$(DISPLAY=$display xdotool search --sync --onlyvisible --pid "$game_pid" | head -n 1)
DISPLAY=$display xdotool windowactivate --sync "$window" 2>/dev/null || DISPLAY=$display xdotool windowfocus "$window"

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
walk() {  # left and right in turns until killed
  while true; do
    DISPLAY=$display xdotool keydown Right; sleep 1.5; DISPLAY=$display xdotool keyup Right
    DISPLAY=$display xdotool keydown Left; sleep 1.5; DISPLAY=$display xdotool keyup Left
  done
}
walk &
walk_pid=$!
g0=$(cpu "$game_pid"); x0=$(cpu "$x_pid"); t0=$(date +%s.%N)
sleep "$seconds"
g1=$(cpu "$game_pid"); x1=$(cpu "$x_pid"); t1=$(date +%s.%N)
kill "$walk_pid" 2>/dev/null || true
wait "$walk_pid" 2>/dev/null || true
DISPLAY=$display xdotool keyup Right keyup Left 2>/dev/null || true
# SDL turns the terminate signal into a quit; the window says how many frames it drew.
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=
grep '^window:' "$data/log" | awk '{printf "BENCH window_frames_per_second %s fps\n", $7}' || true

awk -v g="$((g1 - g0))" -v x="$((x1 - x0))" -v hz="$ticks" -v t0="$t0" -v t1="$t1" 'BEGIN {
  wall = t1 - t0
  printf "BENCH window_game_cpu_per_wall_s %.3f cpu-s/s\n", g / hz / wall
  printf "BENCH window_xserver_cpu_per_wall_s %.3f cpu-s/s\n", x / hz / wall
}'
