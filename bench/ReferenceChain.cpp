// The plain reference chain: what a straightforward saturator costs on this machine, per stereo
// frame in 512-frame blocks: drive, std::tanh, one biquad low-pass and an output gain per sample and
// channel. Every other case is also reported as a multiple of it.

#include "PerFrame.h"

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace
{
void ReferenceChain(benchmark::State& state)
{
    std::mt19937 generator(1);
    std::uniform_real_distribution<float> d(-0.7f, 0.7f);
    std::array<std::vector<float>, 2> in, out;
    for (size_t c = 0; c < 2; ++c)
    {
        in[c].resize(PerFrame::block);
        out[c].resize(PerFrame::block);
        for (auto& v : in[c])
            v = d(generator);
    }
    // A 5 kHz Butterworth low-pass at 48 kHz.
    const double k = std::tan(3.141592653589793 * 5000.0 / PerFrame::sampleRate);
    const double norm = 1.0 / (1.0 + std::sqrt(2.0) * k + k * k);
    const auto b0 = static_cast<float>(k * k * norm), b1 = 2.0f * b0, b2 = b0;
    const auto a1 = static_cast<float>(2.0 * (k * k - 1.0) * norm);
    const auto a2 = static_cast<float>((1.0 - std::sqrt(2.0) * k + k * k) * norm);
    std::array<std::array<float, 4>, 2> history{};
    const float drive = 2.0f, gain = 0.7f;
    for (auto _ : state)
    {
        for (size_t c = 0; c < 2; ++c)
        {
            auto& [x1, x2, y1, y2] = history[c];
            for (size_t i = 0; i < PerFrame::block; ++i)
            {
                const float x = std::tanh(drive * in[c][i]);
                const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
                x2 = x1, x1 = x, y2 = y1, y1 = y;
                out[c][i] = gain * y;
            }
        }
        benchmark::DoNotOptimize(out[0].data());
        benchmark::DoNotOptimize(out[1].data());
        benchmark::ClobberMemory();
    }
    PerFrame::report(state, PerFrame::block);
}
} // namespace

BENCHMARK(ReferenceChain)->Apply([](auto* b) { PerFrame::withMinimum(b); });
