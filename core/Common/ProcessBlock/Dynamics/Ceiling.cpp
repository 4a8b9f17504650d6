#include "Ceiling.h"

#include "Common/Math/Accelerate/SignalProcessing.h"

#include <algorithm>
#include <cmath>

void Ceiling::init(double rate, double holdSeconds, double releaseSeconds)
{
    hold = static_cast<size_t>(std::round(holdSeconds * rate));
    release = static_cast<float>(1.0 - std::exp(-1.0 / (releaseSeconds * rate)));
    reset();
}

void Ceiling::process(float* const* channels, size_t count, size_t n)
{
    // Nothing to do while the gain is back at 1 and nothing reaches past full scale.
    float peak = 0.0f;
    for (size_t c = 0; c < count; ++c)
    {
        float p = 0.0f;
        SignalProcessing::peak(channels[c], p, n);
        peak = std::max(peak, p);
    }
    if (gain == 1.0f && peak <= 1.0f)
        return;
    for (size_t i = 0; i < n; ++i)
    {
        float sample = 0.0f;
        for (size_t c = 0; c < count; ++c)
            sample = std::max(sample, std::abs(channels[c][i]));
        // A sample that comes within 1 dB of the ceiling (after the gain) keeps the gain held.
        const float needed = sample > 1.0f ? 1.0f / sample : 1.0f;
        if (needed <= gain)
        {
            gain = needed;
            held = needed < 1.0f ? hold : 0;
        }
        else if (gain < 1.0f && sample * gain > 0.89f)
            held = hold;
        else if (held > 0)
            --held;
        else
        {
            gain = std::min(gain + (1.0f - gain) * release, needed);
            if (gain > 0.99999f)
                gain = 1.0f;
        }
        for (size_t c = 0; c < count; ++c)
            channels[c][i] *= gain;
    }
    // The product of a sample and its reciprocal can round a hair past 1.
    for (size_t c = 0; c < count; ++c)
        SignalProcessing::clip(channels[c], -1.0f, 1.0f, channels[c], n);
}
