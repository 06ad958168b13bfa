#!/usr/bin/env bash
# The browser test: builds the web version, then drives Debian's
# Chromium through it as a phone (tests/web/run.mjs). Fails when the toolchain cannot be
# installed, the build fails, or any check fails.
set -euo pipefail
cd "$(dirname "$0")/../.."
# The page under test must not be rebuilt under the browser by an overlapping run.
mkdir -p build-web
exec 9>build-web/.lock
flock 9
export UNDERCROFT_WEB_LOCKED=1
bash scripts/web/build.sh --no-bench
bash scripts/web/browser-deps.sh
node tests/web/run.mjs build-web/site build-web/web-test
