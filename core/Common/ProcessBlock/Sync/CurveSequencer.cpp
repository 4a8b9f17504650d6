/*
 * Turns clock triggers and beat positions into a stepped curve. At each trigger, process
 * recomputes the step index from the position, and changeStep latches that step and the following
 * one, a new random offset and the last output. renderStep then draws the step's curve up to the
 * next trigger from each sample's phase within the step, fading in from that last output. Step
 * values and curves are atomics written by the setters and read only at step changes. With bipolar
 * set, the [0, 1] output is mapped to [-1, 1].
 */
#include "CurveSequencer.h"

#include "Common/Math/FastMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr double pi = 3.141592653589793;
}

CurveSequencer::CurveSequencer()
{
    for (auto& c : curves)
        c.store(RampToNext);
}

void CurveSequencer::init(int channels, double rate)
{
    ProcessBlock::init(channels, rate);
    // The step randomness is drawn on the audio thread from a generator of our own (rand() locks).
    random.seed(static_cast<unsigned>(std::rand()) + 1u);
}

void CurveSequencer::setStepValue(int step, float v)
{
    if (step >= 0 && step < stepCount)
        values[static_cast<size_t>(step)].store(v, std::memory_order_relaxed);
}

void CurveSequencer::setStepCurve(int step, int curve)
{
    if (step >= 0 && step < stepCount)
        curves[static_cast<size_t>(step)].store(curve, std::memory_order_relaxed);
}

void CurveSequencer::setSmoothDuration(float ms)
{
    smoothMs.store(ms, std::memory_order_relaxed);
}

SequenceStep CurveSequencer::readStep(int index) const
{
    const auto i = static_cast<size_t>(index);
    return {values[i].load(std::memory_order_relaxed), curves[i].load(std::memory_order_relaxed)};
}

void CurveSequencer::changeStep()
{
    const int steps = length.load(std::memory_order_relaxed);
    // A negative step index leaves a negative remainder, which falls back to step 0: stepIndex -3
    // with 4 steps gives 0, not 1.
    int position = static_cast<int>(stepIndex % steps);
    if (position < 0)
        position = 0;
    stepPosition.store(position, std::memory_order_relaxed);
    // After the last step, the following one wraps to step 0.
    next = readStep(position + 1 < steps ? position + 1 : 0);
    current = readStep(position);
    fromValue = output.load(std::memory_order_relaxed);
    // The step starts with the offset that the previous step's ramp aimed at, so a RampToNext
    // meets the next step without a jump.
    currentRandom = nextRandom;
    nextRandom =
        static_cast<float>(random() - random.min()) / static_cast<float>(random.max() - random.min()) - 0.5f;
    sinceChange = 0;
}

void CurveSequencer::process(float* out, size_t n, const double* positions, const float* triggers,
                             const BlockParameter& randomness)
{
    const auto smoothSamples =
        static_cast<long>(smoothMs.load(std::memory_order_relaxed) * 0.001 * sampleRate);
    float y = output.load(std::memory_order_relaxed);
    size_t i = 0;
    while (i < n)
    {
        // One stretch from a sample where the step may change to the next step change.
        if (triggers[i] > 0.0f)
        {
            // Storing y first lets changeStep take the last sample before the trigger as the
            // fade's start. With 4 steps per beat, a position of 2.3 gives step 9.
            stepIndex = static_cast<long>(std::floor(positions[i] * stepsPerBeat));
            output.store(y, std::memory_order_relaxed);
            changeStep();
        }
        size_t end = i + 1;
        while (end < n && !(triggers[end] > 0.0f))
            ++end;
        const auto step = static_cast<double>(stepIndex);
        for (size_t k = i; k < end; ++k)
        {
            // In the same example, 2.3 beats gives 9.2 - 9 = 0.2 of the step.
            const double phase = std::max(positions[k] * stepsPerBeat - step, 0.0); // clamped to [0, 1]
            phases[k] = static_cast<float>(std::min(phase, 1.0));
        }
        renderStep(out, i, end, randomness, smoothSamples);
        y = out[end - 1];
        i = end;
    }
    output.store(y, std::memory_order_relaxed);
    if (n > 0)
        stepPhase.store(phases[n - 1], std::memory_order_relaxed);
    if (bipolar)
        for (size_t k = 0; k < n; ++k)
            out[k] = 2.0f * out[k] - 1.0f;
}

void CurveSequencer::renderStep(float* out, size_t from, size_t to, const BlockParameter& randomness,
                                long smoothSamples)
{
    // The curve's two ends (start and end clamped to [0, 1]) and whether its phase is eased.
    const int curve = current.curve;
    const SequenceStep step = current, following = next;
    const float offset = currentRandom, nextOffset = nextRandom;
    auto shape = [&](auto lane, size_t k)
    {
        using V = decltype(lane);
        const V r =
            randomness.useBuffer ? Lanes::load<V>(randomness.buffer + k) : Lanes::splat<V>(randomness.value);
        const V v = r * offset + step.value;
        // A FallFromTop step starts at 1, so a ramp into it aims at 1.
        const V nextValue =
            following.curve == FallFromTop ? Lanes::splat<V>(1.0f) : r * nextOffset + following.value;
        V start = v, end = v, p = Lanes::load<V>(phases + k);
        switch (curve)
        {
        case Hold:
            break;
        case RampToNext:
            end = nextValue;
            break;
        case RiseToTop:
            end = Lanes::splat<V>(1.0f);
            break;
        case FallFromTop:
            start = Lanes::splat<V>(1.0f);
            break;
        case EasedToNext:
            end = nextValue;
            p = (1.0f - FastMath::cos2pi(p * 0.5f)) * 0.5f;
            break;
        default:
            // An unknown curve number draws a ramp from the value down to 0.
            end = Lanes::splat<V>(0.0f);
            break;
        }
        start = Lanes::clip(start, 0.0f, 1.0f);
        end = Lanes::clip(end, 0.0f, 1.0f);
        return (1.0f - p) * start + p * end;
    };

    // Just after a step change the new curve fades in from the last output.
    size_t k = from;
    // w climbs along a half cosine from 0 toward 1: with smoothSamples 100, sample 50 weighs the
    // curve and fromValue equally. sinceChange carries across stretches, and a zero or negative
    // smoothSamples skips the fade.
    for (; k < to && sinceChange < smoothSamples; ++k, ++sinceChange)
    {
        const float w = (1.0f - std::cos(static_cast<float>(pi) * static_cast<float>(sinceChange) /
                                         static_cast<float>(smoothSamples))) *
                        0.5f;
        out[k] = shape(0.0f, k) * w + (1.0f - w) * fromValue;
    }
    Lanes::forEach(to - k, [&](auto lane, size_t j) { Lanes::store(out + k + j, shape(lane, k + j)); });
    // Counting the vectorised samples keeps later stretches of the same step from re-entering the
    // fade.
    sinceChange += static_cast<long>(to - k);
}
