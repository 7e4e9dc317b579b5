# Shared by the package checks (sourced, not run).
#   deb_build BUILD_DIR   configures a plain build there, builds the game, makes the Debian
#                         package with cpack and prints its path
#   deb_play COMMAND...   plays a short headless session of the installed game, run through
#                         COMMAND (nothing: this machine; "chroot DIR": a system in DIR) from a
#                         folder and a home of its own, and fails unless it played and ended

deb_build() {
  local build=$1
  cmake -S . -B "$build" -DBV_BUILD_TESTS=OFF -DBV_BUILD_BENCH=OFF >/dev/null
  nice cmake --build "$build" -j"${JOBS:-8}" --target brightvault >/dev/null
  rm -f "$build"/brightvault_*.deb
  (cd "$build" && cpack -G DEB >/dev/null)
  ls "$build"/brightvault_*.deb
}

deb_play() {
  local out
  out=$("$@" /bin/sh -c 'set -e; w=$(mktemp -d); mkdir "$w/home" "$w/cwd"; cd "$w/cwd";
    env -u BRIGHTVAULT_ASSETS HOME="$w/home" XDG_DATA_HOME="$w/home/data" XDG_CONFIG_HOME="$w/home/config" \
      TZ=Etc/UTC /usr/bin/brightvault --headless --script /usr/share/brightvault/examples/first_session.script;
    rm -rf "$w"')
  echo "$out" | grep -q '"scene":"machine2"' || { echo "the installed game did not play: $out" >&2; return 1; }
  echo "$out" | grep -q '"quit":"the game quit"' || { echo "the session did not end: $out" >&2; return 1; }
}
