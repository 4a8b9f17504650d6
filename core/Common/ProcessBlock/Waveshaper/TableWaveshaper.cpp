#include "TableWaveshaper.h"

#include "Common/Math/Float4.h"

#include <algorithm>
#include <cmath>

void TableWaveshaper::setTable(const float* samples, size_t length)
{
    table.store(samples, std::memory_order_relaxed);
    frameCount.store(std::max<size_t>(1, length / frameLength), std::memory_order_release);
}

namespace
{
// Waveshaper's sigmoid, x (1 - k) / (1 + k - 2k |x|), with the same operations in the same order.
template <typename V> V sigmoid(V x, V k)
{
    return x * (1.0f - k) / (((Lanes::abs(x) * k) * -2.0f + k) + 1.0f);
}

// The frame at whole offset o read at position p (0..2047) with linear interpolation, as tableRead does.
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
} // namespace

void TableWaveshaper::process(float* buffer, size_t n, size_t, TableWaveshaperParameters parameters)
{
    const size_t frames = frameCount.load(std::memory_order_acquire);
    const float* samples = table.load(std::memory_order_relaxed);
    if (samples == nullptr || n == 0)
        return;
    const bool folding = !parameters.fold.isZero(n), bipolar = parameters.foldBipolar;
    const BlockParameter fold = parameters.fold, position = parameters.position;
    const auto last = static_cast<float>(frames - 1);
    const float lastPair = std::max(last - 1.0f, 0.0f);

    // One pass per sample: clamp, bend by the fold, then read the two frames around the position and
    // crossfade them (only those two have a share). Each step is the arithmetic of the block it stands
    // for (clip, Waveshaper, tableRead, the frame weights), so the result is theirs to the bit. A position
    // that rests on one frame over the call reads that frame alone (its weight is exactly 1).
    const bool resting = !position.useBuffer && position.value * last == std::floor(position.value * last) &&
                         position.value * last >= 0.0f && position.value * last <= last;
    const float* restingFrame =
        samples + static_cast<size_t>(resting ? position.value * last : 0.0f) * frameLength;
    Lanes::forEach(n,
                   [&](auto lane, size_t i)
                   {
                       using V = decltype(lane);
                       V x = Lanes::clip(Lanes::load<V>(buffer + i), -1.0f, 1.0f);
                       if (!bipolar)
                           x = x * 0.5f + 0.5f;
                       if (folding)
                       {
                           const V amount =
                               fold.useBuffer ? Lanes::load<V>(fold.buffer + i) : Lanes::splat<V>(fold.value);
                           x = Waveshaper::sigmoid(x, amount * Waveshaper::foldFactor);
                       }
                       if (!bipolar)
                           x = x * 2.0f + -1.0f;
                       const V index = x * 1023.5f + 1023.5f;
                       if (resting)
                       {
                           Lanes::store(buffer + i, readAt(restingFrame, Lanes::splat<V>(0.0f), index));
                           return;
                       }
                       const V at = position.useBuffer ? Lanes::load<V>(position.buffer + i)
                                                       : Lanes::splat<V>(position.value);
                       const V framePosition = Lanes::clip(at * last, 0.0f, last);
                       const V first = Lanes::max(Lanes::min(Lanes::floor(framePosition), lastPair), 0.0f);
                       const V second = Lanes::min(first + 1.0f, last);
                       const V out = readAt(samples, first * 2048.0f, index) * weightOf(framePosition, first);
                       Lanes::store(buffer + i, readAt(samples, second * 2048.0f, index) *
                                                        weightOf(framePosition, first + 1.0f) +
                                                    out);
                   });
}
