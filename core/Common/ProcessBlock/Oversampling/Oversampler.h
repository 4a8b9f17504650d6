#pragma once
// Raises a signal's rate by 2, 4, 8 or 16 through a cascade of half-band stages and brings it back, per
// channel, with a whole number of host samples of latency for the round trip. The first stage keeps
// the band to 18 kHz at 44.1 kHz flat; everything folded back below 19.6 kHz at 48 kHz is stopband.

#include "HalfbandCoefficients.h"
#include "HalfbandStage.h"

#include <cstddef>
#include <vector>

class Oversampler
{
public:
    // The most high-rate samples one call produces (longer host calls go in parts).
    static constexpr size_t capacity = 1024;

    // stages 1 to 4: a factor of 2, 4, 8 or 16.
    explicit Oversampler(int stages);

    // Allocates for this many channels (not on the audio thread).
    void prepare(int channels);
    void reset();

    size_t factor() const { return size_t{1} << stageCount; }
    // The most host samples one call may take.
    size_t maxFrames() const { return capacity / factor(); }
    // The delay of up and then down, in host samples.
    int latency() const { return latencyOf(stageCount); }
    static constexpr int latencyOf(int stages);
    // The most a high-rate sample of up() can reach per unit of the host signal's peak: the largest
    // sum of the cascade's absolute taps over one output phase.
    float peakGain() const { return upPeakGain; }

    // n host samples (at most maxFrames()) into factor() * n samples of high.
    void up(size_t channel, const float* in, size_t n, float* high);
    // factor() * n samples of high (used as scratch) back into n host samples.
    void down(size_t channel, float* high, size_t n, float* out);

private:
    // Samples at the highest rate that round the round trip up to whole host samples (an even count:
    // stages below the top take their input one sample later).
    static constexpr size_t paddingOf(int stages);
    void measurePeakGain();
    static constexpr size_t highRateDelayOf(int stages);

    int stageCount;
    HalfbandStage<HalfbandCoefficients::first.size()> first{HalfbandCoefficients::first};
    HalfbandStage<HalfbandCoefficients::second.size()> second{HalfbandCoefficients::second};
    HalfbandStage<HalfbandCoefficients::third.size()> third{HalfbandCoefficients::third};
    HalfbandStage<HalfbandCoefficients::fourth.size()> fourth{HalfbandCoefficients::fourth};
    float upPeakGain = 1.0f;
};

constexpr size_t Oversampler::highRateDelayOf(int stages)
{
    // Each stage delays by its centre tap at its own higher rate, in each direction.
    using First = HalfbandStage<HalfbandCoefficients::first.size()>;
    using Second = HalfbandStage<HalfbandCoefficients::second.size()>;
    using Third = HalfbandStage<HalfbandCoefficients::third.size()>;
    using Fourth = HalfbandStage<HalfbandCoefficients::fourth.size()>;
    const size_t top = size_t{1} << stages;
    size_t oneWay = First::delay * top / 2;
    if (stages >= 2)
        oneWay += Second::delay * top / 4;
    if (stages >= 3)
        oneWay += Third::delay * top / 8;
    if (stages >= 4)
        oneWay += Fourth::delay * top / 16;
    return 2 * oneWay;
}

constexpr size_t Oversampler::paddingOf(int stages)
{
    const size_t top = size_t{1} << stages;
    return (top - highRateDelayOf(stages) % top) % top;
}

constexpr int Oversampler::latencyOf(int stages)
{
    return static_cast<int>((highRateDelayOf(stages) + paddingOf(stages)) >> stages);
}
