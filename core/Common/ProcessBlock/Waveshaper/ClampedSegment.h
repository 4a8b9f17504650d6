#pragma once
// For the antialiased shaper and clip: the shares of a segment of inputs from a to b that lie beyond +1
// and below -1, where a clamp to [-1, 1] holds its ends (none where the segment has no length), in any
// lane type.

#include "Common/Math/Lanes/Lanes.h"

namespace ClampedSegment
{
template <typename V> void sharesBeyond(V a, V b, V& above, V& below)
{
    const V d = b - a;
    const V perLength = 1.0f / Lanes::select(Lanes::nonZeroMask(d), d, Lanes::splat<V>(1.0f));
    above = (Lanes::max(b, 1.0f) - Lanes::max(a, 1.0f)) * perLength;
    below = (Lanes::min(b, -1.0f) - Lanes::min(a, -1.0f)) * perLength;
}
} // namespace ClampedSegment
