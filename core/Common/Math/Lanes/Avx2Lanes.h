/*
 * Implements every lane operation of Float8, eight floats in one AVX2 register, under the same
 * names as Float4 and One, so lane-generic templates compile for it unchanged. Most AVX shuffles
 * work within each 128-bit half, so gathers, interleaves and reductions finish with a cross-half
 * permute or pair lanes k and k + 4.
 */
#pragma once
// Float8 on AVX2 with FMA, beside SSE2's Float4: built only into the objects made for processors that
// have them.

#include "Sse2Lanes.h"

#include <immintrin.h>

namespace Lanes
{
inline namespace TELOMA_LANES_TARGET
{
struct Float8
{
    __m256 v;
};
template <> inline Float8 load<Float8>(const float* p)
{
    return {_mm256_loadu_ps(p)};
}
inline void store(float* p, Float8 a)
{
    _mm256_storeu_ps(p, a.v);
}
template <> inline Float8 splat<Float8>(float v)
{
    return {_mm256_set1_ps(v)};
}
template <> inline Float8 iota<Float8>()
{
    return {_mm256_setr_ps(0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f)};
}
inline Float8 operator+(Float8 a, Float8 b)
{
    return {_mm256_add_ps(a.v, b.v)};
}
inline Float8 operator-(Float8 a, Float8 b)
{
    return {_mm256_sub_ps(a.v, b.v)};
}
inline Float8 operator*(Float8 a, Float8 b)
{
    return {_mm256_mul_ps(a.v, b.v)};
}
inline Float8 operator/(Float8 a, Float8 b)
{
    return {_mm256_div_ps(a.v, b.v)};
}
inline Float8 operator-(Float8 a)
{
    return {_mm256_xor_ps(a.v, _mm256_set1_ps(-0.0f))};
}
// Operand order gives b < a ? b : a per lane: the instruction returns its second operand when
// either is NaN, as the scalar min does.
inline Float8 min(Float8 a, Float8 b)
{
    return {_mm256_min_ps(b.v, a.v)};
}
inline Float8 max(Float8 a, Float8 b)
{
    return {_mm256_max_ps(b.v, a.v)};
}
inline Float8 abs(Float8 a)
{
    return {_mm256_andnot_ps(_mm256_set1_ps(-0.0f), a.v)};
}
// A NaN lane becomes lo, because max returns its second operand, lo, when a is NaN.
inline Float8 clip(Float8 a, float lo, float hi)
{
    return {_mm256_min_ps(_mm256_max_ps(a.v, _mm256_set1_ps(lo)), _mm256_set1_ps(hi))};
}
inline Float8 roundNearest(Float8 a)
{
    const __m256 magic = _mm256_set1_ps(12582912.0f);
    return {_mm256_sub_ps(_mm256_add_ps(a.v, magic), magic)};
}
inline Float8 truncate(Float8 a)
{
    return {_mm256_cvtepi32_ps(_mm256_cvttps_epi32(a.v))};
}
// NaN lanes and lanes of 2^23 or more are masked to 0 before the int conversion, so it never
// overflows, and to 0 in the result; e.g. -2.75 gives -0.75.
inline Float8 frac(Float8 a)
{
    const __m256 small = _mm256_cmp_ps(abs(a).v, _mm256_set1_ps(8388608.0f), _CMP_LT_OQ);
    const __m256 whole = _mm256_cvtepi32_ps(_mm256_cvttps_epi32(_mm256_and_ps(a.v, small)));
    return {_mm256_and_ps(_mm256_sub_ps(a.v, whole), small)};
}
// -1.5 truncates to -1, which lies above a, so 1 is taken off: -2.
inline Float8 floor(Float8 a)
{
    const __m256 t = _mm256_cvtepi32_ps(_mm256_cvttps_epi32(a.v));
    return {_mm256_sub_ps(t, _mm256_and_ps(_mm256_cmp_ps(t, a.v, _CMP_GT_OQ), _mm256_set1_ps(1.0f)))};
}
inline void gatherPair(const float* base, Float8 offsets, Float8& first, Float8& second)
{
    // Each lane's two neighbours in one 64-bit element: two gathers of four pairs, then sorted into the
    // two results in lane order.
    const __m256i at = _mm256_cvttps_epi32(offsets.v);
    // The gather's scale of 4 bytes makes index k address float k, and each 64-bit element brings
    // floats k and k + 1.
    const auto* pairs = reinterpret_cast<const double*>(base);
    const __m256d none = _mm256_setzero_pd(), all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    const __m256 low =
        _mm256_castpd_ps(_mm256_mask_i32gather_pd(none, pairs, _mm256_castsi256_si128(at), all, 4));
    const __m256 high =
        _mm256_castpd_ps(_mm256_mask_i32gather_pd(none, pairs, _mm256_extracti128_si256(at, 1), all, 4));
    // The in-half shuffle leaves lanes in the order 0 1 4 5 2 3 6 7; permute 0xD8 swaps the middle
    // 64-bit pairs back to 0 to 7.
    first.v = _mm256_castpd_ps(
        _mm256_permute4x64_pd(_mm256_castps_pd(_mm256_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0))), 0xD8));
    second.v = _mm256_castpd_ps(
        _mm256_permute4x64_pd(_mm256_castps_pd(_mm256_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1))), 0xD8));
}
// Exponent field n + 127 with zero mantissa: n = 3 gives 130 << 23, which is 8.0.
inline Float8 exp2Whole(Float8 n)
{
    const __m256i bits =
        _mm256_slli_epi32(_mm256_add_epi32(_mm256_cvttps_epi32(n.v), _mm256_set1_epi32(127)), 23);
    return {_mm256_castsi256_ps(bits)};
}
inline void gatherQuad(const float* base, Float8 cells, Float8& a, Float8& b, Float8& c, Float8& d)
{
    // Each lane's four floats in one load, lanes k and k + 4 paired in one register, then transposed
    // within the halves into the four results.
    alignas(32) int32_t i[8];
    // Cell c starts at float 4c, and each cell needs four readable floats.
    _mm256_store_si256(reinterpret_cast<__m256i*>(i), _mm256_slli_epi32(_mm256_cvttps_epi32(cells.v), 2));
    const auto pair = [base, &i](int k)
    {
        return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(base + i[k])),
                                    _mm_loadu_ps(base + i[k + 4]), 1);
    };
    const __m256 y0 = pair(0), y1 = pair(1), y2 = pair(2), y3 = pair(3);
    const __m256 t0 = _mm256_unpacklo_ps(y0, y1), t1 = _mm256_unpackhi_ps(y0, y1);
    const __m256 t2 = _mm256_unpacklo_ps(y2, y3), t3 = _mm256_unpackhi_ps(y2, y3);
    // a gets element 0 of cells 0 to 7 in lane order, b element 1, c element 2, d element 3.
    a.v = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
    b.v = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
    c.v = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
    d.v = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
}
inline Float8 mulAdd(Float8 a, Float8 b, Float8 c)
{
    return {_mm256_fmadd_ps(a.v, b.v, c.v)};
}
// All bits set where a lane is nonzero or NaN (unordered not-equal); -0.0 counts as zero.
inline Float8 nonZeroMask(Float8 a)
{
    return {_mm256_cmp_ps(a.v, _mm256_setzero_ps(), _CMP_NEQ_UQ)};
}
inline Float8 bitOr(Float8 a, Float8 b)
{
    return {_mm256_or_ps(a.v, b.v)};
}
// Tests the lanes' sign bits, which the all-ones masks above set.
inline bool anyBit(Float8 a)
{
    return _mm256_movemask_ps(a.v) != 0;
}
inline Float8 select(Float8 mask, Float8 a, Float8 b)
{
    return {_mm256_blendv_ps(b.v, a.v, mask.v)};
}
// The halves are combined as min(low, high) in the scalar operand order, then reduced by the
// Float4 version.
inline float reduceMin(Float8 a)
{
    return reduceMin(Float4{_mm_min_ps(_mm256_extractf128_ps(a.v, 1), _mm256_castps256_ps128(a.v))});
}
inline float reduceMax(Float8 a)
{
    return reduceMax(Float4{_mm_max_ps(_mm256_extractf128_ps(a.v, 1), _mm256_castps256_ps128(a.v))});
}
// Writes 16 floats, even0 odd0 ... even7 odd7; the 0x20 and 0x31 permutes put the halves in order.
inline void interleave(float* out, Float8 even, Float8 odd)
{
    const __m256 low = _mm256_unpacklo_ps(even.v, odd.v), high = _mm256_unpackhi_ps(even.v, odd.v);
    _mm256_storeu_ps(out, _mm256_permute2f128_ps(low, high, 0x20));
    _mm256_storeu_ps(out + 8, _mm256_permute2f128_ps(low, high, 0x31));
}
// Reads 16 floats: even gets in[0], in[2] ... in[14], odd the rest.
inline void deinterleave(const float* in, Float8& even, Float8& odd)
{
    const __m256 a = _mm256_loadu_ps(in), b = _mm256_loadu_ps(in + 8);
    const __m256 e = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0));
    const __m256 o = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
    even.v = _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(e), 0xD8));
    odd.v = _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(o), 0xD8));
}
} // namespace TELOMA_LANES_TARGET
} // namespace Lanes
