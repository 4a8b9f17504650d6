#include "BeatPhasor.h"

#include "Common/Math/FastMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
        const double next = start + static_cast<double>(n) * cyclesPerSample;
        if (start >= 0.0 && next >= 0.0 && start < 2147483647.0 && next < 2147483647.0)
            // Within reach of 32-bit integers the whole part is a truncation, which vectorises.
            for (size_t i = 0; i < n; ++i)
            {
                const double p = start + static_cast<double>(static_cast<int32_t>(i)) * cyclesPerSample;
                buffer[i] = static_cast<float>(p - static_cast<double>(static_cast<int32_t>(p)));
            }
        else
            for (size_t i = 0; i < n; ++i)
            {
                const double p = start + static_cast<double>(i) * cyclesPerSample;
                buffer[i] = static_cast<float>(p - FastMath::floor(p));
            }
        phases[channel] = next - FastMath::floor(next);
    }
    else
        accumulate(buffer, n, channel, nullptr, static_cast<float>(cyclesPerSample));
    postProcessPhase(buffer, n, channel, parameters.shaping);
}
