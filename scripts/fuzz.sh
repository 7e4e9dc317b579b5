#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (preset "fuzz") and runs each for
# SECONDS (default 10) from its corpus in tests/fuzz/corpus. New inputs go to a scratch
# folder, not the repository; an input that fails is kept as build/fuzz/crash-* (or
# leak-*, timeout-*) and the script fails. Without clang++ it says so and does nothing.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed: the fuzz targets are not built"
  exit 0
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${JOBS:-$(nproc)}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for program in build/fuzz/tests/fuzz/fuzz_*; do
  name=${program##*/fuzz_}
  mkdir -p "$work/$name"
  if "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix=build/fuzz/ \
       "$work/$name" "tests/fuzz/corpus/$name" > "$work/$name.log" 2>&1; then
    echo "$name: $(grep -E '^Done [0-9]+ runs' "$work/$name.log" | tail -1)"
  else
    echo "$name: FAILED"
    tail -40 "$work/$name.log"
    status=1
  fi
done
exit $status
