#!/usr/bin/env bash
# Installs the Debian package on a freshly made Debian system, as a Debian user who has
# nothing else installed would: debootstrap makes a minimal system of this machine's release
# in a folder under build/ (from the mirror and with the suites of this machine's apt sources),
# apt installs the package there with its dependencies, and the installed game plays a short
# headless session in it. Takes a few minutes and needs root and the network, so it is not
# part of scripts/test.sh. The downloaded packages are kept in build/clean-machine/cache for
# the next run; the system itself is made anew each time and removed at the end.
#   scripts/deb_clean_machine.sh [BUILD_DIR]      (default build/plain)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deb_package.sh
build=${1:-build/plain}
[ "$(id -u)" -eq 0 ] || { echo "deb_clean_machine: needs root (debootstrap, chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "deb_clean_machine: install debootstrap (scripts/setup.sh)" >&2; exit 1; }

. /etc/os-release
release=${VERSION_CODENAME:?this machine names no Debian release}
# The mirror of the first apt source that serves the release itself.
mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk -v r="$release" '
  /^URIs:/ { uri = $2 } /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == r && !found) { print uri; found = 1 } }')
[ -n "$mirror" ] || mirror=$(awk -v r="$release" '$1 == "deb" && $3 == r { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
[ -n "$mirror" ] || { echo "deb_clean_machine: no apt source of $release found on this machine" >&2; exit 1; }

work=build/clean-machine
root=$(realpath -m "$work/root")
cleanup() {
  if mountpoint -q "$root/proc"; then umount "$root/proc"; fi
  # Only a folder with nothing mounted in it is removed.
  if ! grep -q " $root/" /proc/mounts; then rm -rf "$root"; fi
}
trap cleanup EXIT
cleanup
mkdir -p "$work/cache"
seconds() { date +%s.%N; }
took() { awk -v a="$1" -v b="$(seconds)" 'BEGIN { printf "%.0f s", b - a }'; }

t0=$(seconds)
deb=$(deb_build "$build")
echo "== $deb (built in $(took "$t0"))"

t=$(seconds)
debootstrap --variant=minbase --cache-dir="$(realpath "$work/cache")" "$release" "$root" "$mirror" \
  >"$work/debootstrap.log" 2>&1 || { echo "deb_clean_machine: debootstrap failed; see $work/debootstrap.log" >&2; exit 1; }
echo "== a minimal $release system from $mirror in $(took "$t")"

# The same suites as this machine (updates and security too), so apt finds the library
# versions the package was built against.
# Only the sources of this release whose signing keys the new system has (Debian's own):
# another vendor's repository is nothing a clean machine has.
rm -f "$root/etc/apt/sources.list"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && grep -q "^Suites:.*\b$release\b" "$f" || continue
  key=$(awk '/^Signed-By:/ { print $2; exit }' "$f")
  if [ -z "$key" ] || [ -f "$root$key" ]; then cp "$f" "$root/etc/apt/sources.list.d/"; fi
done
[ -f /etc/apt/sources.list ] && grep -q "^deb .* $release" /etc/apt/sources.list &&
  grep "^deb .*debian" /etc/apt/sources.list >"$root/etc/apt/sources.list"
if ! ls "$root"/etc/apt/sources.list.d/*.sources >/dev/null 2>&1 && [ ! -s "$root/etc/apt/sources.list" ]; then
  echo "deb_clean_machine: no apt source of $release to give the new system" >&2
  exit 1
fi
mount -t proc proc "$root/proc"  # the game finds its installed files through /proc/self/exe
cp "$deb" "$root/tmp/"
count() { chroot "$root" dpkg-query -W -f='${binary:Package}\n' | wc -l; }
before=$(count)
t=$(seconds)
chroot "$root" apt-get update -qq
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "/tmp/$(basename "$deb")" >"$work/install.log" 2>&1 ||
  { echo "deb_clean_machine: apt could not install the package; see $work/install.log" >&2; exit 1; }
echo "== installed with $(($(count) - before)) packages it needs ($before in the minimal system), in $(took "$t")"

chroot "$root" /usr/bin/brightvault --version
deb_play chroot "$root" || { echo "deb_clean_machine: the installed game does not play" >&2; exit 1; }
echo "deb_clean_machine: the package installs and plays on a clean $release system ($(took "$t0") in all)"
