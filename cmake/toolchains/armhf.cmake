# Cross build for 32-bit ARM Linux against Debian's :armhf packages, its
# programs run under qemu-user:
#   cmake -S . -B build-armhf -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/armhf.cmake -DNV_BENCH=OFF
# CMake takes the library folder (/usr/lib/arm-linux-gnueabihf) from the
# compiler. The target's pkg-config is named, not searched for: when it is
# missing the configure stops, where a search would fall back to the host's
# pkg-config and its x86-64 libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(PKG_CONFIG_EXECUTABLE arm-linux-gnueabihf-pkg-config CACHE FILEPATH "the target's pkg-config")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /)
