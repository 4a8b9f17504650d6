#!/usr/bin/env bash
# Cross-builds the plug-ins (VST3, LV2, Standalone) and the renderer `teloma` for 64-bit ARM Linux in
# build-arm64-plugins/, with Debian's cross compiler and the arm64 libraries through multiarch. Adds
# the arm64 architecture to dpkg and installs the -dev:arm64 packages the JUCE modules link (only what
# is missing); Debian keeps a library's versions of both architectures equal, so this can bring the
# amd64 ones up to date as well. The LV2 manifest is written by running the built plug-in under qemu.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh"

packages=(
    libasound2-dev libfreetype-dev libpng-dev libjpeg-dev libflac-dev libvorbis-dev libogg-dev zlib1g-dev
    libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev libjack-jackd2-dev liblilv-dev
)
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p:arm64" 2>/dev/null | grep -q "install ok installed" || missing+=("$p:arm64")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    dpkg --print-foreign-architectures | grep -qx arm64 || $sudo_cmd dpkg --add-architecture arm64
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# GoogleTest for arm64 (the configure step looks for it, though no test is built here).
gtest="$root/build-arm64/googletest"
cmake -S /usr/src/googletest -B "$gtest/build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DBUILD_GMOCK=OFF \
    -DCMAKE_INSTALL_PREFIX="$gtest/install" >/dev/null
cmake --build "$gtest/build" -j"$(nproc)" >/dev/null
cmake --install "$gtest/build" >/dev/null

# JUCE's modules are sources; its CMake package and the juceaide helper it runs are the build machine's.
build="$root/build-arm64-plugins"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DJUCE_DIR="/usr/lib/$(gcc -print-multiarch)/cmake/JUCE-7.0.5" -DCMAKE_PREFIX_PATH="$gtest/install" >/dev/null
cmake --build "$build" -j"$(nproc)" --target Teloma_VST3 Teloma_LV2 Teloma_Standalone teloma teloma_tables

artefacts="$build/product/Teloma_artefacts/Release"
echo "Built for arm64:"
echo "  VST3        $artefacts/VST3/QUARNE Teloma.vst3"
echo "  LV2         $artefacts/LV2/QUARNE Teloma.lv2"
echo "  Standalone  $artefacts/Standalone/QUARNE Teloma"
echo "  Renderer    $build/tools/teloma/teloma"
echo "  Tables      $build/resources/Tables"
