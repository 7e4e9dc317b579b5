# recorded for: 3.0.1 emcc (Emscripten gcc/clang-like replacement + linker emulating GNU ld) 3.1.6 ()
# Configure-check results of a real configure under that emcc: scripts/web_libs.sh seeds
# the configure with them (cmake -C). Written by scripts/web_libs.sh --record-checks.
set(CMAKE_HAVE_LIBC_PTHREAD "1" CACHE INTERNAL "Test CMAKE_HAVE_LIBC_PTHREAD")
