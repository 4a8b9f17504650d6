#include "TableShaperLanes.h"

#include "Common/Math/Lanes/Lanes.h"
#include "Waveshaper.h"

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
                       V x = Lanes::clip(Lanes::load<V>(buffer + i), -1.0f, 1.0f);
                       if (!s.bipolar)
                           x = x * 0.5f + 0.5f;
                       if (s.folding)
                           x = Waveshaper::sigmoid(x, at<V>(s.fold, s.foldValue, i) * Waveshaper::foldFactor);
                       if (!s.bipolar)
                           x = x * 2.0f + -1.0f;
                       Lanes::store(buffer + i, x * 1023.5f + 1023.5f);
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
} // namespace TELOMA_LANES_TARGET
} // namespace TableShaperLanes
