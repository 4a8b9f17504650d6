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
    // The gain each sample needs, over all channels (1 where none passes full scale); nothing to do while
    // the gain is back at 1 and no sample needs less.
    float* needed = neededGains;
    SignalProcessing::abs(channels[0], needed, n);
    for (size_t c = 1; c < count; ++c)
    {
        SignalProcessing::abs(channels[c], scratch, n);
        SignalProcessing::max_compare(needed, scratch, needed, n);
    }
    float loudest = 0.0f;
    SignalProcessing::max(needed, loudest, n);
    if (gain == 1.0f && loudest <= 1.0f)
        return;
    // Held over the whole call with no sample needing less: one gain throughout, and the hold renewed
    // from the last sample that comes within 1 dB of the ceiling.
    if (held >= n && loudest * gain <= 1.0f)
    {
        size_t last = n;
        while (last > 0 && needed[last - 1] * gain <= 0.89f)
            --last;
        held = last > 0 ? hold - (n - last) : held - n;
        for (size_t c = 0; c < count; ++c)
        {
            SignalProcessing::mul_s(channels[c], gain, channels[c], n);
            SignalProcessing::clip(channels[c], -1.0f, 1.0f, channels[c], n);
        }
        return;
    }
    for (size_t i = 0; i < n; ++i)
        needed[i] = needed[i] > 1.0f ? 1.0f / needed[i] : (needed[i] * gain > 0.89f ? -1.0f : 1.0f);
    // The gain follows them sample by sample; -1 marks a sample within 1 dB of the ceiling after the gain
    // (it keeps the gain held).
    for (size_t i = 0; i < n; ++i)
    {
        const float want = needed[i];
        if (want > 0.0f && want <= gain)
        {
            gain = want;
            held = want < 1.0f ? hold : 0;
        }
        else if (want < 0.0f && gain < 1.0f)
            held = hold;
        else if (held > 0)
            --held;
        else
        {
            gain = std::min(gain + (1.0f - gain) * release, std::abs(want));
            if (gain > 0.99999f)
                gain = 1.0f;
        }
        needed[i] = gain;
    }
    // The product of a sample and its reciprocal can round a hair past 1.
    for (size_t c = 0; c < count; ++c)
    {
        SignalProcessing::mul(channels[c], needed, channels[c], n);
        SignalProcessing::clip(channels[c], -1.0f, 1.0f, channels[c], n);
    }
}
