#include "TableShaperLanes.h"

#include "Common/Math/Lanes/Lanes.h"
#include "Waveshaper.h"

#include <algorithm>

namespace TableShaperLanes
{
namespace TELOMA_LANES_TARGET
{
namespace
{
// The frame at whole offset o read at place p (0..2047) with linear interpolation, as tableRead does.
template <typename V> V readAt(const float* table, V o, V p)
{
    const V held = Lanes::clip(p, 0.0f, 2047.0f);
    const V k = Lanes::min(Lanes::truncate(held), 2046.0f);
    V t0, t1;
    Lanes::gatherPair(table, o + k, t0, t1);
    return t0 + (held - k) * (t1 - t0);
}

// 1 - clip(|position - frame|, 0, 1): the frame's share of the crossfade.
template <typename V> V weightOf(V position, V frame)
{
    return Lanes::clip(Lanes::abs(position + -frame), 0.0f, 1.0f) * -1.0f + 1.0f;
}

template <typename V> V at(const float* perSample, float value, size_t i)
{
    return perSample != nullptr ? Lanes::load<V>(perSample + i) : Lanes::splat<V>(value);
}

// Input x of sample i, clamped to [-1, 1] and bent by the fold, as a place in the curve (0..2047).
template <typename V> V placeOf(V x, const Shaping& s, size_t i)
{
    x = Lanes::clip(x, -1.0f, 1.0f);
    if (!s.bipolar)
        x = x * 0.5f + 0.5f;
    if (s.folding)
        x = Waveshaper::sigmoid(x, at<V>(s.fold, s.foldValue, i) * Waveshaper::foldFactor);
    if (!s.bipolar)
        x = x * 2.0f + -1.0f;
    return x * 1023.5f + 1023.5f;
}

// The frame at whole offset o averaged over the segment between the places p0 and p1 (of inputs held
// within [-1, 1]), with the segment's shares beyond +1 and -1, where the curve holds its ends: the mean of
// the linear interpolation over the cells in between, from the frame's samples and running integral.
// Within one cell that is the value at the middle; across cells, the parts of the two end cells plus the
// whole cells between (the difference of two integral entries), over the distance. Every part is a sum of
// positive lengths times values, so the mean keeps its precision however close the places are. A segment
// that reaches beyond an end has its place there, so the curve's end value is at hand.
template <typename V> V meanOf(const float* table, const float* integrals, V o, V p0, V p1, V above, V below)
{
    const V lo = Lanes::min(p0, p1), hi = Lanes::max(p0, p1);
    const V kLo = Lanes::min(Lanes::truncate(lo), 2046.0f), kHi = Lanes::min(Lanes::truncate(hi), 2046.0f);
    const V fLo = lo - kLo, fHi = hi - kHi;
    V a0, a1, b0, b1;
    Lanes::gatherPair(table, o + kLo, a0, a1);
    Lanes::gatherPair(table, o + kHi, b0, b1);
    const V atLo = a0 + fLo * (a1 - a0), atHi = b0 + fHi * (b1 - b0);
    const V within = (atLo + atHi) * 0.5f;
    V highAtHi, lowAtHi, highAfterLo, lowAfterLo;
    Lanes::gatherPair(integrals, (o + kHi) * 2.0f, highAtHi, lowAtHi);
    Lanes::gatherPair(integrals, (o + kLo + 1.0f) * 2.0f, highAfterLo, lowAfterLo);
    const V between = (highAtHi - highAfterLo) + (lowAtHi - lowAfterLo);
    const V area = (1.0f - fLo) * (atLo + a1) * 0.5f + between + fHi * (b0 + atHi) * 0.5f;
    const V across = Lanes::nonZeroMask(kHi - kLo);
    const V mean = Lanes::select(across, area / Lanes::select(across, hi - lo, Lanes::splat<V>(1.0f)), within);
    return (1.0f - above - below) * mean + above * atHi + below * atLo;
}
} // namespace

void shape(float* buffer, size_t n, const Shaping& s)
{
    // Two passes, the places in the curve and then the reads, so that more samples are under way at once
    // than one pass with the division and the loads in one chain allows. Each step is the arithmetic of
    // the block it stands for (clip, the fold's sigmoid, tableRead, the frame weights), in IEEE operations
    // without fused multiply-adds, so the result is the same to the bit on every instruction set.
    Lanes::forEach(n,
                   [&](auto lane, size_t i)
                   {
                       using V = decltype(lane);
                       Lanes::store(buffer + i, placeOf(Lanes::load<V>(buffer + i), s, i));
                   });
    if (s.restingFrame != nullptr)
    {
        Lanes::forEach(n,
                       [&](auto lane, size_t i)
                       {
                           using V = decltype(lane);
                           Lanes::store(buffer + i, readAt(s.restingFrame, Lanes::splat<V>(0.0f),
                                                           Lanes::load<V>(buffer + i)));
                       });
        return;
    }
    Lanes::forEach(
        n,
        [&](auto lane, size_t i)
        {
            using V = decltype(lane);
            const V index = Lanes::load<V>(buffer + i);
            const V framePosition = Lanes::clip(at<V>(s.position, s.positionValue, i) * s.last, 0.0f, s.last);
            const V first = Lanes::max(Lanes::min(Lanes::floor(framePosition), s.lastPair), 0.0f);
            const V second = Lanes::min(first + 1.0f, s.last);
            const V out = readAt(s.samples, first * 2048.0f, index) * weightOf(framePosition, first);
            Lanes::store(buffer + i,
                         readAt(s.samples, second * 2048.0f, index) * weightOf(framePosition, first + 1.0f) +
                             out);
        });
}

void shapeAntialiased(float* buffer, size_t n, const Shaping& s, Previous& previous, float* scratch)
{
    // First the inputs with the three before them; the half-way points between inputs k and k + 1
    // from inputs k - 1 to k + 2 (weights -1/8, 5/8, 5/8, -1/8); their places in the curve; and each
    // segment's shares beyond the clamp's ends (none where it has no length: the mean is then the curve
    // at its place).
    float* inputs = scratch;
    float* middles = inputs + n + 3;
    float* places = middles + n + 1;
    float* above = places + n + 1;
    float* below = above + n;
    std::copy(previous.inputs, previous.inputs + 3, inputs);
    std::copy(buffer, buffer + n, inputs + 3);
    middles[0] = previous.middle;
    places[0] = previous.place;
    Lanes::forEach(n,
                   [&](auto lane, size_t i)
                   {
                       using V = decltype(lane);
                       const V near = Lanes::load<V>(inputs + i + 1) + Lanes::load<V>(inputs + i + 2);
                       const V far = Lanes::load<V>(inputs + i) + Lanes::load<V>(inputs + i + 3);
                       const V m1 = (near * 5.0f - far) * 0.125f;
                       Lanes::store(middles + i + 1, m1);
                       Lanes::store(places + i + 1, placeOf(m1, s, i));
                   });
    Lanes::forEach(n,
                   [&](auto lane, size_t i)
                   {
                       using V = decltype(lane);
                       const V m0 = Lanes::load<V>(middles + i), m1 = Lanes::load<V>(middles + i + 1);
                       const V d = m1 - m0;
                       const V perLength = 1.0f / Lanes::select(Lanes::nonZeroMask(d), d, Lanes::splat<V>(1.0f));
                       Lanes::store(above + i, (Lanes::max(m1, 1.0f) - Lanes::max(m0, 1.0f)) * perLength);
                       Lanes::store(below + i, (Lanes::min(m1, -1.0f) - Lanes::min(m0, -1.0f)) * perLength);
                   });
    std::copy(inputs + n, inputs + n + 3, previous.inputs);
    previous.middle = middles[n];
    previous.place = places[n];
    if (s.restingFrame != nullptr)
    {
        Lanes::forEach(n,
                       [&](auto lane, size_t i)
                       {
                           using V = decltype(lane);
                           Lanes::store(buffer + i,
                                        meanOf(s.restingFrame, s.restingIntegrals,
                                                      Lanes::splat<V>(0.0f), Lanes::load<V>(places + i),
                                                      Lanes::load<V>(places + i + 1),
                                                      Lanes::load<V>(above + i), Lanes::load<V>(below + i)));
                       });
        return;
    }
    Lanes::forEach(
        n,
        [&](auto lane, size_t i)
        {
            using V = decltype(lane);
            const V p0 = Lanes::load<V>(places + i), p1 = Lanes::load<V>(places + i + 1);
            const V up = Lanes::load<V>(above + i), down = Lanes::load<V>(below + i);
            const V framePosition = Lanes::clip(at<V>(s.position, s.positionValue, i) * s.last, 0.0f, s.last);
            const V first = Lanes::max(Lanes::min(Lanes::floor(framePosition), s.lastPair), 0.0f);
            const V second = Lanes::min(first + 1.0f, s.last);
            const V out = meanOf(s.samples, s.integrals, first * 2048.0f, p0, p1, up, down) *
                          weightOf(framePosition, first);
            Lanes::store(buffer + i,
                         meanOf(s.samples, s.integrals, second * 2048.0f, p0, p1, up, down) *
                                 weightOf(framePosition, first + 1.0f) +
                             out);
        });
}
} // namespace TELOMA_LANES_TARGET
} // namespace TableShaperLanes
