# Cross build for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu). Programs the
# build itself runs (the table generator, test discovery, CTest) run under qemu-user; libraries and
# headers come from the arm64 sysroot and from Debian's multiarch folders (/usr/lib/aarch64-linux-gnu).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(TELOMA_ARM64_SYSROOT /usr/aarch64-linux-gnu)
# The C library comes from the cross compiler's sysroot, with its own loader: once arm64 packages are
# installed through multiarch, /lib/aarch64-linux-gnu holds another version of it, and a loader and a
# C library of two versions hang in fork().
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${TELOMA_ARM64_SYSROOT} -E LD_LIBRARY_PATH=${TELOMA_ARM64_SYSROOT}/lib)

set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH ${TELOMA_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config answers for arm64: only the multiarch folder's .pc files, and the shared ones.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
