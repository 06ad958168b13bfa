#!/usr/bin/env bash
# Builds the web version and serves it on 127.0.0.1 for a browser to open (Ctrl+C stops).
#   bash scripts/web/serve.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web/build.sh --no-bench
echo "Open the address below in a browser (a phone on this machine's network needs a tunnel or a proxy to 127.0.0.1)." >&2
exec python3 scripts/web/serve.py --port "${1:-8080}"
