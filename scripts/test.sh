#!/usr/bin/env bash
# Installs what is missing, builds the release and the sanitizer builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs=$(nproc)
for preset in release asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j"$jobs"
done
echo "== the Debian package: built from a plain build, installed with apt, played, removed"
./scripts/deb_check.sh
echo "== fuzz targets, a few seconds each"
./scripts/fuzz.sh 5
echo "== the browser build and its tests"
./scripts/web_test.sh
