# The browser build: Debian's emscripten toolchain, with what Debian's packages need around it.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
# The link step runs emcc's JavaScript optimiser, which needs Debian's node-acorn; a node
# installed from elsewhere does not look in Debian's folder for it.
set(CMAKE_CXX_LINKER_LAUNCHER env "NODE_PATH=/usr/share/nodejs")
set(CMAKE_C_LINKER_LAUNCHER env "NODE_PATH=/usr/share/nodejs")
