/*
 * Clips a twice-rate signal at the quality's rate. Each call first appends its input to kept. At
 * 2x it clips in place; above 2x it runs the signal up, cuts what passes [-1, 1], and brings only
 * the cut back down to subtract from the input delayed by the same latency. Per channel, previous
 * carries the clip's last samples and rests records skipped filter work, so the up filters can be
 * refilled from kept and quiet down filters skipped. prepare must precede process.
 */
#include "OversampledClip.h"

#include "Common/Math/Accelerate/SignalProcessing.h"
#include "Common/Math/Lanes/InstructionSet.h"

#include <algorithm>
#include <cstring>

OversampledClip::OversampledClip(int q) : quality(q)
{
    static_assert(latencyOf(4) + 2 <= static_cast<int>(restMemory),
                  "the kept input covers what the filters hold");
    // At quality 1 (2x) there is no trip, and process clips at twice the host rate directly.
    if (quality >= 2)
        trip = std::make_unique<Oversampler>(2, quality, ClipLanes::delay);
}

void OversampledClip::prepare(int channels, size_t maxSamples)
{
    if (trip != nullptr)
        trip->prepare(channels);
    const auto count = static_cast<size_t>(std::max(channels, 0));
    kept.prepare(channels, restMemory, maxSamples);
    previous.assign(count, ClipLanes::Previous{});
    rests.assign(count, Rest{});
}

void OversampledClip::reset()
{
    if (trip != nullptr)
        trip->reset();
    kept.reset();
    std::fill(previous.begin(), previous.end(), ClipLanes::Previous{});
    std::fill(rests.begin(), rests.end(), Rest{});
}

void OversampledClip::process(float* twice, size_t channel, size_t n, bool on)
{
    // Writing first lets both paths read this call's input together with the samples kept before
    // it.
    kept.write(channel, twice, n);
    if (trip == nullptr)
        clipAtTwice(twice, channel, n, on);
    else
        clipAbove(twice, channel, n, on);
}

void OversampledClip::clipAtTwice(float* twice, size_t channel, size_t n, bool on)
{
    // delayed starts ClipLanes::delay samples before this call's input, matching the delay of the
    // antialiased cut.
    const float* delayed = kept.read(channel, ClipLanes::delay);
    if (!on)
    {
        std::memcpy(twice, delayed, n * sizeof(float));
        return;
    }
    std::memcpy(high.data(), twice, n * sizeof(float));
    TELOMA_DISPATCH(ClipLanes, cutAntialiased)(high, n, previous[channel], scratch);
    SignalProcessing::sub(delayed, high, twice, n);
}

void OversampledClip::clipAbove(float* twice, size_t channel, size_t n, bool on)
{
    const auto cutOff = TELOMA_DISPATCH(ClipLanes, cutAntialiased);
    Rest& rest = rests[channel];
    const size_t factor = trip->factor(), part = trip->maxFrames();
    const size_t latency = static_cast<size_t>(trip->latency());
    // For example, a peakGain of 1.1 gives a limit of about 0.908.
    const float limit = 0.999f / trip->peakGain(); // a margin for the filters' rounding
    for (size_t start = 0; start < n; start += part)
    {
        const size_t frames = std::min(part, n - start);
        // The part's input with restMemory samples before it, and the input delayed by the latency.
        const float* input = kept.read(channel, restMemory) + start;
        // input and delayed point into the same kept history, latency samples apart.
        const float* delayed = input + restMemory - latency;
        float* out = twice + start;
        float peak = 0.0f;
        if (on)
            SignalProcessing::peak(input, peak, restMemory + frames);
        // Below the limit every high-rate sample the up filters would make lies within [-1, 1], and so do
        // the means between them: they rest (and catch up from the kept input when needed again).
        bool cut = false;
        if (peak > limit)
        {
            // After a rest, the up filters are first fed the restMemory kept samples. Their last
            // two outputs seed previous, as the last sample and the mean of the last two, as if
            // the clip had run all along.
            if (rest.upBehind)
            {
                // The filters catch up; the clip takes its last inputs from what they give.
                trip->up(channel, input, restMemory, high);
                const float* caughtUp = high.data() + restMemory * factor;
                previous[channel] = {caughtUp[-1], 0.5f * (caughtUp[-2] + caughtUp[-1])};
            }
            rest.upBehind = false;
            trip->up(channel, input + restMemory, frames, high);
            cut = cutOff(high, frames * factor, previous[channel], scratch);
        }
        else
            rest.upBehind = true;
        if (cut)
            rest.downQuiet = 0;
        else
        {
            // downQuiet counts twice-rate samples since the last cut and is read before this part
            // is added. Once it reaches restMemory, the down filters are skipped and the part is
            // the delayed input.
            const bool quiet = rest.downQuiet >= restMemory;
            rest.downQuiet += frames;
            if (quiet)
            {
                std::memcpy(out, delayed, frames * sizeof(float));
                continue;
            }
            // When the up filters rested this part, high was not written, so zeros go down
            // instead.
            if (rest.upBehind)
                std::fill(high.data(), high.data() + frames * factor, 0.0f);
        }
        // high is brought down in place to twice the rate, then taken away from the delayed input.
        trip->down(channel, high, frames, high);
        SignalProcessing::sub(delayed, high, out, frames);
    }
}
