#pragma once
// The figure every benchmark case reports: time per stereo frame, and the printed comparison of
// each case with the plain reference chain measured in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace PerFrame
{
constexpr double sampleRate = 48000.0;
constexpr size_t block = 512;
constexpr const char* counter = "per_stereo_frame";
constexpr const char* referenceCase = "ReferenceChain";

// Registers a case with the statistics this suite reports: with repetitions, the fastest repetition
// ("min") stands for a quiet machine on a shared, noisy one.
inline benchmark::internal::Benchmark* withMinimum(benchmark::internal::Benchmark* b)
{
    return b->ComputeStatistics("min", [](const std::vector<double>& v)
                                { return *std::min_element(v.begin(), v.end()); });
}

// Sets the case's time per stereo frame from the frames rendered in its timed loop.
inline void report(benchmark::State& state, size_t framesPerIteration)
{
    state.counters[counter] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(framesPerIteration),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace PerFrame
