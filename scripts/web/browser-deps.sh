#!/usr/bin/env bash
# Installs what the browser test and the web budgets need: Debian's Chromium, and the driver
# (playwright-core, at the version in tests/web/package-lock.json) into tests/web/node_modules.
# No browser is downloaded: the driver runs the chromium on PATH. Idempotent and quick.
set -euo pipefail
cd "$(dirname "$0")/../.."
run_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for pair in chromium:chromium node:nodejs npm:npm; do
  command -v "${pair%%:*}" >/dev/null || missing+=("${pair#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "[web] installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  run_root apt-get update -qq
  run_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
command -v chromium >/dev/null || { echo "[web] error: no chromium on PATH" >&2; exit 1; }

want=$(node -e 'console.log(require("./tests/web/package-lock.json").packages["node_modules/playwright-core"].version)')
have=$(node -e 'try { console.log(require("./tests/web/node_modules/playwright-core/package.json").version) } catch { console.log("") }')
if [ "$want" != "$have" ]; then
  echo "[web] npm ci in tests/web (playwright-core $want)" >&2
  # The driver never fetches browsers of its own.
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >&2)
fi
