#include "BeatPhasor.h"

#include "Common/Math/FastMath.h"

#include <algorithm>
#include <cmath>

void BeatPhasor::processContext(const MusicalContextStruct& context, const TransportStateStruct& transport,
                                size_t bufferOffset)
{
    playing = transport.isPlaying;
    beatsPerSecond = context.tempo / 60.0;
    beatPosition =
        static_cast<double>(bufferOffset) * beatsPerSecond / sampleRate + std::max(context.ppqPosition, 0.0);
}

void BeatPhasor::process(float* buffer, size_t n, size_t channel, BeatPhasorParameters parameters)
{
    const double cycleBeats = static_cast<double>(syncRate) * beatsPerRate;
    const double cyclesPerSample = beatsPerSecond / cycleBeats / sampleRate;
    if (parameters.beatMode && playing && channel < phases.size())
    {
        // Follow the host's position exactly; keep the state so that leaving beat mode is seamless.
        // Wrapped in double, so that long songs keep their precision.
        const double start = beatPosition / cycleBeats;
        SignalProcessing::wrappedRamp(start, cyclesPerSample, buffer, n);
        const double next = start + static_cast<double>(n) * cyclesPerSample;
        phases[channel] = next - FastMath::floor(next);
    }
    else
        accumulate(buffer, n, channel, nullptr, static_cast<float>(cyclesPerSample));
    postProcessPhase(buffer, n, channel, parameters.shaping);
}
