#!/usr/bin/env bash
# Soak: SPINS spins (default 1,000,000) shared among every machine scene in assets/scenes,
# played through the real controllers in fast-forward time by `math simulate`, built with
# the address and undefined-behaviour sanitizers. Any sanitizer report or leak fails the run.
# Memory must stay flat: each machine also plays a fifth of its share first, and the
# peak resident size of the full run may exceed that short run's by at most 10 % + 8 MiB.
#   scripts/soak.sh [SPINS]
set -euo pipefail
cd "$(dirname "$0")/.."
total=${1:-1000000}
cmake --preset asan >/dev/null
cmake --build --preset asan -j6 --target brightvault
exe=build/asan/brightvault
# A small quarantine: freed memory is reused soon, so the peak shows what the game holds.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=16
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
machines=()
for f in assets/scenes/machine*.json; do machines+=("$(basename "$f" .json)"); done
share=$(( total / ${#machines[@]} ))
short=$(( share / 5 > 0 ? share / 5 : 1 ))
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
printf '%-10s %9s %9s %8s %12s %12s %s\n' machine spins seconds us/spin "peak short" "peak full" RTP
for m in "${machines[@]}"; do
  peak() { /usr/bin/time -f '%M' -o "$log.rss" "$exe" math simulate "$m" --spins "$1" --seed 7 > "$log" && cat "$log.rss"; }
  small=$(peak "$short")
  start=$(date +%s.%N)
  big=$(peak "$share")
  seconds=$(echo "$(date +%s.%N) - $start" | bc)
  rtp=$(grep '^RTP' "$log" | awk '{print $2}')
  printf '%-10s %9d %9.1f %8.1f %9d KiB %9d KiB %s %%\n' "$m" "$share" "$seconds" \
    "$(echo "$seconds * 1000000 / $share" | bc -l)" "$small" "$big" "$rtp"
  if [ "$big" -gt $(( small + small / 10 + 8192 )) ]; then
    echo "  memory grew from $small KiB to $big KiB" >&2
    status=1
  fi
done
rm -f "$log.rss"
exit $status
