/*
 * Implements on SSE2 registers the set of Float4 and Double2 operations that the one-lane code
 * defines per value. Float4 wraps one __m128 of four floats, Double2 one __m128d of two doubles,
 * and every operation takes and returns them by value. Masks are whole lanes of set or clear bits:
 * nonZeroMask makes them, bitOr combines them, and anyBit and select read them. The gathers
 * truncate lane values to int32 offsets, spill these to an aligned array and load from base once
 * per lane.
 */
#pragma once
// Float4 and Double2 on SSE2 (x86-64), and their fused multiply-adds where the build has FMA.

#include "ScalarLanes.h"

#include <emmintrin.h>
#if defined(TELOMA_LANES_FUSED)
#include <immintrin.h>
#endif

namespace Lanes
{
inline namespace TELOMA_LANES_TARGET
{
struct Float4
{
    __m128 v;
};
template <> inline Float4 load<Float4>(const float* p)
{
    return {_mm_loadu_ps(p)};
}
inline void store(float* p, Float4 a)
{
    _mm_storeu_ps(p, a.v);
}
template <> inline Float4 splat<Float4>(float v)
{
    return {_mm_set1_ps(v)};
}
template <> inline Float4 iota<Float4>()
{
    return {_mm_setr_ps(0.0f, 1.0f, 2.0f, 3.0f)};
}
inline Float4 operator+(Float4 a, Float4 b)
{
    return {_mm_add_ps(a.v, b.v)};
}
inline Float4 operator-(Float4 a, Float4 b)
{
    return {_mm_sub_ps(a.v, b.v)};
}
inline Float4 operator*(Float4 a, Float4 b)
{
    return {_mm_mul_ps(a.v, b.v)};
}
inline Float4 operator/(Float4 a, Float4 b)
{
    return {_mm_div_ps(a.v, b.v)};
}
inline Float4 operator-(Float4 a)
{
    return {_mm_xor_ps(a.v, _mm_set1_ps(-0.0f))};
}
// b < a ? b : a and a < b ? b : a, lane by lane, as the scalar versions.
inline Float4 min(Float4 a, Float4 b)
{
    // _mm_min_ps returns its second operand when the comparison fails (a NaN, or equal values such
    // as -0 and +0), so passing b first gives b < a ? b : a; the same order in max gives a < b ? b
    // : a.
    return {_mm_min_ps(b.v, a.v)};
}
inline Float4 max(Float4 a, Float4 b)
{
    return {_mm_max_ps(b.v, a.v)};
}
inline Float4 abs(Float4 a)
{
    return {_mm_andnot_ps(_mm_set1_ps(-0.0f), a.v)};
}
inline Float4 clip(Float4 a, float lo, float hi)
{
    // max_ps takes lo for a NaN lane because lo is its second operand, and min_ps then caps the
    // result at hi.
    return {_mm_min_ps(_mm_max_ps(a.v, _mm_set1_ps(lo)), _mm_set1_ps(hi))};
}
inline Float4 roundNearest(Float4 a)
{
    // Adding and then subtracting the same constant as the scalar roundNearest lets the addition's
    // own float rounding drop the fraction, so the two steps must stay separate operations.
    const __m128 magic = _mm_set1_ps(12582912.0f);
    return {_mm_sub_ps(_mm_add_ps(a.v, magic), magic)};
}
inline Float4 truncate(Float4 a)
{
    return {_mm_cvtepi32_ps(_mm_cvttps_epi32(a.v))};
}
inline Float4 frac(Float4 a)
{
    // small is all ones for lanes with |a| below 2^23 and zero for larger, infinite or NaN lanes,
    // because the compare is false for NaN.
    const __m128 small = _mm_cmplt_ps(abs(a).v, _mm_set1_ps(8388608.0f));
    // Masking a first hands 0 to the conversion in the excluded lanes, so it never sees a value
    // outside int32 range; the final and then sets those lanes to 0, and -2.75 gives whole -2 and
    // -0.75.
    const __m128 whole = _mm_cvtepi32_ps(_mm_cvttps_epi32(_mm_and_ps(a.v, small)));
    return {_mm_and_ps(_mm_sub_ps(a.v, whole), small)};
}
inline Float4 floor(Float4 a)
{
    const __m128 t = _mm_cvtepi32_ps(_mm_cvttps_epi32(a.v));
    // Where truncation went up, as it does for a negative a that is not whole, the compare mask
    // ANDed with 1.0 leaves 1.0 to subtract. For example, -2.5 truncates to -2, which is above a,
    // so the result is -3; 2.5 gives 2 unchanged.
    return {_mm_sub_ps(t, _mm_and_ps(_mm_cmpgt_ps(t, a.v), _mm_set1_ps(1.0f)))};
}
inline void gatherPair(const float* base, Float4 offsets, Float4& first, Float4& second)
{
    // Each lane's two neighbours in one 64-bit load, then sorted into the two results.
    alignas(16) int32_t i[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(i), _mm_cvttps_epi32(offsets.v));
    const auto pair = [base](const int32_t k) { return reinterpret_cast<const __m64*>(base + k); };
    // low holds base[i0], base[i0 + 1], base[i1], base[i1 + 1]; high holds the same for i2 and i3.
    const __m128 low = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), pair(i[0])), pair(i[1]));
    const __m128 high = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), pair(i[2])), pair(i[3]));
    // Lanes 0 and 2 of low and of high hold each lane's first value, and lanes 1 and 3 hold its
    // second.
    first.v = _mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0));
    second.v = _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1));
}
inline Float4 exp2Whole(Float4 n)
{
    // The truncated n plus the exponent bias 127 is shifted into the exponent field with a zero
    // mantissa: n = 3 gives 130 << 23, which are the bits of 8.0f.
    const __m128i bits = _mm_slli_epi32(_mm_add_epi32(_mm_cvttps_epi32(n.v), _mm_set1_epi32(127)), 23);
    return {_mm_castsi128_ps(bits)};
}
inline void gatherQuad(const float* base, Float4 cells, Float4& a, Float4& b, Float4& c, Float4& d)
{
    // Each lane's four floats in one load, then transposed into the four results.
    alignas(16) int32_t i[4];
    // Shifting the truncated cell left by 2 multiplies it by 4, giving the float index of the
    // cell's first value, so cell 5 reads base[20] to base[23].
    _mm_store_si128(reinterpret_cast<__m128i*>(i), _mm_slli_epi32(_mm_cvttps_epi32(cells.v), 2));
    __m128 r0 = _mm_loadu_ps(base + i[0]), r1 = _mm_loadu_ps(base + i[1]);
    __m128 r2 = _mm_loadu_ps(base + i[2]), r3 = _mm_loadu_ps(base + i[3]);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    a.v = r0, b.v = r1, c.v = r2, d.v = r3;
}
inline Float4 mulAdd(Float4 a, Float4 b, Float4 c)
{
#if defined(TELOMA_LANES_FUSED)
    return {_mm_fmadd_ps(a.v, b.v, c.v)};
#else
    return {_mm_add_ps(_mm_mul_ps(a.v, b.v), c.v)};
#endif
}
inline Float4 nonZeroMask(Float4 a)
{
    // cmpneq is true for unordered lanes, so NaN counts as non-zero, as in the scalar mask.
    return {_mm_cmpneq_ps(a.v, _mm_setzero_ps())};
}
inline Float4 bitOr(Float4 a, Float4 b)
{
    return {_mm_or_ps(a.v, b.v)};
}
inline bool anyBit(Float4 a)
{
    // movemask gathers only each lane's sign bit, and for masks of wholly set or clear lanes that
    // bit stands for the whole lane.
    return _mm_movemask_ps(a.v) != 0;
}
inline Float4 select(Float4 mask, Float4 a, Float4 b)
{
    return {_mm_or_ps(_mm_and_ps(mask.v, a.v), _mm_andnot_ps(mask.v, b.v))};
}
inline float reduceMin(Float4 a)
{
    alignas(16) float l[4];
    _mm_store_ps(l, a.v);
    return min(min(l[0], l[1]), min(l[2], l[3]));
}
inline float reduceMax(Float4 a)
{
    alignas(16) float l[4];
    _mm_store_ps(l, a.v);
    return max(max(l[0], l[1]), max(l[2], l[3]));
}
inline void interleave(float* out, Float4 even, Float4 odd)
{
    _mm_storeu_ps(out, _mm_unpacklo_ps(even.v, odd.v));
    _mm_storeu_ps(out + 4, _mm_unpackhi_ps(even.v, odd.v));
}
inline void deinterleave(const float* in, Float4& even, Float4& odd)
{
    const __m128 a = _mm_loadu_ps(in), b = _mm_loadu_ps(in + 4);
    even.v = _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0));
    odd.v = _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
}
// The lanes moved up by k places, zeros shifted in.
template <int k> Float4 shiftUp(Float4 a)
{
    // Lane 0 sits in the lowest bytes, so a byte shift left by 4k moves the lanes up; k is a
    // template argument because the shift count must be a compile-time constant.
    return {_mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(a.v), 4 * k))};
}
// The last lane of before, then the first three of a.
inline Float4 shiftIn(Float4 before, Float4 a)
{
    // joined is before3, before3, a0, a0; the second shuffle takes joined's lanes 0 and 2, then a1
    // and a2.
    const __m128 joined = _mm_shuffle_ps(before.v, a.v, _MM_SHUFFLE(0, 0, 3, 3));
    return {_mm_shuffle_ps(joined, a.v, _MM_SHUFFLE(2, 1, 2, 0))};
}
// Every lane set to the last one.
inline Float4 broadcastLast(Float4 a)
{
    return {_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(3, 3, 3, 3))};
}
inline float firstLane(Float4 a)
{
    return _mm_cvtss_f32(a.v);
}

struct Double2
{
    __m128d v;
};
inline Double2 splat2(double v)
{
    return {_mm_set1_pd(v)};
}
// Lane 0 holds lo, lane 1 hi.
inline Double2 pair(double lo, double hi)
{
    return {_mm_setr_pd(lo, hi)};
}
inline double low(Double2 a)
{
    return _mm_cvtsd_f64(a.v);
}
inline double high(Double2 a)
{
    return _mm_cvtsd_f64(_mm_unpackhi_pd(a.v, a.v));
}
// The two floats at p, widened.
inline Double2 loadTwo(const float* p)
{
    // load_sd reads the two floats as one 64-bit value with no alignment needed, and cvtps_pd
    // widens them.
    return {_mm_cvtps_pd(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(p))))};
}
// Lane 0 from lo[0], lane 1 from hi[0].
inline Double2 loadPair(const float* lo, const float* hi)
{
    return {_mm_cvtps_pd(_mm_unpacklo_ps(_mm_load_ss(lo), _mm_load_ss(hi)))};
}
// Rounded to floats: lane 0 to *lo, lane 1 to *hi.
inline void storePair(Double2 a, float* lo, float* hi)
{
    const __m128 f = _mm_cvtpd_ps(a.v);
    _mm_store_ss(lo, f);
    _mm_store_ss(hi, _mm_shuffle_ps(f, f, _MM_SHUFFLE(1, 1, 1, 1)));
}
// Rounded to floats, stored at p and p + 1.
inline void storeTwo(float* p, Double2 a)
{
    _mm_storel_pi(reinterpret_cast<__m64*>(p), _mm_cvtpd_ps(a.v));
}
inline Double2 operator+(Double2 a, Double2 b)
{
    return {_mm_add_pd(a.v, b.v)};
}
inline Double2 operator-(Double2 a, Double2 b)
{
    return {_mm_sub_pd(a.v, b.v)};
}
inline Double2 operator*(Double2 a, Double2 b)
{
    return {_mm_mul_pd(a.v, b.v)};
}
// Towards zero, for |a| < 2^31.
inline Double2 truncate(Double2 a)
{
    return {_mm_cvtepi32_pd(_mm_cvttpd_epi32(a.v))};
}
inline Double2 mulAdd(Double2 a, Double2 b, Double2 c)
{
#if defined(TELOMA_LANES_FUSED)
    return {_mm_fmadd_pd(a.v, b.v, c.v)};
#else
    return {_mm_add_pd(_mm_mul_pd(a.v, b.v), c.v)};
#endif
}
inline Double2 negMulAdd(Double2 a, Double2 b, Double2 c)
{
#if defined(TELOMA_LANES_FUSED)
    return {_mm_fnmadd_pd(a.v, b.v, c.v)};
#else
    return {_mm_sub_pd(c.v, _mm_mul_pd(a.v, b.v))};
#endif
}
} // namespace TELOMA_LANES_TARGET
} // namespace Lanes
