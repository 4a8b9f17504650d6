#pragma once
// Raises a signal's rate through a cascade of half-band stages and brings it back, per channel. Stage 1
// goes between the host rate and twice it, stage 2 from 2x to 4x, 3 from 4x to 8x, 4 from 8x to 16x; a
// trip runs a range of them. The round trip, with what runs between up and down, is padded to a whole
// number of samples of its input rate, so that a signal kept beside it can wait for it.

#include "HalfbandCoefficients.h"
#include "HalfbandStage.h"

#include <cstddef>
#include <vector>

class Oversampler
{
public:
    // The most high-rate samples one call produces (longer calls go in parts).
    static constexpr size_t capacity = 1024;

    // Stages first to last (1 to 4); innerDelay: the top-rate samples of delay of what runs between up
    // and down.
    Oversampler(int first, int last, int innerDelay = 0);

    // Allocates for this many channels (not on the audio thread).
    void prepare(int channels);
    void reset();

    size_t factor() const { return size_t{1} << (highest - lowest + 1); }
    // The most input-rate samples one call may take.
    size_t maxFrames() const { return capacity / factor(); }
    // The delay of up, what runs between, and down, in input-rate samples.
    int latency() const { return latencyOf(lowest, highest, innerDelay); }
    static constexpr int latencyOf(int first, int last, int innerDelay = 0);
    // The most a top-rate sample of up() can reach per unit of the input signal's peak: the largest sum
    // of the cascade's absolute taps over one output phase.
    float peakGain() const { return upPeakGain; }

    // n input-rate samples (at most maxFrames()) into factor() * n samples of high.
    void up(size_t channel, const float* in, size_t n, float* high);
    // factor() * n samples of high (used as scratch) back into n input-rate samples.
    void down(size_t channel, float* high, size_t n, float* out);

private:
    using First = HalfbandStage<HalfbandCoefficients::first.size()>;
    using Second = HalfbandStage<HalfbandCoefficients::second.size()>;
    using Third = HalfbandStage<HalfbandCoefficients::third.size()>;
    using Fourth = HalfbandStage<HalfbandCoefficients::fourth.size()>;

    // Stage s's delay in each direction, in samples of its higher rate.
    static constexpr size_t delayOf(int stage);
    // The round trip's delay and its padding, in top-rate samples: the padding is spread over the stages,
    // each of which takes its input one sample later where the padding's binary digit for that sample's
    // length is set.
    static constexpr size_t roundTripOf(int first, int last, int innerDelay);
    static constexpr size_t paddingOf(int first, int last, int innerDelay);
    void measurePeakGain();
    void upStage(int stage, size_t channel, size_t n, float* out);
    void downStage(int stage, size_t channel, float* in, size_t n, float* out, bool delayed);
    float* inputOf(int stage, size_t channel);

    int lowest, highest, innerDelay;
    First stage1{HalfbandCoefficients::first};
    Second stage2{HalfbandCoefficients::second};
    Third stage3{HalfbandCoefficients::third};
    Fourth stage4{HalfbandCoefficients::fourth};
    float upPeakGain = 1.0f;
};

constexpr size_t Oversampler::delayOf(int stage)
{
    return stage == 1 ? First::delay : stage == 2 ? Second::delay : stage == 3 ? Third::delay : Fourth::delay;
}

constexpr size_t Oversampler::roundTripOf(int firstStage, int lastStage, int inner)
{
    size_t oneWay = 0;
    for (int s = firstStage; s <= lastStage; ++s)
        oneWay += delayOf(s) << (lastStage - s);
    return 2 * oneWay + static_cast<size_t>(inner);
}

constexpr size_t Oversampler::paddingOf(int firstStage, int lastStage, int inner)
{
    const size_t step = size_t{1} << (lastStage - firstStage + 1);
    return (step - roundTripOf(firstStage, lastStage, inner) % step) % step;
}

constexpr int Oversampler::latencyOf(int firstStage, int lastStage, int inner)
{
    return static_cast<int>(
        (roundTripOf(firstStage, lastStage, inner) + paddingOf(firstStage, lastStage, inner)) >>
        (lastStage - firstStage + 1));
}
