#!/usr/bin/env bash
# The fuzz targets of tests/fuzz, built with clang and libFuzzer (preset "fuzz", address and
# undefined-behaviour sanitizers), each run for SECONDS (default 600, the long check; the test
# script runs them for a few seconds) from its corpus in tests/fuzz/corpus, JOBS targets at
# a time (default half the cores). New inputs go to a scratch folder. An input that finds a
# fault (a crash, a leak, a timeout, running out of memory) is copied into the target's
# corpus folder, tests/fuzz/corpus/NAME/, where the corpus test fuzz_corpus.NAME replays it
# in every build from then on: commit it with the fix. Then the script fails, showing the
# end of that target's log. Without clang++ it says so and does nothing.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
jobs=${JOBS:-$(( $(nproc) > 1 ? $(nproc) / 2 : 1 ))}
if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed: the fuzz targets are not built"
  exit 0
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# One target: its status goes to $work/NAME.status, its log to $work/NAME.log.
fuzz() {
  local name=$1 program=build/fuzz/tests/fuzz/fuzz_$1
  local found=$work/$name.found
  mkdir -p "$work/$name" "$found"
  local status=0
  "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$found/" \
    "$work/$name" "tests/fuzz/corpus/$name" > "$work/$name.log" 2>&1 || status=$?
  for input in "$found"/*; do
    [ -e "$input" ] || continue
    cp "$input" "tests/fuzz/corpus/$name/"
    echo "$name: the input that failed is kept as tests/fuzz/corpus/$name/${input##*/}" >> "$work/$name.log"
  done
  echo "$status" > "$work/$name.status"
}

names=()
for program in build/fuzz/tests/fuzz/fuzz_*; do
  names+=("${program##*/fuzz_}")
done
running=0
for name in "${names[@]}"; do
  fuzz "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

status=0
for name in "${names[@]}"; do
  if [ "$(cat "$work/$name.status")" = 0 ]; then
    echo "$name: $(grep -E '^Done [0-9]+ runs' "$work/$name.log" | tail -1)"
  else
    echo "$name: FAILED"
    tail -40 "$work/$name.log"
    status=1
  fi
done
exit $status
