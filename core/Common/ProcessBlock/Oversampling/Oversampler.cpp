#include "Oversampler.h"

#include <algorithm>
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
    padding.assign(static_cast<size_t>(std::max(channels, 0)),
                   std::vector<float>(paddingOf(stageCount) + capacity, 0.0f));
}

void Oversampler::reset()
{
    first.reset();
    second.reset();
    third.reset();
    for (auto& p : padding)
        std::fill(p.begin(), p.end(), 0.0f);
}

void Oversampler::up(size_t channel, const float* in, size_t n, float* high)
{
    first.up(channel, in, n, high);
    if (stageCount >= 2)
        second.up(channel, high, 2 * n, high);
    if (stageCount >= 3)
        third.up(channel, high, 4 * n, high);
}

void Oversampler::down(size_t channel, float* high, size_t n, float* out)
{
    const size_t pad = paddingOf(stageCount);
    if (pad > 0)
    {
        std::vector<float>& line = padding[channel];
        const size_t count = factor() * n;
        std::memcpy(line.data() + pad, high, count * sizeof(float));
        std::memcpy(high, line.data(), count * sizeof(float));
        std::memmove(line.data(), line.data() + count, pad * sizeof(float));
    }
    if (stageCount >= 3)
        third.down(channel, high, 4 * n, high);
    if (stageCount >= 2)
        second.down(channel, high, 2 * n, high);
    first.down(channel, high, n, out);
}
