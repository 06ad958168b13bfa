#!/usr/bin/env bash
# Builds the browser version of Undercroft into build-web/ and assembles the page in
# build-web/site/ (the folder a web server serves), then prints its budgets as
# "BENCH <name> <value> <unit>": the compressed size of a first visit's download, and, measured
# in headless Chromium, the time to the first frame and the frame rate in a stage.
#
#   bash scripts/web/build.sh [--no-bench] [CMake configure options...]
#
# Installs and builds what it needs first (scripts/web/build-deps.sh for the toolchain and the
# libraries, scripts/web/browser-deps.sh for Chromium and its driver): quick once done.
set -euo pipefail
cd "$(dirname "$0")/../.."
bench=1
if [ "${1:-}" = "--no-bench" ]; then bench=0; shift; fi

# One build at a time in this clone (a test run and a person's serve.sh may overlap).
mkdir -p build-web
if [ -z "${UNDERCROFT_WEB_LOCKED:-}" ]; then
  exec 9>build-web/.lock
  flock 9
  export UNDERCROFT_WEB_LOCKED=1
fi

deps="$(bash scripts/web/build-deps.sh | tail -n1)"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -Wno-dev \
  -DUNDERCROFT_WEB_DEPS="$deps" -DUNDERCROFT_TESTS=OFF -DUNDERCROFT_BENCH=OFF "$@" >/dev/null
cmake --build build-web --parallel --target undercroft

# ---- The page -------------------------------------------------------------------------------
site=build-web/site
rm -rf "$site.new"
mkdir -p "$site.new"
cp web/index.html web/page.css web/boot.js web/manifest.webmanifest "$site.new/"
cp build-web/undercroft.js build-web/undercroft.wasm build-web/undercroft.data "$site.new/"
python3 scripts/web/make_icons.py "$site.new/icons"
# The service worker caches exactly the files of this build, under a name made from them.
files=$(cd "$site.new" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
build_id=$(cd "$site.new" && echo "$files" | xargs sha256sum | sha256sum | cut -c1-16)
list=$(echo "$files" | sed 's/.*/"&"/' | paste -sd, -)
sed -e "s|@BUILD_ID@|$build_id|" -e "s|@FILES@|$list|" web/sw.js >"$site.new/sw.js"
rm -rf "$site" && mv "$site.new" "$site"
echo "[web] page in $site (build $build_id)" >&2

# ---- Budgets --------------------------------------------------------------------------------
# A first visit downloads every file once (the service worker's copy comes from the same
# responses); servers send them compressed.
total=0
for f in $(cd "$site" && find . -type f | LC_ALL=C sort); do
  n=$(gzip -9 -c "$site/$f" | wc -c)
  total=$((total + n))
done
awk -v b="$total" 'BEGIN { printf "BENCH web_first_visit_gzip %.2f MB\n", b / 1048576 }'

if [ $bench = 1 ]; then
  bash scripts/web/browser-deps.sh
  node tests/web/bench.mjs "$site"
fi
