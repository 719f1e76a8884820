# Cross build for 64-bit ARM Linux against Debian's :arm64 packages, its
# programs run under qemu-user:
#   cmake -S . -B build-aarch64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64.cmake -DNV_BENCH=OFF
# CMake takes the library folder (/usr/lib/aarch64-linux-gnu) from the
# compiler. The target's pkg-config is named, not searched for: when it is
# missing the configure stops, where a search would fall back to the host's
# pkg-config and its x86-64 libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "the target's pkg-config")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
