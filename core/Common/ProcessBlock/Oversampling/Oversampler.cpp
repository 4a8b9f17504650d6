#include "Oversampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

Oversampler::Oversampler(int stages) : stageCount(std::clamp(stages, 1, 4)) {}

void Oversampler::prepare(int channels)
{
    // Each stage takes at most half the high-rate buffer at its lower rate.
    first.prepare(channels, capacity / 2);
    if (stageCount >= 2)
        second.prepare(channels, capacity / 2);
    if (stageCount >= 3)
        third.prepare(channels, capacity / 2);
    if (stageCount >= 4)
        fourth.prepare(channels, capacity / 2);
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
    fourth.reset();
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
    if (stageCount == 3)
        return third.up(channel, 4 * n, high);
    third.up(channel, 4 * n, fourth.input(channel));
    fourth.up(channel, 8 * n, high);
}

void Oversampler::down(size_t channel, float* high, size_t n, float* out)
{
    // The padding, an even number of top-rate samples, is spread over the stages below the top: a stage
    // takes its input one sample later where the padding's binary digit for its input rate is set.
    static_assert(paddingOf(1) % 2 == 0 && paddingOf(2) % 2 == 0 && paddingOf(3) % 2 == 0 &&
                  paddingOf(4) % 2 == 0);
    const size_t padding = paddingOf(stageCount);
    const auto delayed = [this, padding](int stage) { return ((padding >> (stageCount - stage)) & 1) != 0; };
    if (stageCount >= 4)
        fourth.down(channel, high, 8 * n, high, delayed(4));
    if (stageCount >= 3)
        third.down(channel, high, 4 * n, high, delayed(3));
    if (stageCount >= 2)
        second.down(channel, high, 2 * n, high, delayed(2));
    first.down(channel, high, n, out, delayed(1));
}
