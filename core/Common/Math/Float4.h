#pragma once
// Four floats processed at once: SSE2 where the target has it, four plain floats otherwise. The hot
// per-sample formulas are written once as templates over float and Float4, so that the vector lanes
// and the scalar tail of a loop compute exactly the same results.

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Lanes
{
// Loads and constants of either lane type: load<V>(p), splat<V>(v).
template <typename V> V load(const float* p);
template <typename V> V splat(float v);

// One float: the scalar instance of the formulas.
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
// lo if a < lo (or a is NaN), hi if a > hi, else a: SignalProcessing::clip for one value.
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
// a minus its whole part towards zero; 0 for |a| >= 2^23 (all whole numbers) and for NaN.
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

#if defined(__SSE2__)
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
    return {_mm_min_ps(_mm_max_ps(a.v, _mm_set1_ps(lo)), _mm_set1_ps(hi))};
}
inline Float4 roundNearest(Float4 a)
{
    const __m128 magic = _mm_set1_ps(12582912.0f);
    return {_mm_sub_ps(_mm_add_ps(a.v, magic), magic)};
}
inline Float4 truncate(Float4 a)
{
    return {_mm_cvtepi32_ps(_mm_cvttps_epi32(a.v))};
}
inline Float4 frac(Float4 a)
{
    const __m128 small = _mm_cmplt_ps(abs(a).v, _mm_set1_ps(8388608.0f));
    const __m128 whole = _mm_cvtepi32_ps(_mm_cvttps_epi32(_mm_and_ps(a.v, small)));
    return {_mm_and_ps(_mm_sub_ps(a.v, whole), small)};
}
inline Float4 floor(Float4 a)
{
    const __m128 t = _mm_cvtepi32_ps(_mm_cvttps_epi32(a.v));
    return {_mm_sub_ps(t, _mm_and_ps(_mm_cmpgt_ps(t, a.v), _mm_set1_ps(1.0f)))};
}
inline void gatherPair(const float* base, Float4 offsets, Float4& first, Float4& second)
{
    // Each lane's two neighbours in one 64-bit load, then sorted into the two results.
    alignas(16) int32_t i[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(i), _mm_cvttps_epi32(offsets.v));
    const auto pair = [base](const int32_t k) { return reinterpret_cast<const __m64*>(base + k); };
    const __m128 low = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), pair(i[0])), pair(i[1]));
    const __m128 high = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), pair(i[2])), pair(i[3]));
    first.v = _mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0));
    second.v = _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1));
}
inline Float4 exp2Whole(Float4 n)
{
    const __m128i bits = _mm_slli_epi32(_mm_add_epi32(_mm_cvttps_epi32(n.v), _mm_set1_epi32(127)), 23);
    return {_mm_castsi128_ps(bits)};
}
#else
struct Float4
{
    float v[4];
};
template <> inline Float4 load<Float4>(const float* p)
{
    return {{p[0], p[1], p[2], p[3]}};
}
inline void store(float* p, Float4 a)
{
    std::copy(a.v, a.v + 4, p);
}
template <> inline Float4 splat<Float4>(float v)
{
    return {{v, v, v, v}};
}
template <typename F> Float4 each(Float4 a, Float4 b, F f)
{
    return {{f(a.v[0], b.v[0]), f(a.v[1], b.v[1]), f(a.v[2], b.v[2]), f(a.v[3], b.v[3])}};
}
template <typename F> Float4 each(Float4 a, F f)
{
    return {{f(a.v[0]), f(a.v[1]), f(a.v[2]), f(a.v[3])}};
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
inline void gatherPair(const float* base, Float4 offsets, Float4& first, Float4& second)
{
    for (int k = 0; k < 4; ++k)
        gatherPair(base, offsets.v[k], first.v[k], second.v[k]);
}
inline Float4 exp2Whole(Float4 n)
{
    return each(n, [](float x) { return exp2Whole(x); });
}
#endif

// Mixed arithmetic with scalar constants.
inline Float4 operator+(Float4 a, float b)
{
    return a + splat<Float4>(b);
}
inline Float4 operator+(float a, Float4 b)
{
    return splat<Float4>(a) + b;
}
inline Float4 operator-(Float4 a, float b)
{
    return a - splat<Float4>(b);
}
inline Float4 operator-(float a, Float4 b)
{
    return splat<Float4>(a) - b;
}
inline Float4 operator*(Float4 a, float b)
{
    return a * splat<Float4>(b);
}
inline Float4 operator*(float a, Float4 b)
{
    return splat<Float4>(a) * b;
}
inline Float4 operator/(Float4 a, float b)
{
    return a / splat<Float4>(b);
}
inline Float4 operator/(float a, Float4 b)
{
    return splat<Float4>(a) / b;
}
inline Float4 min(Float4 a, float b)
{
    return min(a, splat<Float4>(b));
}
inline Float4 max(Float4 a, float b)
{
    return max(a, splat<Float4>(b));
}

// Runs f(lanes) over n elements: four at a time, then one at a time for the rest. f takes a lane type
// (Float4 or float) and the element index and does its own loads and stores.
template <typename F> void forEach(size_t n, F f)
{
    size_t i = 0;
    for (; i + 4 <= n; i += 4)
        f(Float4{}, i);
    for (; i < n; ++i)
        f(0.0f, i);
}
} // namespace Lanes
