#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
# The whole build with its sanitized copy takes about 2 GB: say what the disk holds, for a failed link.
echo "test.sh: $(df -h . | awk 'NR==2 {print $4 " free on " $6}')"
UNDERCROFT_TEST_TOOLS=1 bash scripts/setup.sh
# The web libraries' first build takes minutes, mostly on one core: start it alongside the
# native build (the browser test waits for it; a failure shows there).
bash scripts/web/build-deps.sh >/dev/null 2>&1 &
bash scripts/check-format.sh
# No warnings under -Wall -Wextra: the test build turns them into errors. Line tables only as
# debug info: the full build with its sanitized copy then fits a small machine's disk.
bash scripts/build.sh -DUNDERCROFT_WARNINGS_AS_ERRORS=ON -DUNDERCROFT_LINE_TABLES_ONLY=ON
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600
