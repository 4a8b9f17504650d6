#pragma once
// The sigmoid bend y = x(1 - k) / (1 + k - 2k|x|): odd, through (0,0) and (±1,±1), monotonic for
// |k| < 1. k > 0 pulls inputs towards 0 and squeezes the ends; k < 0 does the opposite. The table
// shaper bends its input with it (the fold), the phase blocks their phase (the time shape).

#include "Common/Math/Lanes/Lanes.h"

namespace Waveshaper
{
// The largest bend: an amount of ±1 gives k = ±0.98, keeping the curve monotonic.
constexpr float foldFactor = 0.98f;

// For either lane type; the numerator x (1 - k) over the denominator (|x| k) (-2) + k + 1.
template <typename V> V sigmoid(V x, V k)
{
    return x * (1.0f - k) / (((Lanes::abs(x) * k) * -2.0f + k) + 1.0f);
}
} // namespace Waveshaper
