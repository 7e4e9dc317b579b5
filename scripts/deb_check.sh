#!/usr/bin/env bash
# Builds the Debian package from a plain build, installs it with apt on this machine, plays
# the installed game (its version, a short headless session, its listing checked), and
# removes it again. Needs root (or sudo). A Debian user's path, from the clean clone:
#   cmake -B build && cmake --build build && (cd build && cpack -G DEB)
#   sudo apt install ./build/brightvault_*.deb
#   scripts/deb_check.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/plain}
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
apt_get() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 -y -qq "$@"; }

if dpkg-query -W -f='${Status}' brightvault 2>/dev/null | grep -q 'install ok installed'; then
  echo "deb_check: brightvault is already installed here; not touching it" >&2
  exit 1
fi
cmake -S . -B "$build" -DBV_BUILD_TESTS=OFF -DBV_BUILD_BENCH=OFF >/dev/null
nice cmake --build "$build" -j"${JOBS:-8}" --target brightvault >/dev/null
rm -f "$build"/brightvault_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/brightvault_*.deb)
echo "== $deb"
dpkg-deb --field "$deb" Package Version Depends

work=$(mktemp -d)
cleanup() {
  apt_get remove brightvault >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
apt_get install --no-install-recommends "$(realpath "$deb")" >/dev/null

for f in /usr/bin/brightvault /usr/share/brightvault/assets/scenes/machine2.json \
         /usr/share/applications/brightvault.desktop /usr/share/icons/hicolor/scalable/apps/brightvault.svg \
         /usr/share/metainfo/io.brightvault.Brightvault.metainfo.xml; do
  [ -e "$f" ] || { echo "deb_check: the package lacks $f" >&2; exit 1; }
done
/usr/bin/brightvault --version
# A short session of the installed game, from a folder of its own with a home of its own.
mkdir -p "$work/home" "$work/cwd"
out=$(cd "$work/cwd" && env -u BRIGHTVAULT_ASSETS HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
  XDG_CONFIG_HOME="$work/home/config" TZ=Etc/UTC \
  /usr/bin/brightvault --headless --script /usr/share/brightvault/examples/first_session.script)
echo "$out" | grep -q '"scene":"machine2"' || { echo "deb_check: the installed game did not play: $out" >&2; exit 1; }
echo "$out" | grep -q '"quit":"the game quit"' || { echo "deb_check: the session did not end: $out" >&2; exit 1; }
# The listing: valid, and every screenshot it names is one of docs/screenshots.
appstreamcli validate --no-net /usr/share/metainfo/io.brightvault.Brightvault.metainfo.xml
for shot in $(grep -o '<image>[^<]*</image>' /usr/share/metainfo/io.brightvault.Brightvault.metainfo.xml | sed 's|</image>||; s|.*/||'); do
  [ -f "docs/screenshots/$shot" ] || { echo "deb_check: the listing names $shot, which docs/screenshots lacks" >&2; exit 1; }
done
echo "deb_check: the package installs, plays and lists"
