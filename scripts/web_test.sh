#!/usr/bin/env bash
# Builds the browser front end (cmake --preset web) and runs its tests in Debian's headless
# chromium (tests/web, driven by puppeteer-core from the committed lockfile). The desktop's
# release build must be there already: the tests compare the page's spins with its driver's.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== web build"
cmake --preset web >/dev/null
cmake --build --preset web -j"${BV_JOBS:-$(nproc)}"
echo "== web tests (headless chromium)"
cd tests/web
# One test file at a time: each starts its own browsers.
node --test --test-concurrency=1 --test-reporter=spec
