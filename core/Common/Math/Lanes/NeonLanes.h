/*
 * Implements the Float4 lane operations and the two-double Double2 with NEON intrinsics, under the
 * same names as the x86 versions so lane-generic templates compile unchanged. Comparisons give
 * all-ones lane masks, which select, bitOr and anyBit take; min, max and clip are built from such
 * masks so that their NaN and zero cases follow the scalar formulas.
 */
#pragma once
// Float4 and Double2 on NEON (64-bit ARM).

#include "ScalarLanes.h"

#include <arm_neon.h>

namespace Lanes
{
inline namespace TELOMA_LANES_TARGET
{
struct Float4
{
    float32x4_t v;
};
template <> inline Float4 load<Float4>(const float* p)
{
    return {vld1q_f32(p)};
}
inline void store(float* p, Float4 a)
{
    vst1q_f32(p, a.v);
}
template <> inline Float4 splat<Float4>(float v)
{
    return {vdupq_n_f32(v)};
}
template <> inline Float4 iota<Float4>()
{
    alignas(16) static constexpr float values[4] = {0.0f, 1.0f, 2.0f, 3.0f};
    return {vld1q_f32(values)};
}
inline Float4 operator+(Float4 a, Float4 b)
{
    return {vaddq_f32(a.v, b.v)};
}
inline Float4 operator-(Float4 a, Float4 b)
{
    return {vsubq_f32(a.v, b.v)};
}
inline Float4 operator*(Float4 a, Float4 b)
{
    return {vmulq_f32(a.v, b.v)};
}
inline Float4 operator/(Float4 a, Float4 b)
{
    return {vdivq_f32(a.v, b.v)};
}
inline Float4 operator-(Float4 a)
{
    return {vnegq_f32(a.v)};
}
// b < a ? b : a and a < b ? b : a, lane by lane, as the scalar versions (NaN and zeros included).
inline Float4 min(Float4 a, Float4 b)
{
    // Bit-select on b < a; a false comparison, NaN included, keeps a.
    return {vbslq_f32(vcltq_f32(b.v, a.v), b.v, a.v)};
}
inline Float4 max(Float4 a, Float4 b)
{
    return {vbslq_f32(vcltq_f32(a.v, b.v), b.v, a.v)};
}
inline Float4 abs(Float4 a)
{
    return {vabsq_f32(a.v)};
}
// As the scalar clip: lo for a NaN.
inline Float4 clip(Float4 a, float lo, float hi)
{
    const float32x4_t l = vdupq_n_f32(lo), h = vdupq_n_f32(hi);
    // Lanes above hi become hi, then lanes not above lo, NaN among them, become lo; e.g. with lo =
    // -1 and hi = 1, 3 gives 1 and -5 gives -1.
    const float32x4_t above = vbslq_f32(vcgtq_f32(a.v, h), h, a.v);
    return {vbslq_f32(vcgtq_f32(a.v, l), above, l)};
}
inline Float4 roundNearest(Float4 a)
{
    const float32x4_t magic = vdupq_n_f32(12582912.0f);
    return {vsubq_f32(vaddq_f32(a.v, magic), magic)};
}
inline Float4 truncate(Float4 a)
{
    return {vcvtq_f32_s32(vcvtq_s32_f32(a.v))};
}
inline Float4 frac(Float4 a)
{
    // Lanes of 2^23 or more and NaN lanes fail the compare and are zeroed; e.g. 3.25 gives 0.25.
    const uint32x4_t small = vcltq_f32(vabsq_f32(a.v), vdupq_n_f32(8388608.0f));
    const float32x4_t difference = vsubq_f32(a.v, vcvtq_f32_s32(vcvtq_s32_f32(a.v)));
    return {vreinterpretq_f32_u32(vandq_u32(vreinterpretq_u32_f32(difference), small))};
}
inline Float4 floor(Float4 a)
{
    const float32x4_t t = vcvtq_f32_s32(vcvtq_s32_f32(a.v));
    const uint32x4_t above = vcgtq_f32(t, a.v);
    // Masking the bits of 1.0 subtracts 1 only where the truncation lies above a: -1.5 gives -1 -
    // 1 = -2.
    return {vsubq_f32(t, vreinterpretq_f32_u32(vandq_u32(above, vreinterpretq_u32_f32(vdupq_n_f32(1.0f)))))};
}
inline void gatherPair(const float* base, Float4 offsets, Float4& first, Float4& second)
{
    alignas(16) int32_t i[4];
    vst1q_s32(i, vcvtq_s32_f32(offsets.v));
    // Each 64-bit load brings floats k and k + 1 of one lane; lowPairs holds lanes 0 and 1,
    // highPairs lanes 2 and 3.
    const float32x4_t lowPairs = vcombine_f32(vld1_f32(base + i[0]), vld1_f32(base + i[1]));
    const float32x4_t highPairs = vcombine_f32(vld1_f32(base + i[2]), vld1_f32(base + i[3]));
    // Unzipping takes the even elements for the firsts and the odd elements for the seconds.
    first.v = vuzp1q_f32(lowPairs, highPairs);
    second.v = vuzp2q_f32(lowPairs, highPairs);
}
inline Float4 exp2Whole(Float4 n)
{
    const int32x4_t bits = vshlq_n_s32(vaddq_s32(vcvtq_s32_f32(n.v), vdupq_n_s32(127)), 23);
    return {vreinterpretq_f32_s32(bits)};
}
inline void gatherQuad(const float* base, Float4 cells, Float4& a, Float4& b, Float4& c, Float4& d)
{
    alignas(16) int32_t i[4];
    vst1q_s32(i, vshlq_n_s32(vcvtq_s32_f32(cells.v), 2));
    const float32x4_t r0 = vld1q_f32(base + i[0]), r1 = vld1q_f32(base + i[1]);
    const float32x4_t r2 = vld1q_f32(base + i[2]), r3 = vld1q_f32(base + i[3]);
    // Cell c starts at float 4c. t01.val[0] is r0[0] r1[0] r0[2] r1[2] and val[1] holds the odd
    // elements; their low halves give elements 0 and 1 (a, b), their high halves elements 2 and 3
    // (c, d).
    const float32x4x2_t t01 = vtrnq_f32(r0, r1), t23 = vtrnq_f32(r2, r3);
    a.v = vcombine_f32(vget_low_f32(t01.val[0]), vget_low_f32(t23.val[0]));
    b.v = vcombine_f32(vget_low_f32(t01.val[1]), vget_low_f32(t23.val[1]));
    c.v = vcombine_f32(vget_high_f32(t01.val[0]), vget_high_f32(t23.val[0]));
    d.v = vcombine_f32(vget_high_f32(t01.val[1]), vget_high_f32(t23.val[1]));
}
// c + a * b with one rounding.
inline Float4 mulAdd(Float4 a, Float4 b, Float4 c)
{
    return {vfmaq_f32(c.v, a.v, b.v)};
}
inline Float4 nonZeroMask(Float4 a)
{
    // Not equal to zero: NaN included, as on x86.
    return {vreinterpretq_f32_u32(vmvnq_u32(vceqq_f32(a.v, vdupq_n_f32(0.0f))))};
}
inline Float4 bitOr(Float4 a, Float4 b)
{
    return {vreinterpretq_f32_u32(vorrq_u32(vreinterpretq_u32_f32(a.v), vreinterpretq_u32_f32(b.v)))};
}
// True when any lane has any bit set, which for all-ones masks means any lane is set.
inline bool anyBit(Float4 a)
{
    return vmaxvq_u32(vreinterpretq_u32_f32(a.v)) != 0;
}
// Bitwise select: the bits of a where the mask is set, else those of b.
inline Float4 select(Float4 mask, Float4 a, Float4 b)
{
    return {vbslq_f32(vreinterpretq_u32_f32(mask.v), a.v, b.v)};
}
inline float reduceMin(Float4 a)
{
    // Stores the lanes and folds pairs (0, 1) and (2, 3) with the scalar min.
    alignas(16) float l[4];
    vst1q_f32(l, a.v);
    return min(min(l[0], l[1]), min(l[2], l[3]));
}
inline float reduceMax(Float4 a)
{
    alignas(16) float l[4];
    vst1q_f32(l, a.v);
    return max(max(l[0], l[1]), max(l[2], l[3]));
}
inline void interleave(float* out, Float4 even, Float4 odd)
{
    vst2q_f32(out, (float32x4x2_t{{even.v, odd.v}}));
}
inline void deinterleave(const float* in, Float4& even, Float4& odd)
{
    const float32x4x2_t both = vld2q_f32(in);
    even.v = both.val[0];
    odd.v = both.val[1];
}
// k zeros enter at the bottom: vext takes [0 0 0 0 a0 a1 a2 a3] from position 4 - k, so k = 1
// gives [0 a0 a1 a2]; k runs from 1 to 4.
template <int k> Float4 shiftUp(Float4 a)
{
    return {vextq_f32(vdupq_n_f32(0.0f), a.v, 4 - k)};
}
// Gives [before3 a0 a1 a2]: the last lane of before enters at the bottom.
inline Float4 shiftIn(Float4 before, Float4 a)
{
    return {vextq_f32(before.v, a.v, 3)};
}
inline Float4 broadcastLast(Float4 a)
{
    return {vdupq_laneq_f32(a.v, 3)};
}
inline float firstLane(Float4 a)
{
    return vgetq_lane_f32(a.v, 0);
}

struct Double2
{
    float64x2_t v;
};
inline Double2 splat2(double v)
{
    return {vdupq_n_f64(v)};
}
inline Double2 pair(double lo, double hi)
{
    return {vsetq_lane_f64(hi, vdupq_n_f64(lo), 1)};
}
inline double low(Double2 a)
{
    return vgetq_lane_f64(a.v, 0);
}
inline double high(Double2 a)
{
    return vgetq_lane_f64(a.v, 1);
}
// Two adjacent floats widened to doubles; loadPair reads from two separate addresses.
inline Double2 loadTwo(const float* p)
{
    return {vcvt_f64_f32(vld1_f32(p))};
}
inline Double2 loadPair(const float* lo, const float* hi)
{
    return pair(static_cast<double>(*lo), static_cast<double>(*hi));
}
// Narrows both lanes to float and writes them to separate addresses; storeTwo writes them
// adjacent.
inline void storePair(Double2 a, float* lo, float* hi)
{
    const float32x2_t f = vcvt_f32_f64(a.v);
    *lo = vget_lane_f32(f, 0);
    *hi = vget_lane_f32(f, 1);
}
inline void storeTwo(float* p, Double2 a)
{
    vst1_f32(p, vcvt_f32_f64(a.v));
}
inline Double2 operator+(Double2 a, Double2 b)
{
    return {vaddq_f64(a.v, b.v)};
}
inline Double2 operator-(Double2 a, Double2 b)
{
    return {vsubq_f64(a.v, b.v)};
}
inline Double2 operator*(Double2 a, Double2 b)
{
    return {vmulq_f64(a.v, b.v)};
}
// Rounds towards zero in double, with no integer conversion and so no 2^31 limit.
inline Double2 truncate(Double2 a)
{
    return {vrndq_f64(a.v)};
}
inline Double2 mulAdd(Double2 a, Double2 b, Double2 c)
{
    return {vfmaq_f64(c.v, a.v, b.v)};
}
// c - a * b with one rounding.
inline Double2 negMulAdd(Double2 a, Double2 b, Double2 c)
{
    return {vfmsq_f64(c.v, a.v, b.v)};
}
} // namespace TELOMA_LANES_TARGET
} // namespace Lanes
