# Cross build for 64-bit ARM with Debian's cross compiler and multiarch packages (the :arm64
# libraries live in /usr/lib/aarch64-linux-gnu beside the native ones). Programs built here,
# the tests among them, run under qemu's user-mode emulation:
#   cmake -S . -B build/arm64 --toolchain cmake/aarch64-linux-gnu.cmake -DHOBCALC_BUILD_UI=OFF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries and packages of the target only; headers and arch-independent CMake packages
# (CLI11, nlohmann-json) are shared with the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The cross C library comes first: the dynamic loader is the cross one, and the loader cache
# also names the multiarch C library, a different build that must not be mixed with it.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64 -L /usr/aarch64-linux-gnu
    -E LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib)
