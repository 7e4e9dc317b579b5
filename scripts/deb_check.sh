#!/usr/bin/env bash
# Builds the Debian package from a plain build, installs it with apt on this machine, plays
# the installed game (its version, a short headless session, its listing checked), and
# removes it again. Needs root (or sudo). A Debian user's path, from the clean clone:
#   cmake -B build && cmake --build build && (cd build && cpack -G DEB)
#   sudo apt install ./build/brightvault_*.deb
#   scripts/deb_check.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deb_package.sh
build=${1:-build/plain}
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
apt_get() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 -y -qq "$@"; }

if dpkg-query -W -f='${Status}' brightvault 2>/dev/null | grep -q 'install ok installed'; then
  echo "deb_check: brightvault is already installed here; not touching it" >&2
  exit 1
fi
deb=$(deb_build "$build")
echo "== $deb"
dpkg-deb --field "$deb" Package Version Depends

cleanup() { apt_get remove brightvault >/dev/null 2>&1 || true; }
trap cleanup EXIT
apt_get install --no-install-recommends "$(realpath "$deb")" >/dev/null

for f in /usr/bin/brightvault /usr/share/brightvault/assets/scenes/machine2.json \
         /usr/share/applications/brightvault.desktop /usr/share/icons/hicolor/scalable/apps/brightvault.svg \
         /usr/share/metainfo/io.brightvault.Brightvault.metainfo.xml; do
  [ -e "$f" ] || { echo "deb_check: the package lacks $f" >&2; exit 1; }
done
/usr/bin/brightvault --version
deb_play || { echo "deb_check: the installed game does not play" >&2; exit 1; }
# The listing: valid, and every screenshot it names is one of docs/screenshots.
appstreamcli validate --no-net /usr/share/metainfo/io.brightvault.Brightvault.metainfo.xml
for shot in $(grep -o '<image>[^<]*</image>' /usr/share/metainfo/io.brightvault.Brightvault.metainfo.xml | sed 's|</image>||; s|.*/||'); do
  [ -f "docs/screenshots/$shot" ] || { echo "deb_check: the listing names $shot, which docs/screenshots lacks" >&2; exit 1; }
done
echo "deb_check: the package installs, plays and lists"
