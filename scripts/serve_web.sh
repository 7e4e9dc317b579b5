#!/usr/bin/env bash
# Builds the browser front end and serves it on 127.0.0.1 (Python's static server, from
# Debian's python3): open the printed address in a browser, on a phone through a forwarded
# port. PORT (default 8080) chooses the port. Ctrl-C stops it.
set -euo pipefail
cd "$(dirname "$0")/.."
port="${PORT:-8080}"
cmake --preset web >/dev/null
cmake --build --preset web -j"${BV_JOBS:-$(nproc)}" >/dev/null
echo "Brightvault is served at http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
