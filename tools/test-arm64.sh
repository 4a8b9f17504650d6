#!/usr/bin/env bash
# Builds the JUCE-free libraries and their tests for 64-bit ARM Linux with Debian's cross compiler in
# build-arm64/ and runs them under qemu-user:
#  1. GoogleTest from Debian's source package (/usr/src/googletest), cross-built into build-arm64/googletest;
#  2. every source of core/, product/Kernel/ and the table generator, teloma_core_tests and
#     teloma_table_tests, the tests run under qemu-aarch64;
#  3. the kernel renders of the heavy and the full patch in every quality from the aarch64 build,
#     compared with the x86-64 Release build's in build/ on the processor's best instruction set and
#     on SSE2 (teloma_kernel_renders states the tolerance).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
"$root/tools/deps.sh"
arm="$root/build-arm64"
sysroot=/usr/aarch64-linux-gnu
toolchain="$root/cmake/aarch64-linux-gnu.cmake"

echo "== GoogleTest for aarch64"
gtest="$arm/googletest"
cmake -S /usr/src/googletest -B "$gtest/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest/install" >/dev/null
cmake --build "$gtest/build" -j"$jobs" >/dev/null
cmake --install "$gtest/build" >/dev/null

echo "== aarch64 build"
cmake -S "$root" -B "$arm" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DTELOMA_BUILD_PLUGIN=OFF -DCMAKE_PREFIX_PATH="$gtest/install" >/dev/null
cmake --build "$arm" -j"$jobs" --target teloma_core teloma_kernel teloma_tablegen teloma_core_tests \
    teloma_table_tests teloma_kernel_renders

echo "== aarch64 tests under qemu"
# The C library and its loader both from the cross sysroot (as in the toolchain file).
on_arm() { qemu-aarch64 -L "$sysroot" -E LD_LIBRARY_PATH="$sysroot/lib" "$@"; }
on_arm "$arm/tests/teloma_core_tests"
on_arm "$arm/tests/tables/teloma_table_tests"

echo "== aarch64 kernel renders against x86-64"
[ -f "$root/build/CMakeCache.txt" ] || "$root/tools/configure.sh"
cmake --build "$root/build" -j"$jobs" --target teloma_kernel_renders
renders="$arm/kernel-renders"
rm -rf "$renders"
mkdir -p "$renders/x86-64" "$renders/x86-64-baseline" "$renders/aarch64"
x86="$root/build/tests/kernelrenders/teloma_kernel_renders"
"$x86" write "$renders/x86-64"
"$x86" write "$renders/x86-64-baseline" baseline
on_arm "$arm/tests/kernelrenders/teloma_kernel_renders" write "$renders/aarch64"
echo "aarch64 against x86-64 (the processor's best instruction set):"
"$x86" compare "$renders/x86-64" "$renders/aarch64"
echo "aarch64 against x86-64 (SSE2):"
"$x86" compare "$renders/x86-64-baseline" "$renders/aarch64"
