#!/usr/bin/env bash
# Fingerprints of the game's state for comparing two builds that should behave the same: state
# hashes of scenes 1-5 over four seeds at 0.5, 3 and 11 s, two self-played stages at 20 and 39 s,
# and a full state dump of scene 2, seed 5 at 10 s. Each run gets a fresh data folder.
#   bash scripts/state-hashes.sh OUT_DIR [BINARY] [extra game options, e.g. --assets DIR]
# then `diff -r` two OUT_DIRs: no output means the builds agree.
set -euo pipefail
out=${1:?usage: state-hashes.sh OUT_DIR [BINARY] [game options...]}
game=${2:-build/undercroft}
shift $(($# >= 2 ? 2 : 1))
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() {
  rm -rf "${data:?}"/*
  "$game" --headless --data-dir "$data" "$@" 2>/dev/null | grep '^HASH' | tr '\n' ' ' || true
}
{
  for scene in 1 2 3 4 5; do
    for seed in 1 5 7 42; do
      echo "scene $scene seed $seed: $(run --scene "$scene" --seed "$seed" --seconds 12 \
        --hash-at 0.5 --hash-at 3 --hash-at 11 "$@")"
    done
  done
  for seed in 3 5; do
    echo "autoplay seed $seed: $(run --scene 2 --seed "$seed" --seconds 40 --autoplay --hash-at 20 --hash-at 39 "$@")"
  done
} >"$out/hashes.txt"
rm -rf "${data:?}"/*
"$game" --headless --data-dir "$data" --scene 2 --seed 5 --seconds 10 --dump-at "10:$out/seed5-10s.json" "$@" \
  >/dev/null 2>&1
echo "state-hashes: $out/hashes.txt and $out/seed5-10s.json" >&2
