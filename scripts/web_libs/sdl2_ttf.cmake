# recorded for: 2.20.1 emcc (Emscripten gcc/clang-like replacement + linker emulating GNU ld) 3.1.6 ()
# Configure-check results of a real configure under that emcc: scripts/web_libs.sh seeds
# the configure with them (cmake -C). Written by scripts/web_libs.sh --record-checks.
set(LIBC_IS_GLIBC "" CACHE INTERNAL "Have symbol __GLIBC__")
