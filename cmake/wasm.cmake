# WebAssembly build of the calculation with Debian's emscripten, its tests run under node:
#   NODE_PATH=/usr/share/nodejs cmake -S . -B build/wasm --toolchain cmake/wasm.cmake
# (the top CMakeLists.txt builds only the calculation, the presentation library and the page's
# binding here). Emscripten's node modules are found only through NODE_PATH. C++ exceptions need -fexceptions (without it a throw aborts); the
# test programs carry their .wasm inside the .js, since node fetches a separate one by URL,
# and read files through node's own file system.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_C_FLAGS_INIT "-fexceptions")
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sSINGLE_FILE=1 -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1")
