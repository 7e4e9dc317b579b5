#!/usr/bin/env bash
# Builds the C libraries of the browser front end (SDL2, SDL2_image, SDL2_ttf, FreeType,
# Box2D, SQLite) with Debian's emcc from Debian's own source packages, once, into a cache
# keyed by the packages' versions, the compiler's version and this script. Prints the cache's
# prefix (include/, lib/, lib/cmake/) on its last line; a second run only prints it.
#
# The sources come through `apt-get source` with a private apt state: deb-src entries are
# derived from the machine's own apt sources (the entries for this release only), so nothing
# of the system's apt configuration changes and no host is named here.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="${BV_WEB_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/brightvault/web-libs"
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

# The key: the versions of the sources, the compiler and this script's text (not its path:
# every clone of the project shares one cache).
if [ ! -d "$apt_state/lists" ] || [ -z "$(version_of libsdl2)" ]; then refresh_index; fi
versions=""
for p in "${packages[@]}"; do
    v="$(version_of "$p")"
    [ -n "$v" ] || { log "no source package $p in the derived deb-src entries"; exit 1; }
    versions+="$p=$v "
done
key="$( { echo "$versions"; emcc --version | head -1; sha256sum < "$here/web_libs.sh"; } | sha256sum | cut -c1-16)"
prefix="$cache_root/$key"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

log "building into $prefix ($versions)"
work="$cache_root/work-$key"
# Builds left half-done by an earlier run (this key or another) go first.
for d in "$cache_root"/*/; do
    case "$(basename "$d")" in apt) ;; *) [ -f "$d/.complete" ] || rm -rf "$d" ;; esac
done
mkdir -p "$work/src" "$prefix"
(cd "$work/src" && apt-get "${apt_opts[@]}" source -qq "${packages[@]}" >"$work/source.log" 2>&1) ||
    { log "apt-get source failed:"; tail -20 "$work/source.log" >&2; exit 1; }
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

# cmake_lib NAME SOURCE [options...]: configure, build and install one library, log to a file.
cmake_lib() {
    local name="$1" src="$2"; shift 2
    local b="$work/build-$name" t0=$SECONDS
    if ! { cmake -S "$src" -B "$b" "${common[@]}" "$@" && cmake --build "$b" -j"$jobs" && cmake --install "$b"; } \
        >"$work/$name.log" 2>&1; then
        log "$name failed; the end of $work/$name.log:"; tail -30 "$work/$name.log" >&2; return 1
    fi
    log "$name built in $((SECONDS - t0)) s"
}

sdl2() {
    cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
        -DSDL_THREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF \
        -DSDL_LOCALE=OFF -DSDL_FILESYSTEM=OFF -DSDL_MISC=OFF
}
freetype() {
    # Its check for unistd.h and fcntl.h fails under emcc, which has both: say so up front.
    cmake_lib freetype "$(srcdir freetype)" -DHAVE_UNISTD_H=1 -DHAVE_FCNTL_H=1 -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
box2d() {
    cmake_lib box2d "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
# The time-zone part of the date library, reading the zone files of the file system (the page
# puts the player's zone there).
date_tz() {
    cmake_lib date "$(srcdir howardhinnant-date)" -DBUILD_TZ_LIB=ON -DUSE_SYSTEM_TZ_DB=ON -DENABLE_DATE_TESTING=OFF
}
# SQLite's source tree makes its one-file amalgamation with host tools (tclsh), then emcc
# compiles that file alone: no file locking across processes in a page, no threads.
sqlite() {
    local src t0=$SECONDS b="$work/build-sqlite"
    src="$(srcdir sqlite3)"
    mkdir -p "$b" "$prefix/include" "$prefix/lib"
    if ! { (cd "$b" && "$src/configure" --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c) &&
           emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
                -DSQLITE_OMIT_DEPRECATED -DSQLITE_DQS=0 -c "$b/sqlite3.c" -o "$b/sqlite3.o" &&
           emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o" &&
           cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"; } >"$work/sqlite.log" 2>&1; then
        log "sqlite failed; the end of $work/sqlite.log:"; tail -30 "$work/sqlite.log" >&2; return 1
    fi
    log "sqlite built in $((SECONDS - t0)) s"
}
sdl2_image() {
    cmake_lib sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_SVG=ON \
        -DSDL2IMAGE_PNG=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
        -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
        -DSDL2IMAGE_XV=OFF
}
sdl2_ttf() {
    cmake_lib sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
}

t0=$SECONDS
# Independent first, in parallel; then the two that link SDL2 (and FreeType).
pids=()
sdl2 & pids+=($!)
freetype & pids+=($!)
box2d & pids+=($!)
sqlite & pids+=($!)
date_tz & pids+=($!)
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ "$failed" -eq 0 ] || exit 1
pids=()
sdl2_image & pids+=($!)
sdl2_ttf & pids+=($!)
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
echo "$prefix"
