#pragma once
// The final clip to [-1, 1] of one quality at its rate (2, 4, 8 or 16 times the host's), taking and giving
// back a signal at twice the host rate, as the input delayed by the clip's latency minus what the clip
// cuts off (antialiased), brought back down. Where nothing can exceed 1 at the high rate (or the clip is
// off) that is the delayed input alone, and the filters rest. Bringing the cut back down smooths its
// edges: the output may pass 1, which the path's ceiling then holds.

#include "Common/ProcessBlock/Buffer.h"
#include "Common/ProcessBlock/Oversampling/Oversampler.h"
#include "Common/ProcessBlock/Oversampling/SampleDelay.h"
#include "Common/ProcessBlock/Waveshaper/ClipLanes.h"

#include <cstddef>
#include <memory>
#include <vector>

class OversampledClip
{
public:
    // Samples at twice the host rate from input to output.
    static constexpr int latencyOf(int quality)
    {
        return quality <= 1 ? ClipLanes::delay : Oversampler::latencyOf(2, quality, ClipLanes::delay);
    }

    // Quality 1 to 4 (2x to 16x).
    explicit OversampledClip(int quality);

    // Allocates for this many channels and calls of up to maxSamples at twice the host rate (not on the
    // audio thread).
    void prepare(int channels, size_t maxSamples);
    void reset();

    // n samples at twice the host rate, in place.
    void process(float* twice, size_t channel, size_t n, bool on);

private:
    // Samples of the input kept before each call: at least what the up filters hold (to bring them up to
    // date after a rest) and what the down filters hold (to know they hold zeros).
    static constexpr size_t restMemory = 64;
    // Per channel: whether the up filters missed input, and the samples of zeros the down filters have
    // seen since they last saw something else.
    struct Rest
    {
        bool upBehind = true;
        size_t downQuiet = restMemory;
    };

    void clipAtTwice(float* twice, size_t channel, size_t n, bool on);
    void clipAbove(float* twice, size_t channel, size_t n, bool on);

    int quality;
    std::unique_ptr<Oversampler> trip; // from 2x to the clip's rate (none at 2x)
    SampleDelay kept;
    std::vector<ClipLanes::Previous> previous;
    std::vector<Rest> rests;
    Buffer<float> high{Oversampler::capacity + restMemory * 8}, scratch{2 * Oversampler::capacity + 2};
};
