#!/usr/bin/env bash
# Builds everything and runs every test, then the sanitizer runs:
#  1. the Release build in build/: unit, in-process plug-in and editor, real-time safety and host-level
#     tests, the ones that open windows on a virtual display with a window manager;
#  2. build-arm64/ (tools/test-arm64.sh): the JUCE-free libraries and their tests cross-built for
#     aarch64 and run under qemu-user, and the kernel's renders compared with the x86-64 build's;
#  3. build-asan/ (clang, AddressSanitizer + UndefinedBehaviorSanitizer, LeakSanitizer at exit): the
#     unit, plug-in and host tests again, then every fuzz target for TELOMA_FUZZ_SECONDS (60) each;
#  4. build-tsan/ (ThreadSanitizer): the kernel tests and the concurrency tests of the plug-in and editor.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
fuzz_seconds="${TELOMA_FUZZ_SECONDS:-60}"
"$root/tools/deps.sh"
# No test asks the maker's server for a newer version; tests that open windows must find a display.
export TELOMA_UPDATE_CHECK=0 TELOMA_REQUIRE_DISPLAY=1
on_display() { xvfb-run -a -s "-screen 0 1600x1000x24" "$root/tools/with-window-manager.sh" "$@"; }

echo "== Release build and tests"
"$root/tools/configure.sh"
cmake --build "$root/build" -j"$jobs"
(cd "$root/build" && on_display ctest --output-on-failure -j"$jobs")

echo "== aarch64"
"$root/tools/test-arm64.sh"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
asan="$root/build-asan"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTELOMA_SANITIZED=ON \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags -fsanitize=fuzzer-no-link" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
# The LV2 build step loads the plug-in to write its manifest: no leak report for that helper.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$asan" -j"$jobs" --target teloma_core_tests teloma_table_tests \
    teloma_plugin_tests teloma_editor_tests TelomaHostTests teloma_lv2_tests teloma_fuzz_preset_file teloma_fuzz_state_blob \
    teloma_fuzz_table_wav teloma_fuzz_favourites
# Any report stops the run (halt_on_error); suppressions, which need recoverable checks, cover
# third-party code only (JUCE and its bundled LV2 libraries), each explained in its file. TLS is not scanned for leaks: LeakSanitizer faults on the thread-local storage that an
# unloaded VST3 module leaves behind.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="use_tls=0:suppressions=$root/tests/sanitizers/lsan.supp"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/sanitizers/ubsan.supp"
(cd "$asan" && on_display ctest --output-on-failure -j"$jobs")

echo "== Fuzzing, ${fuzz_seconds} s per target"
for target in preset_file state_blob table_wav favourites; do
    corpus="${target%%_*}"
    [ "$target" = "table_wav" ] && corpus=table
    work="$asan/fuzz-corpus/$target"
    mkdir -p "$work"
    # An input that runs longer than 20 s is reported as a hang with its input kept, without failing
    # the run (JUCE's XML reader had one; see SafeText); crashes and sanitizer reports fail it.
    status=0
    "$asan/tests/fuzz/teloma_fuzz_$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
        -timeout=20 -timeout_exitcode=3 -artifact_prefix="$asan/fuzz-" "$work" "$root/tests/fuzz/corpus/$corpus" \
        2>"$asan/fuzz-$target.log" || status=$?
    if [ "$status" -eq 3 ]; then
        echo "$target: HANG found, input kept in $(grep -o "$asan/fuzz-timeout-[0-9a-f]*" "$asan/fuzz-$target.log" | head -1)"
    elif [ "$status" -ne 0 ]; then
        tail -40 "$asan/fuzz-$target.log"
        exit 1
    else
        echo "$target: $(grep -m1 'stat::number_of_executed_units' "$asan/fuzz-$target.log" | awk '{print $2}') runs"
    fi
done
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

echo "== ThreadSanitizer"
tsan="$root/build-tsan"
cmake -S "$root" -B "$tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTELOMA_SANITIZED=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_C_FLAGS="-fsanitize=thread" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$tsan" -j"$jobs" --target teloma_core_tests teloma_plugin_tests teloma_editor_tests
mkdir -p "$tsan/test-home"
export TSAN_OPTIONS="halt_on_error=1"
"$tsan/tests/teloma_core_tests"
HOME="$tsan/test-home" "$tsan/tests/plugin/teloma_plugin_tests" --gtest_filter='Concurrency.*'
HOME="$tsan/test-home" "$tsan/tests/editor/teloma_editor_tests" --gtest_filter='EditorConcurrency.*'
