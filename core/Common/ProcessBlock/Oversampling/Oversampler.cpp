#include "Oversampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

Oversampler::Oversampler(int stages) : stageCount(std::clamp(stages, 1, 3)) {}

void Oversampler::prepare(int channels)
{
    // Each stage takes at most half the high-rate buffer at its lower rate.
    first.prepare(channels, capacity / 2);
    if (stageCount >= 2)
        second.prepare(channels, capacity / 2);
    if (stageCount >= 3)
        third.prepare(channels, capacity / 2);
    if (channels > 0)
        measurePeakGain();
}

void Oversampler::measurePeakGain()
{
    // The cascade's response to a host-rate impulse, summed per phase of the top rate.
    reset();
    std::vector<float> impulse(maxFrames(), 0.0f), response(capacity);
    impulse[0] = 1.0f;
    up(0, impulse.data(), impulse.size(), response.data());
    reset();
    std::vector<float> sums(factor(), 0.0f);
    for (size_t i = 0; i < response.size(); ++i)
        sums[i % factor()] += std::abs(response[i]);
    upPeakGain = *std::max_element(sums.begin(), sums.end());
}

void Oversampler::reset()
{
    first.reset();
    second.reset();
    third.reset();
}

void Oversampler::up(size_t channel, const float* in, size_t n, float* high)
{
    // Each stage writes straight into the next one's input.
    std::memcpy(first.input(channel), in, n * sizeof(float));
    if (stageCount == 1)
        return first.up(channel, n, high);
    first.up(channel, n, second.input(channel));
    if (stageCount == 2)
        return second.up(channel, 2 * n, high);
    second.up(channel, 2 * n, third.input(channel));
    third.up(channel, 4 * n, high);
}

void Oversampler::down(size_t channel, float* high, size_t n, float* out)
{
    // The padding delays the stage below the top by one sample.
    static_assert(paddingOf(1) == 0 && paddingOf(2) == 2 && paddingOf(3) == 2);
    if (stageCount >= 3)
        third.down(channel, high, 4 * n, high);
    if (stageCount >= 2)
        second.down(channel, high, 2 * n, high, stageCount == 3);
    first.down(channel, high, n, out, stageCount == 2);
}
