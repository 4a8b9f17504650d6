/*
 * Smooths a signal per channel with a one-pole low-pass whose coefficient comes from the time
 * parameter, keeping the last output in state across calls. A constant time runs the library
 * one-pole routine, and a time that moves gets one clamped coefficient per sample.
 */
#include "Smooth.h"

#include <algorithm>

namespace QuarneDSP
{
void Smooth::init(int channels, double rate)
{
    ProcessBlock::init(channels, rate);
    state.assign(static_cast<size_t>(channels), 0.0f);
}

void Smooth::clear()
{
    std::fill(state.begin(), state.end(), 0.0f);
}

void Smooth::process(float* buffer, size_t frameCount, size_t channel, SmoothParameters parameters)
{
    if (parameters.time.isZero(frameCount) || channel >= state.size())
        return;
    if (parameters.time.isConstant(frameCount))
    {
        const float coefficient = std::clamp(getIncrementFor(parameters.time.first()), -1.0f, 1.0f);
        SignalProcessing::onePole(buffer, frameCount, coefficient, state[channel]);
        return;
    }
    // A time that moves within the call: one coefficient per sample.
    getIncrementFor(parameters.time.buffer, alpha, frameCount);
    SignalProcessing::clip(alpha, -1.0f, 1.0f, alpha, frameCount);

    float y = state[channel];
    for (size_t i = 0; i < frameCount; ++i)
    {
        // y moves alpha of the way toward the input: an alpha of 1 passes the input through and an
        // alpha of 0 holds.
        y = y * (1.0f - alpha[i]) + buffer[i] * alpha[i];
        buffer[i] = y;
    }
    state[channel] = y;
}
} // namespace QuarneDSP
