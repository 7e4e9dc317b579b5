#!/usr/bin/env bash
# Builds the C libraries of the browser front end (SDL2, SDL2_image, SDL2_ttf, FreeType,
# Box2D, SQLite) with Debian's emcc from Debian's own source packages, once, into a cache
# keyed by the packages' versions, the compiler's version and this script (with its recorded
# configure checks). Prints the cache's prefix (include/, lib/, lib/cmake/) on its last line;
# a second run only prints it.
#
# The sources come through `apt-get source` with a private apt state: deb-src entries are
# derived from the machine's own apt sources (the entries for this release only), so nothing
# of the system's apt configuration changes and no host is named here.
#
# Each configure check costs emcc a compile and a link (a second or more): SDL2 alone has
# some 160. scripts/web_libs/NAME.cmake holds a library's check results as a real configure
# found them with this emcc, and seeds its configure (cmake -C), which then runs only the checks
# it does not know. A seed is used only for the upstream version and emcc it was recorded with.
#   scripts/web_libs.sh --record-checks   configures every library without seeds (a full,
#                                         slow build in a scratch cache) and rewrites the seeds
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
seeds="$here/web_libs"
# Every core for each library: the libraries build side by side, and one with little left to
# compile leaves the cores to the others.
jobs="${BV_WEB_JOBS:-$(nproc)}"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/brightvault/web-libs"
record=0
case "${1:-}" in
    --record-checks) record=1 ;;
    "") ;;
    *) echo "usage: $0 [--record-checks]" >&2; exit 2 ;;
esac
if [ "$record" -eq 1 ]; then
    # A scratch cache: the checks are recorded from a build of its own, seeded by nothing.
    scratch="$(mktemp -d)"
    trap 'rm -rf "$scratch"' EXIT
    cache_root="$scratch/brightvault/web-libs"
fi
packages=(libsdl2 libsdl2-image libsdl2-ttf freetype box2d sqlite3 howardhinnant-date)

log() { echo "web-libs: $*" >&2; }
# emcc's JavaScript optimiser needs Debian's node-acorn, which a node from elsewhere misses.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

command -v emcc >/dev/null || { log "emcc is missing (run scripts/setup.sh)"; exit 1; }
command -v dpkg-source >/dev/null || { log "dpkg-source is missing (run scripts/setup.sh)"; exit 1; }

apt_state="$cache_root/apt"
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_state/sources"
          -o "Dir::State::Lists=$apt_state/lists" -o "Dir::Cache=$apt_state/cache"
          -o Debug::NoLocking=1 -o APT::Sandbox::User=root)

# deb-src twins of this machine's deb entries for its own release, in both of apt's formats.
derive_sources() {
    local codename
    codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
    [ -n "$codename" ] || { log "cannot tell this system's release from /etc/os-release"; exit 1; }
    mkdir -p "$apt_state/sources" "$apt_state/lists/partial" "$apt_state/cache/archives/partial"
    rm -f "$apt_state/sources/"*
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk -v rel="$codename" '
            $1 == "deb" { line = $0; sub(/^deb[ \t]+/, "deb-src ", line)
                          n = split(line, w, /[ \t]+/); suite = ""
                          for (i = 2; i <= n; i++) if (w[i] !~ /^\[/ && w[i] !~ /\]$/ && w[i] ~ /:\/\//) { suite = w[i+1]; break }
                          if (suite == rel || index(suite, rel "-") == 1 || index(suite, rel "/") == 1) print line }' \
            "$f" >> "$apt_state/sources/derived.list"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        # One stanza per paragraph: keep those with Types deb whose suites are this release's.
        awk -v rel="$codename" 'BEGIN { RS = ""; ORS = "\n\n" }
            {
                ok_type = 0; ok_suite = 0; out = ""
                n = split($0, lines, "\n")
                for (i = 1; i <= n; i++) {
                    l = lines[i]
                    if (l ~ /^Types:/) { if (l ~ /[ \t]deb([ \t]|$)/) ok_type = 1; l = "Types: deb-src" }
                    if (l ~ /^Suites:/) { m = split(l, s, /[ \t]+/); for (j = 2; j <= m; j++)
                                              if (s[j] == rel || index(s[j], rel "-") == 1) ok_suite = 1 }
                    if (l ~ /^Enabled:[ \t]*no/) ok_type = 0
                    out = out l "\n"
                }
                if (ok_type && ok_suite) print out
            }' "$f" >> "$apt_state/sources/derived.sources"
    done
    [ -s "$apt_state/sources/derived.list" ] || rm -f "$apt_state/sources/derived.list"
    [ -s "$apt_state/sources/derived.sources" ] || rm -f "$apt_state/sources/derived.sources"
    if ! ls "$apt_state/sources/"* >/dev/null 2>&1; then
        log "no apt source of release $codename to derive deb-src entries from"; exit 1
    fi
}

refresh_index() {
    derive_sources
    apt-get "${apt_opts[@]}" update -qq >&2
}

version_of() { apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2; exit }'; }

upstream() { local v="${1#*:}"; v="${v%-*}"; echo "${v%%+*}"; }  # 1:2.26.5+dfsg-1 -> 2.26.5

mkdir -p "$cache_root"
# One run at a time reads or refreshes the private apt state.
exec 8>"$cache_root/.apt.lock"
flock 8
if [ ! -d "$apt_state/lists" ] || [ -z "$(version_of libsdl2)" ]; then refresh_index; fi
versions=""
for p in "${packages[@]}"; do
    v="$(version_of "$p")"
    [ -n "$v" ] || { log "no source package $p in the derived deb-src entries"; exit 1; }
    versions+="$p=$v "
done
flock -u 8
emcc_version="$(emcc --version | head -1)"
# The key: the versions of the sources, the compiler and the text of this script and of its
# seeds (not their path: every clone of the project shares one cache).
shopt -s nullglob
key="$( { echo "$versions"; echo "$emcc_version"; cat "$here/web_libs.sh" "$seeds"/*.cmake; } | sha256sum | cut -c1-16)"
shopt -u nullglob
prefix="$cache_root/$key"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
# Two configures of the same key (two clones, two build folders) build it once: the second
# waits and then finds it complete.
exec 9>"$cache_root/.$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

log "building into $prefix ($versions) with $jobs jobs per library"
work="$cache_root/work-$key"
# This key's build left half-done by an earlier run goes first (other keys' folders are
# another clone's business).
rm -rf "$prefix" "$work"
mkdir -p "$work/src" "$prefix"
# fetch PACKAGE: its source, unpacked under $work/src (each library fetches its own, side by
# side with the others' builds).
fetch() {
    (cd "$work/src" && apt-get "${apt_opts[@]}" source -qq "$1") >"$work/source-$1.log" 2>&1 ||
        { log "apt-get source $1 failed:"; tail -20 "$work/source-$1.log" >&2; return 1; }
}
srcdir() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

toolchain="$(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake"
[ -f "$toolchain" ] || toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
common=(-G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="-sUSE_SDL=0" -DCMAKE_CXX_FLAGS="-sUSE_SDL=0"
        -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG")
# (-sUSE_SDL=0: emcc would otherwise put its own old SDL 1 headers before these.)
# (The optimisation is the release configuration's alone: the configure checks link their
# probes unoptimised, which saves emcc's JavaScript passes on each of some hundreds.)

# The seed of library NAME's configure checks when it was recorded for PACKAGE's upstream
# version under this emcc; otherwise nothing (every check runs, as it would without seeds).
seed_of() {
    local f="$seeds/$1.cmake" want
    [ "$record" -eq 0 ] && [ -f "$f" ] || return 0
    want="$(upstream "$(version_of_built "$2")") $emcc_version"
    if [ "$(sed -n 's/^# recorded for: //p' "$f")" = "$want" ]; then
        echo "$f"
    else
        log "$1: $f was recorded for another version than $want: all its checks run (refresh the seeds with $0 --record-checks)"
    fi
}
version_of_built() { local pv; for pv in $versions; do [ "${pv%%=*}" = "$1" ] && echo "${pv#*=}"; done; }

# The configure checks' results in build folder B (CMake's cache entries of check_include_file,
# check_symbol_exists, check_c_source_compiles and the like) as the seed of library NAME.
record_checks() {
    local name="$1" package="$2" b="$3" out="$seeds/$1.cmake"
    mkdir -p "$seeds"
    awk -v head="# recorded for: $(upstream "$(version_of_built "$package")") $emcc_version" '
        function quoted(t) { gsub(/\\/, "\\\\", t); gsub(/"/, "\\\"", t); gsub(/\$/, "\\$", t); return "\"" t "\"" }
        /^\/\// { doc = substr($0, 3); next }
        /^[^#:]+:INTERNAL=/ && doc ~ /^(Have |Test |Result of TRY_|CHECK_TYPE_SIZE)/ {
            eq = index($0, "="); name = substr($0, 1, index($0, ":") - 1)
            lines[++n] = "set(" name " " quoted(substr($0, eq + 1)) " CACHE INTERNAL " quoted(doc) ")"
        }
        { doc = "" }
        END {
            if (n == 0) exit 1
            print head
            print "# Configure-check results of a real configure under that emcc: scripts/web_libs.sh seeds"
            print "# the configure with them (cmake -C). Written by scripts/web_libs.sh --record-checks."
            fflush()
            for (i = 1; i <= n; i++) print lines[i] | "LC_ALL=C sort"
            close("LC_ALL=C sort")
        }' "$b/CMakeCache.txt" >"$out.new" && mv "$out.new" "$out" || rm -f "$out.new" "$out"
}

# cmake_lib NAME PACKAGE [options...]: configure, build and install one library from PACKAGE's
# source, log to a file.
cmake_lib() {
    local name="$1" package="$2" src seed; shift 2
    local b="$work/build-$name" t0=$SECONDS
    src="$(srcdir "$package")"
    seed="$(seed_of "$name" "$package")"
    if ! { cmake ${seed:+-C "$seed"} -S "$src" -B "$b" "${common[@]}" "$@" &&
           cmake --build "$b" -j"$jobs" && cmake --install "$b"; } >"$work/$name.log" 2>&1; then
        log "$name failed; the end of $work/$name.log:"; tail -30 "$work/$name.log" >&2; return 1
    fi
    [ "$record" -eq 0 ] || record_checks "$name" "$package" "$b"
    log "$name built in $((SECONDS - t0)) s${seed:+ (configure checks seeded)}"
}

sdl2() {
    cmake_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
        -DSDL_THREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF \
        -DSDL_LOCALE=OFF -DSDL_FILESYSTEM=OFF -DSDL_MISC=OFF
}
freetype() {
    # Its check for unistd.h and fcntl.h fails under emcc, which has both: say so up front.
    cmake_lib freetype freetype -DHAVE_UNISTD_H=1 -DHAVE_FCNTL_H=1 -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
box2d() {
    cmake_lib box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
# The time-zone part of the date library, reading the zone files of the file system (the page
# puts the player's zone there).
date_tz() {
    cmake_lib date howardhinnant-date -DBUILD_TZ_LIB=ON -DUSE_SYSTEM_TZ_DB=ON -DENABLE_DATE_TESTING=OFF
}
# SQLite's source tree makes its one-file amalgamation with host tools (tclsh, by its own
# main.mk: autoconf's configure only finds what that needs), then emcc compiles that file
# alone: no file locking across processes in a page, no threads.
sqlite() {
    local src t0=$SECONDS b="$work/build-sqlite"
    src="$(srcdir sqlite3)"
    mkdir -p "$b" "$prefix/include" "$prefix/lib"
    if ! { make -C "$b" -f "$src/main.mk" TOP="$src" BCC=cc TCC=cc AR="ar cr" RANLIB=ranlib -j"$jobs" sqlite3.c &&
           emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
                -DSQLITE_OMIT_DEPRECATED -DSQLITE_DQS=0 -c "$b/sqlite3.c" -o "$b/sqlite3.o" &&
           emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o" &&
           cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"; } >"$work/sqlite.log" 2>&1; then
        log "sqlite failed; the end of $work/sqlite.log:"; tail -30 "$work/sqlite.log" >&2; return 1
    fi
    log "sqlite built in $((SECONDS - t0)) s"
}
sdl2_image() {
    cmake_lib sdl2_image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_SVG=ON \
        -DSDL2IMAGE_PNG=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
        -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
        -DSDL2IMAGE_XV=OFF
}
sdl2_ttf() {
    cmake_lib sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
}

t0=$SECONDS
# Each library starts as soon as its source and what it links are in: SDL2_image after SDL2,
# SDL2_ttf after SDL2 and FreeType; the rest at once. SQLite's one long compile sets the pace:
# the others, spread over every core, yield the processor to it.
yield_cpu() { renice -n 10 -p "$BASHPID" >/dev/null 2>&1 || true; }
sdl2_chain() {
    local sdl ft im ttf ok=0
    yield_cpu
    fetch libsdl2 & sdl=$!
    fetch libsdl2-image & im=$!
    fetch libsdl2-ttf & ttf=$!
    { fetch freetype && freetype; } & ft=$!
    wait "$im" || ok=1
    wait "$ttf" || ok=1
    if wait "$sdl" && [ "$ok" -eq 0 ] && sdl2; then
        sdl2_image & im=$!
        if wait "$ft"; then sdl2_ttf || ok=1; else ok=1; fi
        wait "$im" || ok=1
    else
        wait "$ft" || true; ok=1
    fi
    return "$ok"
}
pids=()
{ fetch sqlite3 && sqlite; } & pids+=($!)
sdl2_chain & pids+=($!)
{ yield_cpu; fetch box2d && box2d; } & pids+=($!)
{ yield_cpu; fetch howardhinnant-date && date_tz; } & pids+=($!)
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ "$failed" -eq 0 ] || exit 1

# nlohmann-json is header-only: the system's headers and CMake files, beside the rest.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
echo "$versions" > "$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
log "all libraries built in $((SECONDS - t0)) s"
if [ "$record" -eq 1 ]; then
    log "configure checks recorded in $seeds (the cache key follows them; see git diff there)"
    exit 0
fi
echo "$prefix"
