#include "TableShaperLanes.h"

#include "ClampedSegment.h"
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

// A segment between the places p0 and p1 (of inputs held within [-1, 1]) in a frame's cells
// (TableIntegrals): the cells at its ends, where in them it starts and ends, and how far apart they are.
// The mean of a frame's linear interpolation over it: within one cell the value at the middle; between
// neighbouring cells the two parts over the distance; farther apart the difference of the running
// integrals at the two places over the distance. Each way keeps its precision however close the places
// are. A segment that reaches beyond an end of the curve has its place there, so the curve's end value is
// at hand for the share beyond.
template <typename V> struct Segment
{
    V kLo, kHi, fLo, fHi, perSpan, across, farApart;

    Segment(V p0, V p1)
    {
        const V lo = Lanes::min(p0, p1), hi = Lanes::max(p0, p1);
        kLo = Lanes::min(Lanes::truncate(lo), 2046.0f);
        kHi = Lanes::min(Lanes::truncate(hi), 2046.0f);
        fLo = lo - kLo;
        fHi = hi - kHi;
        const V cellsApart = kHi - kLo;
        across = Lanes::nonZeroMask(cellsApart);
        farApart = Lanes::nonZeroMask(cellsApart - 1.0f);
        perSpan = 1.0f / Lanes::select(across, hi - lo, Lanes::splat<V>(1.0f));
    }

    // The frame at whole offset o averaged over the segment, with its shares beyond +1 and -1.
    V meanOf(const float* cells, V o, V above, V below) const
    {
        V a0, a1, aHigh, aLow, b0, b1, bHigh, bLow;
        Lanes::gatherQuad(cells, o + kLo, a0, a1, aHigh, aLow);
        Lanes::gatherQuad(cells, o + kHi, b0, b1, bHigh, bLow);
        const V atLo = a0 + fLo * (a1 - a0), atHi = b0 + fHi * (b1 - b0);
        const V within = (atLo + atHi) * 0.5f;
        const V loPart = fLo * (a0 + atLo), hiPart = fHi * (b0 + atHi);
        const V neighbours = ((1.0f - fLo) * (atLo + a1) + hiPart) * 0.5f;
        const V far = ((bHigh - aHigh) + (bLow - aLow)) + (hiPart - loPart) * 0.5f;
        const V mean = Lanes::select(across, Lanes::select(farApart, far, neighbours) * perSpan, within);
        return (1.0f - above - below) * mean + above * atHi + below * atLo;
    }
};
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
                       V up, down;
                       ClampedSegment::sharesBeyond(m0, m1, up, down);
                       Lanes::store(above + i, up);
                       Lanes::store(below + i, down);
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
                           const Segment<V> segment(Lanes::load<V>(places + i),
                                                    Lanes::load<V>(places + i + 1));
                           Lanes::store(buffer + i,
                                        segment.meanOf(s.restingCells, Lanes::splat<V>(0.0f),
                                                       Lanes::load<V>(above + i), Lanes::load<V>(below + i)));
                       });
        return;
    }
    Lanes::forEach(
        n,
        [&](auto lane, size_t i)
        {
            using V = decltype(lane);
            const Segment<V> segment(Lanes::load<V>(places + i), Lanes::load<V>(places + i + 1));
            const V up = Lanes::load<V>(above + i), down = Lanes::load<V>(below + i);
            const V framePosition = Lanes::clip(at<V>(s.position, s.positionValue, i) * s.last, 0.0f, s.last);
            const V first = Lanes::max(Lanes::min(Lanes::floor(framePosition), s.lastPair), 0.0f);
            const V second = Lanes::min(first + 1.0f, s.last);
            const V out = segment.meanOf(s.cells, first * 2048.0f, up, down) * weightOf(framePosition, first);
            Lanes::store(buffer + i, segment.meanOf(s.cells, second * 2048.0f, up, down) *
                                             weightOf(framePosition, first + 1.0f) +
                                         out);
        });
}
} // namespace TELOMA_LANES_TARGET
} // namespace TableShaperLanes
