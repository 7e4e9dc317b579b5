# The browser build's C libraries: built once by scripts/web_libs.sh with emcc from Debian's
# source packages into a cache keyed by their versions; configuring only asks for its prefix.
# nlohmann-json is header-only and comes from the system's package, copied in by the script.
# -DBV_WEB_LIBS=PREFIX uses libraries laid out the same way elsewhere instead.
if(NOT BV_WEB_LIBS)
  execute_process(
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/web_libs.sh
    OUTPUT_VARIABLE web_libs OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE web_libs_status)
  if(NOT web_libs_status EQUAL 0 OR NOT IS_DIRECTORY "${web_libs}")
    message(FATAL_ERROR "the browser build's libraries could not be built (scripts/web_libs.sh)")
  endif()
  set(BV_WEB_LIBS ${web_libs})
endif()
message(STATUS "browser libraries: ${BV_WEB_LIBS}")
list(APPEND CMAKE_FIND_ROOT_PATH "${BV_WEB_LIBS}")
# emcc's own sysroot holds an SDL2 package of its ports (downloaded at build time, which cannot
# happen here) and puts its old SDL 1 headers first unless told not to.
set(SDL2_DIR "${BV_WEB_LIBS}/lib/cmake/SDL2" CACHE PATH "" FORCE)
add_compile_options(-sUSE_SDL=0)
add_link_options(-sUSE_SDL=0)
list(APPEND CMAKE_PREFIX_PATH "${BV_WEB_LIBS}")


# The compiler's C++ library keeps some C++20 headers elsewhere (coroutines under
# <experimental/coroutine>): src/web/compat supplies them under their standard names.
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/src/web/compat)
# The page's JavaScript reaches C++ arguments as $0, $1 (EM_ASM): after the project's warnings.
# size_t and pointers are 32 bits in WebAssembly: -Wshorten-64-to-32 stays on, so a 64-bit
# value narrowed into one is narrowed on purpose (a handle in a pointer lost its generation).
target_compile_options(bv_flags INTERFACE -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
# The game throws and catches (a store that cannot be read): emcc leaves exceptions off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
