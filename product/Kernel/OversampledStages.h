#pragma once
// The path from the shaper on at the quality the user chose: HQ Off at the host rate (the kernel's own
// chain), or a HighQualityPath at 2, 4, 8 or 16 times it; the output waiting for the latency the host was
// told when that is longer than the quality's own; the crossfade from one quality or latency to the next
// while audio plays; and, with the clip on, a ceiling that holds the output within full scale.

#include "Common/ProcessBlock/Dynamics/Ceiling.h"
#include "HighQualityPath.h"
#include "QualityCrossfade.h"

#include <array>
#include <cstddef>
#include <memory>

class OversampledStages
{
public:
    // 0 = Off (the host rate), 1 = 2x, 2 = 4x, 3 = 8x, 4 = 16x.
    static constexpr int highestQuality = 4;
    // The most frames and channels one call takes.
    static constexpr size_t maxFrames = 4096;
    static constexpr size_t maxChannels = 2;
    // Host samples from input to output in a quality.
    static constexpr int latencyOf(int quality)
    {
        return quality <= 0 ? 0
                            : HighQualityPath::latencyOf(quality > highestQuality ? highestQuality : quality);
    }
    // The longest latency of any quality.
    static constexpr int longestLatency() { return latencyOf(highestQuality); }

    // The chain from the shaper on at the host rate, as HQ Off runs it: the kernel's, called here when Off
    // waits for a latency or takes part in a change.
    class HostRateChain
    {
    public:
        virtual ~HostRateChain() = default;
        // work: the shaper's input, in place; dry: the plug-in's input.
        virtual void runHostRate(float* const* work, const float* const* dry, size_t channels, size_t n) = 0;
    };

    OversampledStages();

    // Allocates every quality's path (not on the audio thread).
    void prepare(int channels, double sampleRate);
    // Forgets all signal and plays the quality with the host's latency at once.
    void reset(int quality, int latency);

    // Start of a call of n frames, in a quality and with the latency the host was told (at least the
    // quality's own; the output waits for the rest): anything other than what plays starts the change.
    // True when the call is Off without a wait and not changing: the kernel runs its own chain alone.
    bool begin(int quality, int latency, size_t n);
    // The call from the shaper on for every mode that plays: work holds the shaper's input and receives
    // the output; dry is the plug-in's input.
    void process(float* const* work, const float* const* dry, size_t channels, size_t n,
                 TableWaveshaper& shaper, const TableWaveshaperParameters& shaping, const PostChain& post,
                 HostRateChain& hostRate);
    // End of the call: the shaper's settings are kept for the steps of the next call.
    void end(size_t n, const TableWaveshaperParameters& shaping);

private:
    static QualityCrossfade::Mode modeOf(int quality, int latency);
    // One mode's output into work, from its copy of the shaper's input.
    void run(const QualityCrossfade::Mode& mode, float* const* work, const float* const* dry, size_t channels,
             size_t n, TableWaveshaper& shaper, const TableWaveshaperParameters& shaping,
             const PostChain& post, HostRateChain& hostRate);
    // A mode's output delayed by its wait; a quality's line takes its output once per call.
    void wait(const QualityCrossfade::Mode& mode, float* const* work, size_t channels, size_t n, bool write);

    QualityCrossfade crossfade;
    std::array<std::unique_ptr<HighQualityPath>, highestQuality> paths;
    std::array<SampleDelay, highestQuality + 1> outputDelays; // per quality
    std::array<Buffer<float>, maxChannels> other;
    Ceiling ceiling;
    OversampledShaper::Before before;
};
