#!/usr/bin/env bash
# The CPU an idle machine screen costs in the window: runs the game under a virtual X display
# on SCENE (default machine2), leaves it alone for SETTLE seconds (default 36: past the 30 s
# after which a screen left alone rests its ambient lights; 4 measures it while they still
# play), then reads the game's and the X server's CPU time from /proc over SECONDS (default
# 10) and prints each as a share of one core.
#   scripts/idle_cpu.sh [BUILD_DIR] [SCENE] [SECONDS] [SCREEN] [SETTLE]
set -euo pipefail
build=${1:-build/release}
scene=${2:-machine2}
seconds=${3:-10}
screen=${4:-1080x1920x24}
settle=${5:-36}
exe="$build/brightvault"
[ -x "$exe" ] || { echo "no $exe: build first" >&2; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
env SDL_AUDIODRIVER=dummy HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
  BRIGHTVAULT_QUIT_AFTER=$((seconds + settle + 4)) \
  xvfb-run -a -s "-screen 0 $screen" "$exe" --scene "$scene" --store "$home/store.db" >"$home/out.txt" 2>&1 &
runner=$!
game=""
for _ in $(seq 100); do
  game=$(pgrep -n -f -x "$exe --scene $scene --store $home/store.db" || true)
  [ -n "$game" ] && break
  sleep 0.1
done
[ -n "$game" ] || { echo "the game did not start" >&2; cat "$home/out.txt" >&2; exit 1; }
xserver=$(ps -o ppid= -p "$game" | xargs -I{} pgrep -P {} Xvfb || true)
[ -n "$xserver" ] || xserver=$(pgrep -n Xvfb)
sleep "$settle"
hz=$(getconf CLK_TCK)
g0=$(ticks "$game"); x0=$(ticks "$xserver")
sleep "$seconds"
g1=$(ticks "$game"); x1=$(ticks "$xserver")
wait "$runner" || true
awk -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "game %.1f%% of a core, X server %.1f%% (over %d s)\n", 100 * g / hz / s, 100 * x / hz / s, s }'
