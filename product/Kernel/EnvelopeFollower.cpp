/*
 * Follows a channel's level one call at a time. The block's peak, taken after the input gain
 * unless that gain is 0 dB, gives a target, and the envelope moves along a line towards it,
 * clamped to [floor, ceiling]. The result is then squared and scaled. The per-channel envelope is
 * the only state carried from call to call, and init must run before process so that it exists.
 */
#include "EnvelopeFollower.h"

#include "Common/Math/Accelerate/SignalProcessing.h"

#include <algorithm>
#include <cmath>

void EnvelopeFollower::init(int channels, double rate)
{
    ProcessBlock::init(channels, rate);
    gain.init(channels, rate);
    envelope.assign(static_cast<size_t>(channels), 0.0f);
}

void EnvelopeFollower::clear()
{
    std::fill(envelope.begin(), envelope.end(), 0.0f);
}

float EnvelopeFollower::rateFor(float timeMs) const
{
    // A time of 0 ms gives rate 1, so the step spans the whole distance to the target.
    return timeMs == 0.0f ? 1.0f : getIncrementFor(timeMs);
}

void EnvelopeFollower::process(float* buffer, size_t n, size_t channel, EnvelopeFollowerParameters parameters)
{
    using namespace SignalProcessing;
    if (channel >= envelope.size() || n == 0)
        return;
    float peakLevel = 0.0f;
    if (parameters.inputGain.isZero(n))
        peak(buffer, peakLevel, n); // 0 dB: the measured signal itself
    else
    {
        std::copy(buffer, buffer + n, work.data());
        gain.process(work, n, GainParameters{parameters.inputGain});
        peak(work, peakLevel, n);
    }
    // A non-finite or huge input saturates the envelope instead of poisoning it.
    const float target = std::min(std::sqrt(peakLevel), ceiling);

    const float e0 = envelope[channel];
    float step, lo, hi;
    if (target >= e0)
    {
        // While rising, the upper bound is the target itself, so a fast attack stops there instead
        // of passing it. For example, e0 0.2, target 0.5 and rate 1 give a step of 0.3, and the
        // ramp is held at 0.5.
        step = (target - e0) * rateFor(parameters.attack.first());
        lo = floor;
        hi = std::min(ceiling, target);
    }
    else
    {
        step = (target - e0) * rateFor(parameters.release.first());
        lo = std::max(floor, target);
        hi = ceiling;
    }
    clippedRamp(e0, step, lo, hi, buffer, n);
    // The next call starts one step past this call's last sample, clamped the same way, so
    // successive calls join into one continuous line.
    envelope[channel] = std::clamp(buffer[n - 1] + step, lo, hi);

    // Squaring undoes the square root taken of the peak, so a held peak p settles at p times the
    // scale.
    powTwo(buffer, n);
    if (parameters.scale.useBuffer)
        mul(buffer, parameters.scale.buffer, buffer, n);
    else if (parameters.scale.value != 1.0f)
        mul_s(buffer, parameters.scale.value, buffer, n);
}
