/*
 * Keeps a ramp as a goal, a per-sample step and a count of samples left, so that the current
 * position is samplesRemaining * increment + goal; startRamp retargets from that position, and
 * getAndStep writes the block's values and counts down.
 */
#include "ParameterRamper.h"

#include "Common/Math/Accelerate/SignalProcessing.h"

#include <algorithm>
#include <cmath>

ParameterRamper::ParameterRamper() : buffer(new float[bufferCapacity]()) {}

float ParameterRamper::startRamp(float v, size_t frames, bool round)
{
    if (round)
        v = static_cast<float>(static_cast<int>(std::round(v)));
    if (frames > 0)
    {
        // With 100 samples left, an increment of 0.01 and a goal of 1, current is 2; a new goal of
        // 0 over 200 frames gives an increment of 0.01, so the ramp carries on from 2 with no
        // step.
        const float current = static_cast<float>(samplesRemaining) * increment + goal;
        increment = (current - v) / static_cast<float>(frames);
        samplesRemaining = frames;
    }
    else
    {
        increment = 0.0f;
        samplesRemaining = 0;
        bufferFilled = false;
    }
    goal = v;
    return v;
}

float* ParameterRamper::getAndStep(size_t frames, bool& changed)
{
    if (samplesRemaining > 0)
    {
        const float start = static_cast<float>(samplesRemaining) * increment + goal;
        SignalProcessing::clippedRamp(start, -increment, std::min(start, goal), std::max(start, goal),
                                      buffer.get(), frames);
        changed = true;
        samplesRemaining = frames > samplesRemaining ? 0 : samplesRemaining - frames;
        bufferFilled = false;
        steady = false;
        return buffer.get();
    }
    if (!bufferFilled)
    {
        // The whole capacity is filled once, so steady blocks of any length reuse it without
        // writing; a jump clears bufferFilled to force a refill.
        SignalProcessing::fill(buffer.get(), goal, bufferCapacity);
        bufferFilled = true;
        changed = true;
    }
    steady = true;
    return buffer.get();
}
