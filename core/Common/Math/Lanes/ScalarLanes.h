#pragma once
// One lane: the float and double operations of the lane types for a single value, and One, a float in a
// type of this build's own (the rest of a vector loop), so that templates instantiated on it are never
// shared with another build.

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__FMA__) || defined(__ARM_FEATURE_FMA)
#define TELOMA_LANES_FUSED 1
#endif

namespace Lanes
{
inline namespace TELOMA_LANES_TARGET
{
// Loads and constants of any float lane type: load<V>(p), splat<V>(v).
template <typename V> V load(const float* p);
template <typename V> V splat(float v);
// The lanes 0, 1, 2, ... as values.
template <typename V> V iota();

template <> inline float load<float>(const float* p)
{
    return *p;
}
template <> inline float splat<float>(float v)
{
    return v;
}
inline void store(float* p, float v)
{
    *p = v;
}
inline float min(float a, float b)
{
    return b < a ? b : a;
}
inline float max(float a, float b)
{
    return a < b ? b : a;
}
inline float abs(float a)
{
    return a < 0.0f ? -a : a;
}
// lo if a < lo (or a is NaN), hi if a > hi, else a.
inline float clip(float a, float lo, float hi)
{
    return a > lo ? (a > hi ? hi : a) : lo;
}
// Rounds to the nearest integer (ties to even) for |a| < 2^22.
inline float roundNearest(float a)
{
    return (a + 12582912.0f) - 12582912.0f;
}
// Truncates towards zero for |a| < 2^31.
inline float truncate(float a)
{
    return static_cast<float>(static_cast<int32_t>(a));
}
// a minus its whole part towards zero; 0 for |a| >= 2^23 (all whole numbers), for infinities and NaN.
inline float frac(float a)
{
    return abs(a) < 8388608.0f ? a - truncate(a) : 0.0f;
}
// The largest whole number not above a, for |a| < 2^31.
inline float floor(float a)
{
    const float t = truncate(a);
    return t > a ? t - 1.0f : t;
}
// base[offset] and base[offset + 1] for a whole, non-negative offset below 2^24.
inline void gatherPair(const float* base, float offset, float& first, float& second)
{
    const float* p = base + static_cast<int32_t>(offset);
    first = p[0];
    second = p[1];
}
// 2^n for a whole n in [-126, 127].
inline float exp2Whole(float n)
{
    const int32_t bits = (static_cast<int32_t>(n) + 127) * (1 << 23);
    float v = 0.0f;
    std::memcpy(&v, &bits, sizeof(v));
    return v;
}
// a * b + c, with one rounding where the instruction set fuses.
inline float mulAdd(float a, float b, float c)
{
#if defined(TELOMA_LANES_FUSED)
    return std::fma(a, b, c);
#else
    return a * b + c;
#endif
}
inline double mulAdd(double a, double b, double c)
{
#if defined(TELOMA_LANES_FUSED)
    return std::fma(a, b, c);
#else
    return a * b + c;
#endif
}
// c - a * b, with one rounding where the instruction set fuses.
inline double negMulAdd(double a, double b, double c)
{
#if defined(TELOMA_LANES_FUSED)
    return std::fma(-a, b, c);
#else
    return c - a * b;
#endif
}

struct One
{
    float v;
};
template <> inline One load<One>(const float* p)
{
    return {*p};
}
template <> inline One splat<One>(float v)
{
    return {v};
}
template <> inline One iota<One>()
{
    return {0.0f};
}
inline void store(float* p, One a)
{
    *p = a.v;
}
inline One operator+(One a, One b)
{
    return {a.v + b.v};
}
inline One operator-(One a, One b)
{
    return {a.v - b.v};
}
inline One operator*(One a, One b)
{
    return {a.v * b.v};
}
inline One operator/(One a, One b)
{
    return {a.v / b.v};
}
inline One operator-(One a)
{
    return {-a.v};
}
inline One min(One a, One b)
{
    return {min(a.v, b.v)};
}
inline One max(One a, One b)
{
    return {max(a.v, b.v)};
}
inline One abs(One a)
{
    return {abs(a.v)};
}
inline One clip(One a, float lo, float hi)
{
    return {clip(a.v, lo, hi)};
}
inline One roundNearest(One a)
{
    return {roundNearest(a.v)};
}
inline One truncate(One a)
{
    return {truncate(a.v)};
}
inline One frac(One a)
{
    return {frac(a.v)};
}
inline One floor(One a)
{
    return {floor(a.v)};
}
inline void gatherPair(const float* base, One offset, One& first, One& second)
{
    gatherPair(base, offset.v, first.v, second.v);
}
inline One exp2Whole(One n)
{
    return {exp2Whole(n.v)};
}
// The four floats from base + 4 cell (a whole, non-negative cell below 2^22), one per result.
inline void gatherQuad(const float* base, One cell, One& a, One& b, One& c, One& d)
{
    const float* p = base + 4 * static_cast<int32_t>(cell.v);
    a.v = p[0];
    b.v = p[1];
    c.v = p[2];
    d.v = p[3];
}
inline One mulAdd(One a, One b, One c)
{
    return {mulAdd(a.v, b.v, c.v)};
}
// All bits set where a lane is not zero (NaN included), none elsewhere; bitOr and anyBit gather them.
inline One nonZeroMask(One a)
{
    const uint32_t bits = a.v != 0.0f ? 0xffffffffu : 0u;
    One m{};
    std::memcpy(&m.v, &bits, sizeof(bits));
    return m;
}
inline One bitOr(One a, One b)
{
    uint32_t x = 0, y = 0;
    std::memcpy(&x, &a.v, sizeof(x));
    std::memcpy(&y, &b.v, sizeof(y));
    x |= y;
    std::memcpy(&a.v, &x, sizeof(x));
    return a;
}
inline bool anyBit(One a)
{
    uint32_t x = 0;
    std::memcpy(&x, &a.v, sizeof(x));
    return x != 0;
}
// a where the mask's bits are set, b elsewhere (masks as nonZeroMask makes them).
inline One select(One mask, One a, One b)
{
    return anyBit(mask) ? a : b;
}
inline float reduceMin(One a)
{
    return a.v;
}
inline float reduceMax(One a)
{
    return a.v;
}
// Stores even[0], odd[0], even[1], odd[1], ...
inline void interleave(float* out, One even, One odd)
{
    out[0] = even.v;
    out[1] = odd.v;
}
// The reverse: in[0], in[2], ... into even, in[1], in[3], ... into odd.
inline void deinterleave(const float* in, One& even, One& odd)
{
    even.v = in[0];
    odd.v = in[1];
}
} // namespace TELOMA_LANES_TARGET
} // namespace Lanes
