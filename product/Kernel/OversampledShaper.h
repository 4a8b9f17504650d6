#pragma once
// The table shaper of one quality at its rate (2, 4, 8 or 16 times the host's), taking and giving back a
// signal at twice the host rate: the trip up from 2x, the shaper (antialiased from 8x on), the trip down.
// Its position and fold step evenly between host samples at its own rate.

#include "Common/ProcessBlock/Buffer.h"
#include "Common/ProcessBlock/Oversampling/Oversampler.h"
#include "Common/ProcessBlock/Waveshaper/TableWaveshaper.h"

#include <cstddef>
#include <memory>
#include <vector>

class OversampledShaper
{
public:
    // The shaper's host-rate parameters just before a call: where their steps start from.
    struct Before
    {
        float position = 0.0f, fold = 0.0f, outgoing = 0.0f;
    };

    // Quality 1 to 4 (2x to 16x); from 8x on the shaper is antialiased.
    static constexpr int antialiasedFrom = 3;
    static constexpr bool isAntialiased(int quality) { return quality >= antialiasedFrom; }
    // Samples at twice the host rate from input to output.
    static constexpr int latencyOf(int quality)
    {
        return quality <= 1
                   ? 0
                   : Oversampler::latencyOf(2, quality,
                                            isAntialiased(quality) ? TableShaperLanes::antialiasedDelay : 0);
    }

    explicit OversampledShaper(int quality);

    // Allocates for this many channels (not on the audio thread).
    void prepare(int channels);
    void reset();
    // The most host samples one call may cover.
    size_t maxFrames() const { return trip != nullptr ? trip->maxFrames() / 2 : Oversampler::capacity / 2; }

    // The 2 * frames samples of each channel at twice the host rate, shaped in place; the shaper's host
    // rate parameters from host sample `start` on (frames of them), `before` their values before the call.
    void process(float* const* twice, size_t channels, size_t start, size_t frames, TableWaveshaper& shaper,
                 const TableWaveshaperParameters& parameters, const Before& before);

private:
    BlockParameter stepped(const BlockParameter& p, float last, size_t start, size_t frames,
                           float* out) const;

    int quality;
    size_t factor;                     // the shaper's rate over the host's
    std::unique_ptr<Oversampler> trip; // from 2x to the shaper's rate (none at 2x)
    std::vector<TableShaperLanes::Previous> previous;
    Buffer<float> high{Oversampler::capacity}, position{Oversampler::capacity}, fold{Oversampler::capacity},
        outgoing{Oversampler::capacity};
};
