#pragma once
// The nonlinear stages at 2, 4, 8 or 16 times the host rate (the quality): the table shaper in one round
// trip, the final clip in another; the dry signal delayed to stay in step; the output delayed to the
// latency the host was told when that is longer than the quality's own; and the crossfade from one
// quality or latency to the next while audio plays (the new stages run unheard until their filters hold
// the signal, then take over within a few milliseconds).

#include "Common/ProcessBlock/Buffer.h"
#include "Common/ProcessBlock/Oversampling/Oversampler.h"
#include "Common/ProcessBlock/Oversampling/SampleDelay.h"
#include "Common/ProcessBlock/Waveshaper/TableWaveshaper.h"

#include <array>
#include <cstddef>
#include <vector>

class OversampledStages
{
public:
    // 0 = Off (the host rate), 1 = 2x, 2 = 4x, 3 = 8x, 4 = 16x.
    static constexpr int highestQuality = 4;
    // Host samples from input to output in a quality: the shaper's round trip and the clip's.
    static constexpr int latencyOf(int quality)
    {
        return quality <= 0 ? 0
                            : 2 * Oversampler::latencyOf(quality > highestQuality ? highestQuality : quality);
    }

    // Allocates every quality's stages (not on the audio thread).
    void prepare(int channels, double sampleRate);
    // Forgets all signal and plays the quality with the host's latency at once.
    void reset(int quality, int latency);

    // The longest latency of any quality.
    static constexpr int longestLatency() { return latencyOf(highestQuality); }

    // Start of a call of n frames, in a quality and with the latency the host was told (at least the
    // quality's own; the output waits for the rest): anything other than what plays starts the change.
    void begin(int quality, int latency, size_t n);
    // End of the call: a change that has run its course is done; the shaper's settings are kept for
    // the interpolation of the next call.
    void end(size_t n, const BlockParameter& position, const BlockParameter& fold);
    // Off, without delay and not changing: the host-rate path runs as it always did.
    bool isPlain() const { return playing == Mode{} && target == Mode{}; }

    // The call's dry input of a channel, before anything changes it.
    void writeDry(size_t channel, const float* in, size_t n);
    // That input in step with the wet signal.
    const float* dry(size_t channel, size_t n);
    void shape(float* const* work, size_t channels, size_t n, TableWaveshaper& shaper,
               const TableWaveshaperParameters& parameters);
    // The clip to [-1, 1] at the high rate, as the input delayed by the round trip's latency minus
    // what the clip cuts off, brought back to the host rate. Where nothing can exceed 1 at the high
    // rate (or the clip is off), that is the delayed input alone and the filters rest. The way back
    // smooths the clipped edges: the output may overshoot 1 a little. Then the wait for the host's latency.
    void clip(float* work, size_t channel, size_t n, bool on);

private:
    // What plays: the quality, and the samples its output waits to meet the host's latency.
    struct Mode
    {
        int quality = 0;
        int wait = 0;
        bool operator==(const Mode& other) const { return quality == other.quality && wait == other.wait; }
        bool operator!=(const Mode& other) const { return !(*this == other); }
    };

    void runShaper(int quality, float* const* work, size_t channels, size_t n, TableWaveshaper& shaper,
                   const TableWaveshaperParameters& parameters);
    void runClip(int quality, float* work, size_t channel, size_t n, bool on);
    // The clip's output of a quality delayed by the mode's wait.
    void delay(const Mode& mode, float* work, size_t channel, size_t n);
    // The host-rate parameter as the high rate sees it: linear steps between host samples.
    BlockParameter interpolate(const BlockParameter& p, float last, size_t start, size_t frames,
                               size_t factor, float* out) const;
    // work = work + (other - work) * the new quality's share, sample by sample.
    void crossfade(float* work, const float* other, size_t n) const;
    bool changing() const { return playing != target; }
    static Mode modeOf(int quality, int latency);

    // Host samples of the clip's input kept before each call: at least what the up filters hold (to
    // bring them up to date after a rest) and what the down filters hold (to know they hold zeros).
    static constexpr size_t restMemory = 32;
    static_assert(Oversampler::latencyOf(highestQuality) + 2 <= static_cast<int>(restMemory));
    // Per clip round trip and channel: whether the up filters missed input, and the host samples
    // of zeros the down filters have seen since they last saw something else.
    struct ClipRest
    {
        bool upBehind = true;
        size_t downQuiet = restMemory;
    };

    std::array<Oversampler, highestQuality> shaperTrips{Oversampler(1), Oversampler(2), Oversampler(3),
                                                        Oversampler(4)};
    std::array<Oversampler, highestQuality> clipTrips{Oversampler(1), Oversampler(2), Oversampler(3),
                                                      Oversampler(4)};
    SampleDelay dryDelay, clipInput;
    std::array<SampleDelay, highestQuality + 1> outputDelays; // per quality
    std::array<std::vector<ClipRest>, highestQuality> clipRests;
    Buffer<float> high{Oversampler::capacity}, highPosition{Oversampler::capacity},
        highFold{Oversampler::capacity};
    std::array<Buffer<float>, 2> other;
    Buffer<float> share, dryMix;

    Mode playing, target;
    size_t elapsed = 0, warmUp = 0, fadeLength = 128;
    float lastPosition = 0.0f, lastFold = 0.0f;
};
