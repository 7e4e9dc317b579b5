#!/usr/bin/env bash
# The long round of the kill test (tests/app/kill.test.cpp): a child plays every feature
# (spins, the wheel, level-ups, plinko falling, landed and collecting, the multiplier box, the
# hourly bonus, scene changes) against a store file on disk and is killed, then the store is
# checked and relaunched; each kind prints its kills by phase.
#   scripts/kill_test.sh [ROUNDS]      (default 1000 of each kind; SEED=N to repeat a run)
# First kills at random instants (which also land inside SQLite's commit), then kills by plan,
# phase after phase: at a chosen store change (before it, inside its transaction, just after
# its commit) or at a chosen frame.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-1000}
seed=${SEED:-$RANDOM$RANDOM}
cmake --preset release >/dev/null
cmake --build --preset release -j6 --target bv_tests
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
echo "== $rounds rounds killed at random instants (seed $seed, store in $dir)"
BV_KILL_ROUNDS=$rounds BV_KILL_TIMED=1 BV_KILL_DIR=$dir BV_KILL_SEED=$seed \
  build/release/tests/bv_tests --gtest_filter='KillTest.*' --gtest_brief=1
echo "== $rounds rounds killed at chosen store changes"
BV_KILL_ROUNDS=$rounds BV_KILL_DIR=$dir BV_KILL_SEED=$seed \
  build/release/tests/bv_tests --gtest_filter='KillTest.*' --gtest_brief=1
