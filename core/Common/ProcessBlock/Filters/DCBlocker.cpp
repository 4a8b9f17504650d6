#include "DCBlocker.h"

#include "Common/Math/Lanes/Lanes.h"

#include <algorithm>
#include <cmath>

namespace QuarneDSP
{
void DCBlocker::init(int channels, double rate)
{
    ProcessBlock::init(channels, rate);
    previousInput.assign(static_cast<size_t>(channels), 0.0f);
    previousOutput.assign(static_cast<size_t>(channels), 0.0f);
}

void DCBlocker::clear()
{
    std::fill(previousInput.begin(), previousInput.end(), 0.0f);
    std::fill(previousOutput.begin(), previousOutput.end(), 0.0f);
}

void DCBlocker::process(float* buffer, size_t n, size_t channel, DCBlockerParameters parameters)
{
    if (channel >= previousInput.size())
        return;
    const float r = parameters.coefficient;
    float x1 = previousInput[channel], y1 = previousOutput[channel];
    // Four outputs per step from the last one (y[i+k] = sum r^j d[i+k-j] + r^(k+1) y[i-1]) keep the
    // recursion's dependency chain a quarter as long.
    const float r2 = r * r, r3 = r2 * r, r4 = r2 * r2;
    using Lanes::Float4;
    const float powersOfR[4] = {r, r2, r3, r4};
    const Float4 vr = Lanes::splat<Float4>(r), vr2 = Lanes::splat<Float4>(r2);
    const Float4 powers = Lanes::load<Float4>(powersOfR);
    // The four differences in one register, their decaying sums built in two shifted steps.
    Float4 previous = Lanes::splat<Float4>(x1), last = Lanes::splat<Float4>(y1);
    size_t i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const Float4 x = Lanes::load<Float4>(buffer + i);
        Float4 v = x - Lanes::shiftIn(previous, x); // x[i] - x[i-1], ...
        v = v + vr * Lanes::shiftUp<1>(v);
        v = v + vr2 * Lanes::shiftUp<2>(v);
        v = v + powers * last;
        Lanes::store(buffer + i, v);
        previous = x;
        last = Lanes::broadcastLast(v);
    }
    x1 = Lanes::firstLane(Lanes::broadcastLast(previous));
    y1 = Lanes::firstLane(last);
    for (; i < n; ++i)
    {
        const float x = buffer[i];
        const float y = x - x1 + r * y1;
        x1 = x;
        y1 = y;
        buffer[i] = y;
    }
    // A non-finite input must not poison the history: start again from silence.
    const bool finite = std::isfinite(x1) && std::isfinite(y1);
    previousInput[channel] = finite ? x1 : 0.0f;
    previousOutput[channel] = finite ? y1 : 0.0f;
}
} // namespace QuarneDSP
