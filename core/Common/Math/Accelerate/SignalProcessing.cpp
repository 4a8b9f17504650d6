#include "SignalProcessing.h"

#include "BiquadState.h"
#include "Common/Math/FastMath.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define TELOMA_AVX2_DISPATCH 1
#include <immintrin.h>
#endif

namespace SignalProcessing
{
namespace
{
#if defined(TELOMA_AVX2_DISPATCH)
bool avx2Available()
{
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}
#else
bool avx2Available()
{
    return false;
}
#endif

std::atomic<bool>& avx2Chosen()
{
    static std::atomic<bool> chosen{avx2Available()};
    return chosen;
}
} // namespace

void init()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

InstructionSet instructionSet()
{
    return avx2Chosen().load(std::memory_order_relaxed) ? InstructionSet::avx2 : InstructionSet::baseline;
}

void useInstructionSet(InstructionSet set)
{
    avx2Chosen().store(set == InstructionSet::avx2 && avx2Available(), std::memory_order_relaxed);
}

bool supports(InstructionSet set)
{
    return set == InstructionSet::baseline || avx2Available();
}

void add(const float* a, const float* b, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = a[i] + b[i];
}

void add_s(const float* a, float s, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = a[i] + s;
}

void add_s_D(const double* a, double s, double* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = a[i] + s;
}

void sub(const float* a, const float* b, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = a[i] - b[i];
}

void mul(const float* a, const float* b, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = a[i] * b[i];
}

void mul_s(const float* a, float s, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = a[i] * s;
}

void add_mul(const float* a, const float* b, const float* c, float* d, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        d[i] = (a[i] + b[i]) * c[i];
}

void mul_add(const float* a, const float* b, const float* c, float* d, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        d[i] = a[i] * b[i] + c[i];
}

void mul_add_s(const float* a, const float* b, float s, float* d, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        d[i] = a[i] * b[i] + s;
}

void mul_s_add(const float* a, float s, const float* c, float* d, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        d[i] = a[i] * s + c[i];
}

void mul_s_add_s(const float* a, float s1, float s2, float* d, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        d[i] = a[i] * s1 + s2;
}

void mul_mul_add(const float* a, const float* b, const float* c, const float* d, float* e, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        e[i] = a[i] * b[i] + c[i] * d[i];
}

void div(const float* a, const float* b, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = a[i] / b[i];
}

void s_div(float s, const float* b, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = s / b[i];
}

void div_s(const float* a, float s, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = a[i] / s;
}

void truncToInt(const float* a, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = std::trunc(a[i]);
}

void roundToInt(const float* a, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = std::nearbyint(a[i]);
}

void squareRoot(const float* a, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = std::sqrt(a[i]);
}

void powTwo(float* a, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        a[i] = a[i] * a[i];
}

void pow_s(float* a, float s, const float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        a[i] = std::pow(c[i], s);
}

void pow(float* a, const float* b, const float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        a[i] = std::pow(c[i], b[i]);
}

void clip(const float* a, float lo, float hi, float* c, size_t n)
{
    size_t i = 0;
#if defined(__SSE2__)
    // max(a, lo) returns lo for a NaN sample, so a clipped buffer is always finite.
    const __m128 low = _mm_set1_ps(lo), high = _mm_set1_ps(hi);
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps(c + i, _mm_min_ps(_mm_max_ps(_mm_loadu_ps(a + i), low), high));
#endif
    for (; i < n; ++i)
        c[i] = a[i] > lo ? (a[i] > hi ? hi : a[i]) : lo;
}

bool clipResidual(float* a, float lo, float hi, size_t n)
{
    size_t i = 0;
    bool cut = false;
#if defined(__SSE2__)
    // Whether anything was cut is gathered as a mask, which carries no long chain from one step to
    // the next.
    const __m128 low = _mm_set1_ps(lo), high = _mm_set1_ps(hi), zero = _mm_setzero_ps();
    __m128 any = zero;
    for (; i + 4 <= n; i += 4)
    {
        const __m128 v = _mm_loadu_ps(a + i);
        const __m128 residual = _mm_sub_ps(v, _mm_min_ps(_mm_max_ps(v, low), high));
        _mm_storeu_ps(a + i, residual);
        any = _mm_or_ps(any, _mm_cmpneq_ps(residual, zero));
    }
    cut = _mm_movemask_ps(any) != 0;
#endif
    for (; i < n; ++i)
    {
        const float residual = a[i] - (a[i] > lo ? (a[i] > hi ? hi : a[i]) : lo);
        a[i] = residual;
        cut = cut || residual != 0.0f;
    }
    return cut;
}

void limit(const float* a, float s1, float s2, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = a[i] >= s1 ? s2 : -s2;
}

void threshold(const float* a, float s, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = a[i] >= s ? a[i] : s;
}

void ramp(float start, float step, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = start + static_cast<float>(i) * step;
}

void ramp(double start, double step, double* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = start + static_cast<double>(i) * step;
}

void clippedRamp(float start, float step, float lo, float hi, float* c, size_t n)
{
    size_t i = 0;
#if defined(__SSE2__)
    const __m128 first = _mm_set1_ps(start), increment = _mm_set1_ps(step), four = _mm_set1_ps(4.0f);
    const __m128 low = _mm_set1_ps(lo), high = _mm_set1_ps(hi);
    __m128 index = _mm_setr_ps(0.0f, 1.0f, 2.0f, 3.0f);
    for (; i + 4 <= n; i += 4)
    {
        const __m128 v = _mm_add_ps(first, _mm_mul_ps(index, increment));
        _mm_storeu_ps(c + i, _mm_min_ps(_mm_max_ps(v, low), high));
        index = _mm_add_ps(index, four);
    }
#endif
    for (; i < n; ++i)
    {
        const float v = start + static_cast<float>(i) * step;
        c[i] = v > lo ? (v > hi ? hi : v) : lo;
    }
}

void wrappedRamp(double start, double step, float* c, size_t n)
{
    size_t i = 0;
#if defined(__SSE2__)
    // Where every value is within reach of 32-bit integers and not negative, the whole part is a
    // truncation: two values per step.
    const double end = start + static_cast<double>(n) * step;
    if (start >= 0.0 && end >= 0.0 && start < 2147483647.0 && end < 2147483647.0)
    {
        const __m128d first = _mm_set1_pd(start), increment = _mm_set1_pd(step), two = _mm_set1_pd(2.0);
        __m128d index = _mm_setr_pd(0.0, 1.0);
        for (; i + 2 <= n; i += 2)
        {
            const __m128d p = _mm_add_pd(first, _mm_mul_pd(index, increment));
            const __m128d whole = _mm_cvtepi32_pd(_mm_cvttpd_epi32(p));
            _mm_storel_pi(reinterpret_cast<__m64*>(c + i), _mm_cvtpd_ps(_mm_sub_pd(p, whole)));
            index = _mm_add_pd(index, two);
        }
    }
#endif
    for (; i < n; ++i)
    {
        const double p = start + static_cast<double>(i) * step;
        c[i] = static_cast<float>(p - FastMath::floor(p));
    }
}

void frac(float* a, size_t n)
{
    size_t i = 0;
#if defined(__SSE2__)
    // Values of 2^23 and more are whole numbers: their fraction is 0.
    const __m128 signMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 whole = _mm_set1_ps(8388608.0f);
    for (; i + 4 <= n; i += 4)
    {
        const __m128 v = _mm_loadu_ps(a + i);
        const __m128 small = _mm_cmplt_ps(_mm_and_ps(v, signMask), whole);
        const __m128 truncated = _mm_cvtepi32_ps(_mm_cvttps_epi32(_mm_and_ps(v, small)));
        _mm_storeu_ps(a + i, _mm_and_ps(_mm_sub_ps(v, truncated), small));
    }
#endif
    for (; i < n; ++i)
        a[i] = a[i] - std::trunc(a[i]);
}

void abs(const float* a, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = std::fabs(a[i]);
}

void fill(float* a, float s, size_t n)
{
    std::fill(a, a + n, s);
}

void fill(double* a, double s, size_t n)
{
    std::fill(a, a + n, s);
}

void clear(float* a, size_t n)
{
    std::fill(a, a + n, 0.0f);
}

void clear(double* a, size_t n)
{
    std::fill(a, a + n, 0.0);
}

void tableRead(const float* a, const float* t, size_t m, float* c, size_t n)
{
    if (m < 2)
    {
        fill(c, t[0], n);
        return;
    }
    const float last = static_cast<float>(m - 1);
    const size_t lastPair = m - 2;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128 zero = _mm_setzero_ps(), top = _mm_set1_ps(last);
    const __m128i topPair = _mm_set1_epi32(static_cast<int>(lastPair));
    alignas(16) int32_t index[4];
    for (; i + 4 <= n; i += 4)
    {
        const __m128 p = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(a + i), zero), top);
        __m128i k = _mm_cvttps_epi32(p);
        // k = min(k, m - 2), so that k + 1 stays inside the table.
        const __m128i over = _mm_cmpgt_epi32(k, topPair);
        k = _mm_or_si128(_mm_andnot_si128(over, k), _mm_and_si128(over, topPair));
        const __m128 f = _mm_sub_ps(p, _mm_cvtepi32_ps(k));
        _mm_store_si128(reinterpret_cast<__m128i*>(index), k);
        const __m128 t0 = _mm_setr_ps(t[index[0]], t[index[1]], t[index[2]], t[index[3]]);
        const __m128 t1 = _mm_setr_ps(t[index[0] + 1], t[index[1] + 1], t[index[2] + 1], t[index[3] + 1]);
        _mm_storeu_ps(c + i, _mm_add_ps(t0, _mm_mul_ps(f, _mm_sub_ps(t1, t0))));
    }
#endif
    for (; i < n; ++i)
    {
        // Branchless: positions are held inside [0, m - 1] (a NaN position reads t[0]).
        const float p = std::min(a[i] > 0.0f ? a[i] : 0.0f, last);
        const size_t k = std::min(static_cast<size_t>(p), lastPair);
        const float f = p - static_cast<float>(k);
        c[i] = t[k] + f * (t[k + 1] - t[k]);
    }
}

void cos(const float* a, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = std::cos(a[i]);
}

void sin(const float* a, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = std::sin(a[i]);
}

void tanh(const float* a, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = std::tanh(a[i]);
}

void atan(const float* a, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = std::atan(a[i]);
}

void exp(const float* a, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = std::exp(a[i]);
}

void log(const float* a, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = std::log(a[i]);
}

void log_ten(const float* a, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = std::log10(a[i]);
}

void peak(const float* a, float& r, size_t n)
{
    // NaN samples are skipped.
    size_t i = 0;
    float m = 0.0f;
#if defined(__SSE2__)
    const __m128 signMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    __m128 acc = _mm_setzero_ps();
    for (; i + 4 <= n; i += 4)
        acc = _mm_max_ps(_mm_and_ps(_mm_loadu_ps(a + i), signMask), acc);
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, acc);
    m = std::max(std::max(lanes[0], lanes[1]), std::max(lanes[2], lanes[3]));
#endif
    for (; i < n; ++i)
    {
        const float v = std::fabs(a[i]);
        m = v > m ? v : m;
    }
    r = m;
}

void minMax(const float* a, float& rMin, float& rMax, size_t n)
{
    if (n == 0)
    {
        rMin = rMax = 0.0f;
        return;
    }
    float lo = a[0], hi = a[0];
    size_t i = 1;
#if defined(__SSE2__)
    if (n >= 8)
    {
        // Two running minima and maxima, so that each step waits for the one two steps back.
        __m128 low = _mm_loadu_ps(a), high = low, low2 = low, high2 = low;
        for (i = 4; i + 8 <= n; i += 8)
        {
            const __m128 v = _mm_loadu_ps(a + i), w = _mm_loadu_ps(a + i + 4);
            low = _mm_min_ps(v, low);
            high = _mm_max_ps(v, high);
            low2 = _mm_min_ps(w, low2);
            high2 = _mm_max_ps(w, high2);
        }
        for (; i + 4 <= n; i += 4)
        {
            const __m128 v = _mm_loadu_ps(a + i);
            low = _mm_min_ps(v, low);
            high = _mm_max_ps(v, high);
        }
        low = _mm_min_ps(low2, low);
        high = _mm_max_ps(high2, high);
        alignas(16) float l[4], h[4];
        _mm_store_ps(l, low);
        _mm_store_ps(h, high);
        lo = std::min(std::min(l[0], l[1]), std::min(l[2], l[3]));
        hi = std::max(std::max(h[0], h[1]), std::max(h[2], h[3]));
    }
#endif
    for (; i < n; ++i)
    {
        lo = a[i] < lo ? a[i] : lo;
        hi = a[i] > hi ? a[i] : hi;
    }
    rMin = lo;
    rMax = hi;
}

void max(const float* a, float& r, size_t n)
{
    float lo = 0.0f;
    minMax(a, lo, r, n);
}

void min(const float* a, float& r, size_t n)
{
    float hi = 0.0f;
    minMax(a, r, hi, n);
}

void max_index(const float* a, float& r, size_t& i, size_t n)
{
    r = n > 0 ? a[0] : 0.0f;
    i = 0;
    for (size_t k = 1; k < n; ++k)
        if (a[k] > r)
        {
            r = a[k];
            i = k;
        }
}

void min_index(const float* a, float& r, size_t& i, size_t n)
{
    r = n > 0 ? a[0] : 0.0f;
    i = 0;
    for (size_t k = 1; k < n; ++k)
        if (a[k] < r)
        {
            r = a[k];
            i = k;
        }
}

void min_compare(const float* a, const float* b, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = std::min(a[i], b[i]);
}

void max_compare(const float* a, const float* b, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = std::max(a[i], b[i]);
}

void zero_crossings_index(const float* a, size_t limit, size_t& lastIndex, size_t& count, size_t n)
{
    count = 0;
    lastIndex = 0;
    for (size_t i = 1; i < n && count < limit; ++i)
        if ((a[i - 1] < 0.0f) != (a[i] < 0.0f))
        {
            lastIndex = i;
            ++count;
        }
}

void rms(const float* a, float& r, size_t n)
{
    if (n == 0)
    {
        r = 0.0f;
        return;
    }
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i)
        sum += static_cast<double>(a[i]) * a[i];
    r = static_cast<float>(std::sqrt(sum / static_cast<double>(n)));
}

void mod(const float* a, const float* b, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = std::fmod(a[i], b[i]);
}

void interleaveStereo(const float* l, const float* r, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
    {
        c[2 * i] = l[i];
        c[2 * i + 1] = r[i];
    }
}

void doubleToFloat(const double* a, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = static_cast<float>(a[i]);
}

void reverse(float* a, size_t n)
{
    std::reverse(a, a + n);
}

#if defined(__SSE2__)
namespace
{
// Lanes moved up by k places, zeros shifted in.
template <int k> __m128 shiftUp(__m128 v)
{
    return _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 4 * k));
}
} // namespace
#endif

void onePole(float* x, size_t n, float alpha, float& state)
{
    const float beta = 1.0f - alpha;
    float y = state;
    size_t i = 0;
#if defined(__SSE2__)
    // Four outputs per step, y[i+k] = beta^(k+1) y[i-1] + sum_j<=k beta^(k-j) alpha x[i+j], so that the
    // recursion waits for the previous output once per four samples.
    const __m128 a = _mm_set1_ps(alpha), b = _mm_set1_ps(beta), bb = _mm_set1_ps(beta * beta);
    const __m128 powers = _mm_setr_ps(beta, beta * beta, beta * beta * beta, beta * beta * beta * beta);
    __m128 last = _mm_set1_ps(y);
    for (; i + 4 <= n; i += 4)
    {
        __m128 v = _mm_mul_ps(_mm_loadu_ps(x + i), a);
        v = _mm_add_ps(v, _mm_mul_ps(shiftUp<1>(v), b));
        v = _mm_add_ps(v, _mm_mul_ps(shiftUp<2>(v), bb));
        v = _mm_add_ps(v, _mm_mul_ps(powers, last));
        _mm_storeu_ps(x + i, v);
        last = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3));
    }
    y = _mm_cvtss_f32(last);
#endif
    for (; i < n; ++i)
    {
        y = y * beta + x[i] * alpha;
        x[i] = y;
    }
    state = y;
}

// The sections compute in double precision: in single precision, a section tuned low against the sample
// rate turns rounding into audible noise (its poles sit close to 1, which amplifies every rounding error).
// The newest output enters last, so that the recursion waits for one multiply and one add per sample.
void biquad(const float* x, const double* coefficients, float* y, size_t n, BiquadState* state)
{
    const double b0 = coefficients[0], b1 = coefficients[1], b2 = coefficients[2];
    const double a1 = coefficients[3], a2 = coefficients[4];
    double x1 = state->x1, x2 = state->x2, y1 = state->y1, y2 = state->y2;
    size_t k = 0;
#if defined(__SSE2__)
    // Four outputs per step, so that the recursion waits for the previous outputs once per four samples:
    // the feed-forward part f[j] = b0 x[j] + b1 x[j-1] + b2 x[j-2] is filtered through the first four terms
    // h of the impulse response of 1 / (1 + a1 z^-1 + a2 z^-2), and the history y[-1], y[-2] enters
    // through the responses c and d to each of them alone. Pairs of samples share a register.
    const double h1 = -a1, h2 = a1 * a1 - a2, h3 = -a1 * h2 - a2 * h1;
    const double c0 = -a1, c1 = -a1 * c0 - a2, c2 = -a1 * c1 - a2 * c0, c3 = -a1 * c2 - a2 * c1;
    const double d0 = -a2, d1 = -a1 * d0, d2 = -a1 * d1 - a2 * d0, d3 = -a1 * d2 - a2 * d1;
    const __m128d vb0 = _mm_set1_pd(b0), vb1 = _mm_set1_pd(b1), vb2 = _mm_set1_pd(b2);
    const __m128d vh1 = _mm_set1_pd(h1), vh2 = _mm_set1_pd(h2), vh3 = _mm_set1_pd(h3);
    const __m128d c01 = _mm_setr_pd(c0, c1), c23 = _mm_setr_pd(c2, c3);
    const __m128d d01 = _mm_setr_pd(d0, d1), d23 = _mm_setr_pd(d2, d3), zero = _mm_setzero_pd();
    __m128d inBefore = _mm_setr_pd(x2, x1), outBefore = _mm_setr_pd(y2, y1); // x[k-2], x[k-1]; y likewise
    for (; k + 4 <= n; k += 4)
    {
        const __m128 in = _mm_loadu_ps(x + k);
        const __m128d in01 = _mm_cvtps_pd(in), in23 = _mm_cvtps_pd(_mm_movehl_ps(in, in));
        const __m128d in12 = _mm_shuffle_pd(in01, in23, 1);         // x1, x2
        const __m128d before01 = _mm_shuffle_pd(inBefore, in01, 1); // x[k-1], x0
        const __m128d f01 = _mm_add_pd(_mm_add_pd(_mm_mul_pd(vb0, in01), _mm_mul_pd(vb1, before01)),
                                       _mm_mul_pd(vb2, inBefore));
        const __m128d f23 =
            _mm_add_pd(_mm_add_pd(_mm_mul_pd(vb0, in23), _mm_mul_pd(vb1, in12)), _mm_mul_pd(vb2, in01));
        const __m128d f0 = _mm_unpacklo_pd(zero, f01); // 0, f0
        const __m128d f12 = _mm_shuffle_pd(f01, f23, 1);
        const __m128d g01 = _mm_add_pd(f01, _mm_mul_pd(vh1, f0));
        const __m128d g23 = _mm_add_pd(_mm_add_pd(f23, _mm_mul_pd(vh1, f12)),
                                       _mm_add_pd(_mm_mul_pd(vh2, f01), _mm_mul_pd(vh3, f0)));
        const __m128d last = _mm_unpackhi_pd(outBefore, outBefore),
                      second = _mm_unpacklo_pd(outBefore, outBefore);
        const __m128d out01 = _mm_add_pd(g01, _mm_add_pd(_mm_mul_pd(c01, last), _mm_mul_pd(d01, second)));
        const __m128d out23 = _mm_add_pd(g23, _mm_add_pd(_mm_mul_pd(c23, last), _mm_mul_pd(d23, second)));
        _mm_storeu_ps(y + k, _mm_movelh_ps(_mm_cvtpd_ps(out01), _mm_cvtpd_ps(out23)));
        inBefore = in23;
        outBefore = out23;
    }
    x2 = _mm_cvtsd_f64(inBefore), x1 = _mm_cvtsd_f64(_mm_unpackhi_pd(inBefore, inBefore));
    y2 = _mm_cvtsd_f64(outBefore), y1 = _mm_cvtsd_f64(_mm_unpackhi_pd(outBefore, outBefore));
#endif
    for (; k < n; ++k)
    {
        const double in = x[k];
        const double out = (((b0 * in + b1 * x1) + b2 * x2) - a2 * y2) - a1 * y1;
        x2 = x1, x1 = in, y2 = y1, y1 = out;
        y[k] = static_cast<float>(out);
    }
    state->x1 = x1, state->x2 = x2, state->y1 = y1, state->y2 = y2;
}

void biquadCascade(const float* x, const double* coefficients, float* y, size_t n, BiquadState* first,
                   BiquadState* second)
{
    const double b0 = coefficients[0], b1 = coefficients[1], b2 = coefficients[2];
    const double a1 = coefficients[3], a2 = coefficients[4];
    double p1 = first->x1, p2 = first->x2, q1 = first->y1, q2 = first->y2;
    double u1 = second->x1, u2 = second->x2, v1 = second->y1, v2 = second->y2;
    for (size_t k = 0; k < n; ++k)
    {
        const double in = x[k];
        const double mid = (((b0 * in + b1 * p1) + b2 * p2) - a2 * q2) - a1 * q1;
        p2 = p1, p1 = in, q2 = q1, q1 = mid;
        const double out = (((b0 * mid + b1 * u1) + b2 * u2) - a2 * v2) - a1 * v1;
        u2 = u1, u1 = mid, v2 = v1, v1 = out;
        y[k] = static_cast<float>(out);
    }
    first->x1 = p1, first->x2 = p2, first->y1 = q1, first->y2 = q2;
    second->x1 = u1, second->x2 = u2, second->y1 = v1, second->y2 = v2;
}

#if defined(__SSE2__)
namespace
{
// The histories of a two-section cascade for both channels: lane 0 left, lane 1 right. p and q are the
// first section's inputs and outputs, u and v the second's.
struct StereoHistory
{
    StereoHistory(const BiquadState* left1, const BiquadState* left2, const BiquadState* right1,
                  const BiquadState* right2)
        : p1(_mm_setr_pd(left1->x1, right1->x1)), p2(_mm_setr_pd(left1->x2, right1->x2)),
          q1(_mm_setr_pd(left1->y1, right1->y1)), q2(_mm_setr_pd(left1->y2, right1->y2)),
          u1(_mm_setr_pd(left2->x1, right2->x1)), u2(_mm_setr_pd(left2->x2, right2->x2)),
          v1(_mm_setr_pd(left2->y1, right2->y1)), v2(_mm_setr_pd(left2->y2, right2->y2))
    {
    }

    void store(BiquadState* left1, BiquadState* left2, BiquadState* right1, BiquadState* right2) const
    {
        split(p1, left1->x1, right1->x1), split(p2, left1->x2, right1->x2);
        split(q1, left1->y1, right1->y1), split(q2, left1->y2, right1->y2);
        split(u1, left2->x1, right2->x1), split(u2, left2->x2, right2->x2);
        split(v1, left2->y1, right2->y1), split(v2, left2->y2, right2->y2);
    }

    static void split(__m128d v, double& l, double& r)
    {
        l = _mm_cvtsd_f64(v);
        r = _mm_cvtsd_f64(_mm_unpackhi_pd(v, v));
    }

    __m128d p1, p2, q1, q2, u1, u2, v1, v2;
};

__m128d loadFrame(const float* left, const float* right, size_t k)
{
    return _mm_cvtps_pd(_mm_unpacklo_ps(_mm_load_ss(left + k), _mm_load_ss(right + k)));
}

void storeFrame(__m128d out, float* left, float* right, size_t k)
{
    const __m128 result = _mm_cvtpd_ps(out);
    _mm_store_ss(left + k, result);
    _mm_store_ss(right + k, _mm_shuffle_ps(result, result, _MM_SHUFFLE(1, 1, 1, 1)));
}
} // namespace
#endif

#if defined(TELOMA_AVX2_DISPATCH)
namespace
{
// The cascade with fused multiply-adds, left and right in the two lanes of a register as in the baseline.
// The older history is summed first and the newest values enter last, so that each section's recursion
// waits for one fused multiply-add per sample.
__attribute__((target("avx2,fma"))) void biquadCascadeStereoAvx2(float* left, float* right, const double* c,
                                                                 size_t n, BiquadState* left1,
                                                                 BiquadState* left2, BiquadState* right1,
                                                                 BiquadState* right2)
{
    const __m128d b0 = _mm_set1_pd(c[0]), b1 = _mm_set1_pd(c[1]), b2 = _mm_set1_pd(c[2]);
    const __m128d a1 = _mm_set1_pd(c[3]), a2 = _mm_set1_pd(c[4]);
    StereoHistory h(left1, left2, right1, right2);
    for (size_t k = 0; k < n; ++k)
    {
        const __m128d in = loadFrame(left, right, k);
        const __m128d older1 = _mm_fnmadd_pd(a2, h.q2, _mm_fmadd_pd(b2, h.p2, _mm_mul_pd(b1, h.p1)));
        const __m128d mid = _mm_fnmadd_pd(a1, h.q1, _mm_fmadd_pd(b0, in, older1));
        const __m128d older2 = _mm_fnmadd_pd(a2, h.v2, _mm_fmadd_pd(b2, h.u2, _mm_mul_pd(b1, h.u1)));
        const __m128d out = _mm_fnmadd_pd(a1, h.v1, _mm_fmadd_pd(b0, mid, older2));
        h.p2 = h.p1, h.p1 = in, h.q2 = h.q1, h.q1 = mid;
        h.u2 = h.u1, h.u1 = mid, h.v2 = h.v1, h.v1 = out;
        storeFrame(out, left, right, k);
    }
    h.store(left1, left2, right1, right2);
}
} // namespace
#endif

void biquadCascadeStereo(float* left, float* right, const double* coefficients, size_t n, BiquadState* left1,
                         BiquadState* left2, BiquadState* right1, BiquadState* right2)
{
#if defined(TELOMA_AVX2_DISPATCH)
    if (instructionSet() == InstructionSet::avx2)
    {
        biquadCascadeStereoAvx2(left, right, coefficients, n, left1, left2, right1, right2);
        return;
    }
#endif
#if defined(__SSE2__)
    // Lane 0 carries the left channel, lane 1 the right one: one recursion chain for both.
    const __m128d b0 = _mm_set1_pd(coefficients[0]), b1 = _mm_set1_pd(coefficients[1]);
    const __m128d b2 = _mm_set1_pd(coefficients[2]), a1 = _mm_set1_pd(coefficients[3]);
    const __m128d a2 = _mm_set1_pd(coefficients[4]);
    StereoHistory h(left1, left2, right1, right2);
    for (size_t k = 0; k < n; ++k)
    {
        const __m128d in = loadFrame(left, right, k);
        const __m128d mid = _mm_sub_pd(
            _mm_sub_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(b0, in), _mm_mul_pd(b1, h.p1)), _mm_mul_pd(b2, h.p2)),
                       _mm_mul_pd(a2, h.q2)),
            _mm_mul_pd(a1, h.q1));
        h.p2 = h.p1, h.p1 = in, h.q2 = h.q1, h.q1 = mid;
        const __m128d out =
            _mm_sub_pd(_mm_sub_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(b0, mid), _mm_mul_pd(b1, h.u1)),
                                             _mm_mul_pd(b2, h.u2)),
                                  _mm_mul_pd(a2, h.v2)),
                       _mm_mul_pd(a1, h.v1));
        h.u2 = h.u1, h.u1 = mid, h.v2 = h.v1, h.v1 = out;
        storeFrame(out, left, right, k);
    }
    h.store(left1, left2, right1, right2);
#else
    biquadCascade(left, coefficients, left, n, left1, left2);
    biquadCascade(right, coefficients, right, n, right1, right2);
#endif
}

BiquadState* biquad_createState()
{
    return new BiquadState();
}

void biquad_destroyState(BiquadState* state)
{
    delete state;
}
} // namespace SignalProcessing
