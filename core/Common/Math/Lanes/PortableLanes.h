/*
 * Gives Float4 and Double2 the same operations as the SIMD builds, on plain arrays. Most Float4
 * operations go through the two each helpers, which call a scalar function or lambda on lanes 0 to
 * 3 and build the result in that order. The mask operations wrap each lane in One, so nonZeroMask,
 * bitOr, anyBit and select work on bit patterns kept in float storage. Double2 does the same for
 * two doubles, lane 0 as low and lane 1 as high.
 */
#pragma once
// Float4 and Double2 as plain arrays, for processors without SSE2 or NEON: every lane through the scalar
// operations, so the results are theirs.

#include "ScalarLanes.h"

namespace Lanes
{
inline namespace TELOMA_LANES_TARGET
{
struct Float4
{
    float v[4];
};
// Pairs lane k of a with lane k of b, calls f on each pair and builds the result from the four
// returns, so f must take two floats and return something convertible to float.
template <typename F> Float4 each(Float4 a, Float4 b, F f)
{
    return {{f(a.v[0], b.v[0]), f(a.v[1], b.v[1]), f(a.v[2], b.v[2]), f(a.v[3], b.v[3])}};
}
template <typename F> Float4 each(Float4 a, F f)
{
    return {{f(a.v[0]), f(a.v[1]), f(a.v[2]), f(a.v[3])}};
}
// Reads p[0] to p[3] one at a time, so p needs no alignment, only four readable floats.
template <> inline Float4 load<Float4>(const float* p)
{
    return {{p[0], p[1], p[2], p[3]}};
}
inline void store(float* p, Float4 a)
{
    for (int k = 0; k < 4; ++k)
        p[k] = a.v[k];
}
template <> inline Float4 splat<Float4>(float v)
{
    return {{v, v, v, v}};
}
template <> inline Float4 iota<Float4>()
{
    return {{0.0f, 1.0f, 2.0f, 3.0f}};
}
inline Float4 operator+(Float4 a, Float4 b)
{
    return each(a, b, [](float x, float y) { return x + y; });
}
inline Float4 operator-(Float4 a, Float4 b)
{
    return each(a, b, [](float x, float y) { return x - y; });
}
inline Float4 operator*(Float4 a, Float4 b)
{
    return each(a, b, [](float x, float y) { return x * y; });
}
inline Float4 operator/(Float4 a, Float4 b)
{
    return each(a, b, [](float x, float y) { return x / y; });
}
inline Float4 operator-(Float4 a)
{
    return each(a, [](float x) { return -x; });
}
inline Float4 min(Float4 a, Float4 b)
{
    return each(a, b, [](float x, float y) { return min(x, y); });
}
inline Float4 max(Float4 a, Float4 b)
{
    return each(a, b, [](float x, float y) { return max(x, y); });
}
inline Float4 abs(Float4 a)
{
    return each(a, [](float x) { return abs(x); });
}
inline Float4 clip(Float4 a, float lo, float hi)
{
    return each(a, [lo, hi](float x) { return clip(x, lo, hi); });
}
inline Float4 roundNearest(Float4 a)
{
    return each(a, [](float x) { return roundNearest(x); });
}
inline Float4 truncate(Float4 a)
{
    return each(a, [](float x) { return truncate(x); });
}
inline Float4 frac(Float4 a)
{
    return each(a, [](float x) { return frac(x); });
}
inline Float4 floor(Float4 a)
{
    return each(a, [](float x) { return floor(x); });
}
// Each lane gathers on its own: first.v[k] comes from base[offsets.v[k]] and second.v[k] from the
// float after it, under the scalar gatherPair's range rule.
inline void gatherPair(const float* base, Float4 offsets, Float4& first, Float4& second)
{
    for (int k = 0; k < 4; ++k)
        gatherPair(base, offsets.v[k], first.v[k], second.v[k]);
}
inline Float4 exp2Whole(Float4 n)
{
    return each(n, [](float x) { return exp2Whole(x); });
}
// For each lane, the scalar gatherQuad reads the four floats at base + 4 * cell into One
// temporaries, and these are spread to lane k of the four results.
inline void gatherQuad(const float* base, Float4 cells, Float4& a, Float4& b, Float4& c, Float4& d)
{
    for (int k = 0; k < 4; ++k)
    {
        One w, x, y, z;
        gatherQuad(base, One{cells.v[k]}, w, x, y, z);
        a.v[k] = w.v, b.v[k] = x.v, c.v[k] = y.v, d.v[k] = z.v;
    }
}
// Each lane goes through the scalar float mulAdd, so whether it fuses follows TELOMA_LANES_FUSED
// exactly as the one-lane code does.
inline Float4 mulAdd(Float4 a, Float4 b, Float4 c)
{
    return {{mulAdd(a.v[0], b.v[0], c.v[0]), mulAdd(a.v[1], b.v[1], c.v[1]), mulAdd(a.v[2], b.v[2], c.v[2]),
             mulAdd(a.v[3], b.v[3], c.v[3])}};
}
// The lane holds the mask's bit pattern, not a number; bitOr, anyBit and select read it back as
// bits through One.
inline Float4 nonZeroMask(Float4 a)
{
    return each(a, [](float x) { return nonZeroMask(One{x}).v; });
}
inline Float4 bitOr(Float4 a, Float4 b)
{
    return each(a, b, [](float x, float y) { return bitOr(One{x}, One{y}).v; });
}
inline bool anyBit(Float4 a)
{
    return anyBit(One{a.v[0]}) || anyBit(One{a.v[1]}) || anyBit(One{a.v[2]}) || anyBit(One{a.v[3]});
}
// A lane takes a's value when any bit of its mask lane is set, and b's otherwise.
inline Float4 select(Float4 mask, Float4 a, Float4 b)
{
    Float4 r{};
    for (int k = 0; k < 4; ++k)
        r.v[k] = select(One{mask.v[k]}, One{a.v[k]}, One{b.v[k]}).v;
    return r;
}
// Folds lanes 0 and 1, then lanes 2 and 3, then the two results, with the scalar min; reduceMax
// uses the same pairing.
inline float reduceMin(Float4 a)
{
    return min(min(a.v[0], a.v[1]), min(a.v[2], a.v[3]));
}
inline float reduceMax(Float4 a)
{
    return max(max(a.v[0], a.v[1]), max(a.v[2], a.v[3]));
}
inline void interleave(float* out, Float4 even, Float4 odd)
{
    for (int k = 0; k < 4; ++k)
    {
        out[2 * k] = even.v[k];
        out[2 * k + 1] = odd.v[k];
    }
}
inline void deinterleave(const float* in, Float4& even, Float4& odd)
{
    for (int k = 0; k < 4; ++k)
    {
        even.v[k] = in[2 * k];
        odd.v[k] = in[2 * k + 1];
    }
}
// r starts zeroed, so lanes below k stay 0 and lane j takes a's lane j - k; k = 2 gives {0, 0, a0,
// a1}, and k of 4 or more gives all zeros.
template <int k> Float4 shiftUp(Float4 a)
{
    Float4 r{};
    for (int j = k; j < 4; ++j)
        r.v[j] = a.v[j - k];
    return r;
}
// For example, before {1, 2, 3, 4} and a {5, 6, 7, 8} give {4, 5, 6, 7}.
inline Float4 shiftIn(Float4 before, Float4 a)
{
    return {{before.v[3], a.v[0], a.v[1], a.v[2]}};
}
inline Float4 broadcastLast(Float4 a)
{
    return splat<Float4>(a.v[3]);
}
inline float firstLane(Float4 a)
{
    return a.v[0];
}

struct Double2
{
    double v[2];
};
inline Double2 splat2(double v)
{
    return {{v, v}};
}
inline Double2 pair(double lo, double hi)
{
    return {{lo, hi}};
}
inline double low(Double2 a)
{
    return a.v[0];
}
inline double high(Double2 a)
{
    return a.v[1];
}
inline Double2 loadTwo(const float* p)
{
    return {{p[0], p[1]}};
}
inline Double2 loadPair(const float* lo, const float* hi)
{
    return {{*lo, *hi}};
}
// Narrows each lane to float with static_cast, lane 0 to *lo and lane 1 to *hi.
inline void storePair(Double2 a, float* lo, float* hi)
{
    *lo = static_cast<float>(a.v[0]);
    *hi = static_cast<float>(a.v[1]);
}
inline void storeTwo(float* p, Double2 a)
{
    p[0] = static_cast<float>(a.v[0]);
    p[1] = static_cast<float>(a.v[1]);
}
inline Double2 operator+(Double2 a, Double2 b)
{
    return {{a.v[0] + b.v[0], a.v[1] + b.v[1]}};
}
inline Double2 operator-(Double2 a, Double2 b)
{
    return {{a.v[0] - b.v[0], a.v[1] - b.v[1]}};
}
inline Double2 operator*(Double2 a, Double2 b)
{
    return {{a.v[0] * b.v[0], a.v[1] * b.v[1]}};
}
inline Double2 truncate(Double2 a)
{
    return {{std::trunc(a.v[0]), std::trunc(a.v[1])}};
}
inline Double2 mulAdd(Double2 a, Double2 b, Double2 c)
{
    return {{mulAdd(a.v[0], b.v[0], c.v[0]), mulAdd(a.v[1], b.v[1], c.v[1])}};
}
inline Double2 negMulAdd(Double2 a, Double2 b, Double2 c)
{
    return {{negMulAdd(a.v[0], b.v[0], c.v[0]), negMulAdd(a.v[1], b.v[1], c.v[1])}};
}
} // namespace TELOMA_LANES_TARGET
} // namespace Lanes
