#!/usr/bin/env bash
# Installs the Debian packages this project builds and runs with, when any is missing.
# Safe to run again: it only calls apt-get when something is absent.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libhowardhinnant-date-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libboost-dev libcli11-dev libnotify-bin xdg-utils
  fonts-dejavu-core xvfb xauth
  appstream
  debootstrap  # scripts/deb_clean_machine.sh (a clean system for the package, not run by the tests)
  clang clang-tidy libclang-rt-14-dev
  nodejs chromium
  # The browser build and its tests: Debian's emscripten, its libraries' source packages
  # (apt-get source needs dpkg-dev; SQLite's source makes its one-file form with tclsh), the
  # zone files the page carries and the icon rasteriser (chromium, above, runs its tests too).
  emscripten node-acorn dpkg-dev tcl tzdata librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# Some builds of nodejs bring npm along; Debian's own is a package apart.
if ! command -v npm >/dev/null; then
  $sudo apt-get install -y -qq --no-install-recommends npm >/dev/null
fi

# The maths report's chart library and its page test's browser driver: npm packages pinned by
# tools/report/package-lock.json, installed again only when the lock file has changed.
report="$(dirname "$0")/../tools/report"
if [ ! -f "$report/node_modules/.package-lock.json" ] || [ "$report/package-lock.json" -nt "$report/node_modules/.package-lock.json" ]; then
  echo "Installing the report's npm packages (tools/report)"
  (cd "$report" && npm ci --no-audit --no-fund --loglevel=error)
fi

# The browser tests' node packages, exactly as the lockfile pins them (once per lockfile).
web_tests="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/web"
if [ -f "$web_tests/package-lock.json" ] &&
   ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json" 2>/dev/null; then
  (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error >/dev/null &&
   cp package-lock.json node_modules/.installed-lock.json)
fi
