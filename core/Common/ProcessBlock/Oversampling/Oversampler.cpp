#include "Oversampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

Oversampler::Oversampler(int firstStage, int lastStage, int inner)
    : lowest(std::clamp(firstStage, 1, 4)), highest(std::clamp(lastStage, lowest, 4)), innerDelay(inner)
{
}

void Oversampler::prepare(int channels)
{
    // Each stage takes at most half the top-rate buffer at its lower rate.
    for (int s = lowest; s <= highest; ++s)
    {
        if (s == 1)
            stage1.prepare(channels, capacity / 2);
        else if (s == 2)
            stage2.prepare(channels, capacity / 2);
        else if (s == 3)
            stage3.prepare(channels, capacity / 2);
        else
            stage4.prepare(channels, capacity / 2);
    }
    if (channels > 0)
        measurePeakGain();
}

void Oversampler::measurePeakGain()
{
    // The cascade's response to an input-rate impulse, summed per phase of the top rate.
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
    stage1.reset();
    stage2.reset();
    stage3.reset();
    stage4.reset();
}

float* Oversampler::inputOf(int stage, size_t channel)
{
    return stage == 1   ? stage1.input(channel)
           : stage == 2 ? stage2.input(channel)
           : stage == 3 ? stage3.input(channel)
                        : stage4.input(channel);
}

void Oversampler::upStage(int stage, size_t channel, size_t n, float* out)
{
    if (stage == 1)
        stage1.up(channel, n, out);
    else if (stage == 2)
        stage2.up(channel, n, out);
    else if (stage == 3)
        stage3.up(channel, n, out);
    else
        stage4.up(channel, n, out);
}

void Oversampler::downStage(int stage, size_t channel, float* in, size_t n, float* out, bool delayed)
{
    if (stage == 1)
        stage1.down(channel, in, n, out, delayed);
    else if (stage == 2)
        stage2.down(channel, in, n, out, delayed);
    else if (stage == 3)
        stage3.down(channel, in, n, out, delayed);
    else
        stage4.down(channel, in, n, out, delayed);
}

void Oversampler::up(size_t channel, const float* in, size_t n, float* high)
{
    // Each stage writes straight into the next one's input.
    std::memcpy(inputOf(lowest, channel), in, n * sizeof(float));
    for (int s = lowest; s < highest; ++s)
        upStage(s, channel, n << (s - lowest), inputOf(s + 1, channel));
    upStage(highest, channel, n << (highest - lowest), high);
}

void Oversampler::down(size_t channel, float* high, size_t n, float* out)
{
    // The padding's binary digit for a stage's input rate (one sample there is 2^(highest - s) top-rate
    // samples) makes that stage take its input one sample later.
    const size_t padding = paddingOf(lowest, highest, innerDelay);
    for (int s = highest; s > lowest; --s)
        downStage(s, channel, high, n << (s - lowest), high, ((padding >> (highest - s)) & 1) != 0);
    downStage(lowest, channel, high, n, out, ((padding >> (highest - lowest)) & 1) != 0);
}
