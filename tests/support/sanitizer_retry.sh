#!/usr/bin/env bash
# Runs a test program of the sanitizer build. LeakSanitizer checks for leaks at exit by
# stopping every thread from a tracer of its own; now and then that tracer itself crashes
# ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal error") after the tests
# passed, a fault of the sanitizer's runtime that says nothing about the program (seen in
# processes that drew through Mesa's GL, twice in a row at times). Such a run is run once
# more with the address and undefined-behaviour checks but without the leak check, and says
# so; every other outcome, a leak report included, stands as it is.
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" 2>"$log"
rc=$?
cat "$log" >&2
if [ "$rc" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$log" &&
   grep -q "Tracer caught signal" "$log"; then
  echo "sanitizer_retry: LeakSanitizer's own tracer crashed at exit; running once more without the leak check" >&2
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$@"
  exit $?
fi
exit "$rc"
