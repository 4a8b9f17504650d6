#pragma once
// Everything from the shaper to the clip for one quality (2x, 4x, 8x or 16x): the signal goes up to twice
// the host rate once, the shaper and the clip each run at the quality's rate in a trip of their own from
// there, and the chain between them (the Post filters, the output gain, the dry/wet mix with the dry
// signal brought up beside it, the DC blocker) runs at twice the host rate, so that nothing the shaper
// makes above the host's band passes through the host rate on its way to the clip.

#include "BiFilterStage.h"
#include "Common/ProcessBlock/Buffer.h"
#include "Common/ProcessBlock/Filters/DCBlocker.h"
#include "Common/ProcessBlock/Mix/DryWet.h"
#include "Common/ProcessBlock/Mix/Gain.h"
#include "Common/ProcessBlock/Oversampling/Oversampler.h"
#include "Common/ProcessBlock/Oversampling/SampleDelay.h"
#include "OversampledClip.h"
#include "OversampledShaper.h"
#include "PostChain.h"

#include <array>
#include <cstddef>

class HighQualityPath
{
public:
    // Host samples from input to output: the trip to twice the host rate and back around the shaper's
    // and the clip's.
    static constexpr int latencyOf(int quality)
    {
        return Oversampler::latencyOf(
            1, 1, OversampledShaper::latencyOf(quality) + OversampledClip::latencyOf(quality));
    }

    explicit HighQualityPath(int quality);

    // Allocates for this many channels (not on the audio thread).
    void prepare(int channels, double rate);
    void reset();

    // n host samples of each channel: wet from the shaper's input on, dry the plug-in's input; the result
    // into out (which may be wet).
    void process(const float* const* wet, const float* const* dry, float* const* out, size_t channels,
                 size_t n, TableWaveshaper& shaper, const TableWaveshaperParameters& shaping,
                 const OversampledShaper::Before& before, const PostChain& post);

private:
    // The chain between the shaper and the clip at twice the host rate, for host samples [start, start +
    // frames).
    void runPost(size_t channels, size_t start, size_t frames, const PostChain& post, bool wetOnly);
    // A host-rate parameter at twice the rate: each value held for two samples.
    static BlockParameter twiceOf(const BlockParameter& p, size_t start, size_t frames, float* out);
    static const float* twiceOf(const float* p, size_t start, size_t frames, float* out);
    void followFilters(const BiFilterStage& host);

    int quality;
    OversampledShaper shaper;
    OversampledClip clip;
    Oversampler trip, dryTrip; // between the host rate and twice it
    SampleDelay dryDelay;      // the dry signal waiting for the shaper's trip
    // While the mix is fully wet the dry signal's trip rests; the host-rate input kept before each call
    // (more than its filter and its wait hold) brings it up to date when the mix moves.
    static constexpr size_t dryMemory = 64;
    SampleDelay keptDry;
    bool dryBehind = true;
    BiFilterStage filters;
    Gain outputGain;
    QuarneDSP::DryWet dryWet;
    QuarneDSP::DCBlocker dcBlocker;
    float dcCoefficient = 0.999f;
    std::array<Buffer<float>, 2> twice{Buffer<float>(Oversampler::capacity),
                                       Buffer<float>(Oversampler::capacity)};
    Buffer<float> dryTwice{Oversampler::capacity};
    std::array<Buffer<float>, 10> parameters; // the post chain's parameters at twice the rate
};
