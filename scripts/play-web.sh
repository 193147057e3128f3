#!/usr/bin/env bash
# Installs what the web build needs, builds the page and serves it on this
# machine only (127.0.0.1); prints the link. Flags for the game go in the
# link's query string: ...?args=--seed%207
#   scripts/play-web.sh [PORT]      (default 8080; Ctrl-C stops the server)
set -euo pipefail
cd "$(dirname "$0")/.."
PORT=${1:-8080}
bash scripts/setup.sh
bash scripts/setup-web.sh
bash scripts/build-web.sh fuseclash-web
echo "play: http://127.0.0.1:$PORT/index.html"
exec python3 tools/web/serve.py --dir build/web/app --port "$PORT"
