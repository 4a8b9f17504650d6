/*
 * Provides the vector routines kernels run on audio buffers: element-wise arithmetic and math
 * functions, ramps, clipping, table lookup, statistics, a one-pole smoother and biquad filters.
 * Most take raw pointers and a count n; some loop plainly, others work four or two values at a
 * time through the Lanes helpers, with a scalar tail for the rest. The biquad routines carry their
 * history in BiquadState objects made by biquad_createState and freed by biquad_destroyState. init
 * seeds the C random generator that DSPKernel::randomize draws from.
 */
#include "SignalProcessing.h"

#include "BiquadLanes.h"
#include "BiquadState.h"
#include "Common/Math/FastMath.h"
#include "Common/Math/Lanes/InstructionSet.h"
#include "Common/Math/Lanes/Lanes.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <type_traits>
#include <utility>

namespace SignalProcessing
{
void init()
{
    // Every DSPKernel::init reseeds the process-wide generator from the current time.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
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

// Rounds toward zero and keeps the result a float: -1.7 gives -1.
void truncToInt(const float* a, float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c[i] = std::trunc(a[i]);
}

// nearbyint follows the current rounding mode, which by default rounds halves to even: 2.5 gives 2
// and 3.5 gives 4.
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

// The base is c and the exponent is s, while a only receives the result: c[i] = 2 with s = 3
// writes 8.
void pow_s(float* a, float s, const float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        a[i] = std::pow(c[i], s);
}

// As pow_s, but with a per-sample exponent b: a[i] = c[i] raised to b[i].
void pow(float* a, const float* b, const float* c, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        a[i] = std::pow(c[i], b[i]);
}

void clip(const float* a, float lo, float hi, float* c, size_t n)
{
    // lo for a NaN sample, so a clipped buffer is always finite.
    Lanes::forEach(n,
                   [&](auto lane, size_t i)
                   {
                       using V = decltype(lane);
                       Lanes::store(c + i, Lanes::clip(Lanes::load<V>(a + i), lo, hi));
                   });
}

// Leaves in a the part of each sample that lies outside [lo, hi] and reports whether any of it was
// nonzero. With lo -1 and hi 1, 1.5 becomes 0.5, -2 becomes -1 and 0.3 becomes 0.
bool clipResidual(float* a, float lo, float hi, size_t n)
{
    // Whether anything was cut is gathered as a mask, which carries no long chain from one step to the next.
    Lanes::Wide cut = Lanes::splat<Lanes::Wide>(0.0f);
    Lanes::One cutInRest{0.0f};
    Lanes::forEach(n,
                   [&](auto lane, size_t i)
                   {
                       using V = decltype(lane);
                       const V v = Lanes::load<V>(a + i);
                       const V residual = v - Lanes::clip(v, lo, hi);
                       Lanes::store(a + i, residual);
                       if constexpr (std::is_same_v<V, Lanes::One>)
                           cutInRest = Lanes::bitOr(cutInRest, Lanes::nonZeroMask(residual));
                       else
                           cut = Lanes::bitOr(cut, Lanes::nonZeroMask(residual));
                   });
    // cutInRest gathers the single-lane steps and cut the wide ones, so both are checked.
    return Lanes::anyBit(cut) || Lanes::anyBit(cutInRest);
}

void limit(const float* a, float s1, float s2, float* c, size_t n)
{
    // Each output is s2 or -s2: a sample equal to s1 gives s2, and a NaN gives -s2.
    for (size_t i = 0; i < n; ++i)
        c[i] = a[i] >= s1 ? s2 : -s2;
}

void threshold(const float* a, float s, float* c, size_t n)
{
    // Applies a lower bound only: values below s become s, and a NaN becomes s too.
    for (size_t i = 0; i < n; ++i)
        c[i] = a[i] >= s ? a[i] : s;
}

void ramp(float start, float step, float* c, size_t n)
{
    // Each value comes from its index rather than from adding step repeatedly, so rounding does
    // not accumulate.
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
    // The index of each lane counted up as the loop goes (whole numbers below 2^24 are exact).
    using Lanes::Float4;
    Float4 index = Lanes::iota<Float4>();
    size_t i = 0;
    for (; i + 4 <= n; i += 4)
    {
        Lanes::store(c + i, Lanes::clip(start + index * step, lo, hi));
        index = index + 4.0f;
    }
    // The tail uses the same start + i * step formula, so it continues the vector part exactly.
    for (; i < n; ++i)
        Lanes::store(c + i,
                     Lanes::clip(start + Lanes::splat<Lanes::One>(static_cast<float>(i)) * step, lo, hi));
}

// Writes the fractional part of start + i * step, a wrapped phase: start 0.75 and step 0.5 give
// 0.75, 0.25, 0.75.
void wrappedRamp(double start, double step, float* c, size_t n)
{
    size_t i = 0;
    // Where every value is within reach of 32-bit integers and not negative, the whole part is a
    // truncation: two values per step.
    const double end = start + static_cast<double>(n) * step;
    if (start >= 0.0 && end >= 0.0 && start < 2147483647.0 && end < 2147483647.0)
        for (; i + 2 <= n; i += 2)
        {
            const Lanes::Double2 index = Lanes::pair(static_cast<double>(i), static_cast<double>(i + 1));
            const Lanes::Double2 p = Lanes::splat2(start) + index * Lanes::splat2(step);
            Lanes::storeTwo(c + i, p - Lanes::truncate(p));
        }
    for (; i < n; ++i)
    {
        const double p = start + static_cast<double>(i) * step;
        // Outside that range the floor is taken, so a negative phase such as -0.25 gives 0.75.
        c[i] = static_cast<float>(p - FastMath::floor(p));
    }
}

void frac(float* a, size_t n)
{
    Lanes::forEach(n,
                   [&](auto lane, size_t i)
                   {
                       using V = decltype(lane);
                       Lanes::store(a + i, Lanes::frac(Lanes::load<V>(a + i)));
                   });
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
        // A table with one entry gives a constant output.
        fill(c, t[0], n);
        return;
    }
    // Positions are held inside [0, m - 1] (a NaN position reads t[0]); the pair read starts at most at
    // m - 2, so that both its entries are inside the table.
    const float last = static_cast<float>(m - 1), lastPair = static_cast<float>(m - 2);
    Lanes::forEach(n,
                   [&](auto lane, size_t i)
                   {
                       using V = decltype(lane);
                       const V p = Lanes::clip(Lanes::load<V>(a + i), 0.0f, last);
                       // With m = 4, position 3 stays 3 and k = 2, giving t[2] + 1 * (t[3] - t[2])
                       // = t[3]. Position 1.25 gives t[1] + 0.25 * (t[2] - t[1]).
                       const V k = Lanes::min(Lanes::truncate(p), lastPair);
                       V t0, t1;
                       Lanes::gatherPair(t, k, t0, t1);
                       Lanes::store(c + i, t0 + (p - k) * (t1 - t0));
                   });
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
    // Because the search starts from 0, the result is never negative and is 0 for an empty buffer.
    Lanes::Float4 largest = Lanes::splat<Lanes::Float4>(0.0f);
    for (; i + 4 <= n; i += 4)
        largest = Lanes::max(largest, Lanes::abs(Lanes::load<Lanes::Float4>(a + i)));
    float m = Lanes::reduceMax(largest);
    for (; i < n; ++i)
        m = Lanes::max(m, Lanes::abs(a[i]));
    r = m;
}

void minMax(const float* a, float& rMin, float& rMax, size_t n)
{
    if (n == 0)
    {
        // An empty buffer reports 0 for both.
        rMin = rMax = 0.0f;
        return;
    }
    using Lanes::Float4;
    float lo = a[0], hi = a[0];
    size_t i = 1;
    // Below 8 samples the scalar loop does all the work from a[1]. Otherwise the first four
    // samples seed the lanes, and the scalar loop takes the last zero to three.
    if (n >= 8)
    {
        // Two running minima and maxima, so that each step waits for the one two steps back.
        Float4 low = Lanes::load<Float4>(a), high = low, low2 = low, high2 = low;
        for (i = 4; i + 8 <= n; i += 8)
        {
            const Float4 v = Lanes::load<Float4>(a + i), w = Lanes::load<Float4>(a + i + 4);
            low = Lanes::min(low, v);
            high = Lanes::max(high, v);
            low2 = Lanes::min(low2, w);
            high2 = Lanes::max(high2, w);
        }
        for (; i + 4 <= n; i += 4)
        {
            const Float4 v = Lanes::load<Float4>(a + i);
            low = Lanes::min(low, v);
            high = Lanes::max(high, v);
        }
        lo = Lanes::reduceMin(Lanes::min(low, low2));
        hi = Lanes::reduceMax(Lanes::max(high, high2));
    }
    for (; i < n; ++i)
    {
        lo = Lanes::min(lo, a[i]);
        hi = Lanes::max(hi, a[i]);
    }
    rMin = lo;
    rMax = hi;
}

// Both wrappers return 0 for an empty buffer, through minMax.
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

// The strict comparison keeps the first of equal maxima: {2, 5, 5} gives 5 at index 1. An empty
// buffer gives 0 at index 0.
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

// A crossing is a change of sign, where 0 counts as non-negative. lastIndex is the sample just
// after the last crossing counted, and counting stops at limit. {1, -1, 2} gives count 2 and
// lastIndex 2; with limit 1 it gives count 1 and lastIndex 1.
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
    // Squares are summed in double so that long buffers lose little precision.
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i)
        sum += static_cast<double>(a[i]) * a[i];
    r = static_cast<float>(std::sqrt(sum / static_cast<double>(n)));
}

void mod(const float* a, const float* b, float* c, size_t n)
{
    // fmod keeps the sign of a: -5 mod 3 gives -2.
    for (size_t i = 0; i < n; ++i)
        c[i] = std::fmod(a[i], b[i]);
}

void interleaveStereo(const float* l, const float* r, float* c, size_t n)
{
    // c must hold 2n values, left then right for each frame.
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

// Smooths x in place with y = beta * y[-1] + alpha * x, with state carrying y[-1] between calls.
// With alpha 0.5, state 0 and an input of ones, the outputs are 0.5, 0.75, 0.875, 0.9375.
void onePole(float* x, size_t n, float alpha, float& state)
{
    using Lanes::Float4;
    const float beta = 1.0f - alpha;
    // Four outputs per step, y[i+k] = beta^(k+1) y[i-1] + sum_j<=k beta^(k-j) alpha x[i+j], so that the
    // recursion waits for the previous output once per four samples.
    const float betaPowers[4] = {beta, beta * beta, beta * beta * beta, beta * beta * beta * beta};
    const Float4 a = Lanes::splat<Float4>(alpha), b = Lanes::splat<Float4>(beta);
    const Float4 bb = Lanes::splat<Float4>(beta * beta), powers = Lanes::load<Float4>(betaPowers);
    Float4 last = Lanes::splat<Float4>(state);
    size_t i = 0;
    for (; i + 4 <= n; i += 4)
    {
        Float4 v = Lanes::load<Float4>(x + i) * a;
        // After the two shifted adds, lane k holds the beta-weighted sum of inputs 0..k, a prefix
        // sum built in two steps.
        v = v + Lanes::shiftUp<1>(v) * b;
        v = v + Lanes::shiftUp<2>(v) * bb;
        v = v + powers * last;
        Lanes::store(x + i, v);
        // The last output is copied to every lane for the next block's history term.
        last = Lanes::broadcastLast(v);
    }
    float y = Lanes::firstLane(last);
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
    using Lanes::Double2;
    using Lanes::pair;
    using Lanes::splat2;
    const double b0 = coefficients[0], b1 = coefficients[1], b2 = coefficients[2];
    const double a1 = coefficients[3], a2 = coefficients[4];
    double x1 = state->x1, x2 = state->x2, y1 = state->y1, y2 = state->y2;
    // Four outputs per step, so that the recursion waits for the previous outputs once per four samples:
    // the feed-forward part f[j] = b0 x[j] + b1 x[j-1] + b2 x[j-2] is filtered through the first four terms
    // h of the impulse response of 1 / (1 + a1 z^-1 + a2 z^-2), and the history y[-1], y[-2] enters
    // through the responses c and d to each of them alone. Pairs of samples share a lane pair.
    const double h1 = -a1, h2 = a1 * a1 - a2, h3 = -a1 * h2 - a2 * h1;
    // c[j] is the output at step j for y[-1] = 1 alone, and d[j] for y[-2] = 1 alone. c0 = -a1 and
    // d0 = -a2, then both follow y[j] = -a1 y[j-1] - a2 y[j-2].
    const double c0 = -a1, c1 = -a1 * c0 - a2, c2 = -a1 * c1 - a2 * c0, c3 = -a1 * c2 - a2 * c1;
    const double d0 = -a2, d1 = -a1 * d0, d2 = -a1 * d1 - a2 * d0, d3 = -a1 * d2 - a2 * d1;
    const Double2 vb0 = splat2(b0), vb1 = splat2(b1), vb2 = splat2(b2);
    const Double2 vh1 = splat2(h1), vh2 = splat2(h2), vh3 = splat2(h3);
    const Double2 c01 = pair(c0, c1), c23 = pair(c2, c3), d01 = pair(d0, d1), d23 = pair(d2, d3);
    Double2 inBefore = pair(x2, x1), outBefore = pair(y2, y1); // x[k-2], x[k-1]; y likewise
    size_t k = 0;
    for (; k + 4 <= n; k += 4)
    {
        const Double2 in01 = Lanes::loadTwo(x + k), in23 = Lanes::loadTwo(x + k + 2);
        const Double2 in12 = pair(Lanes::high(in01), Lanes::low(in23));
        const Double2 before01 = pair(Lanes::high(inBefore), Lanes::low(in01)); // x[k-1], x0
        const Double2 f01 = (vb0 * in01 + vb1 * before01) + vb2 * inBefore;
        const Double2 f23 = (vb0 * in23 + vb1 * in12) + vb2 * in01;
        // f0 shifts f by one sample, so g0 = f0 and g1 = f1 + h1 f0. g23 adds up to three earlier
        // terms in the same way, for example g3 = f3 + h1 f2 + h2 f1 + h3 f0.
        const Double2 f0 = pair(0.0, Lanes::low(f01));
        const Double2 f12 = pair(Lanes::high(f01), Lanes::low(f23));
        const Double2 g01 = f01 + vh1 * f0;
        const Double2 g23 = (f23 + vh1 * f12) + (vh2 * f01 + vh3 * f0);
        // y[-1] sits in the high lane of outBefore and y[-2] in the low one.
        const Double2 last = splat2(Lanes::high(outBefore)), second = splat2(Lanes::low(outBefore));
        const Double2 out01 = g01 + (c01 * last + d01 * second);
        const Double2 out23 = g23 + (c23 * last + d23 * second);
        Lanes::storeTwo(y + k, out01);
        Lanes::storeTwo(y + k + 2, out23);
        inBefore = in23;
        outBefore = out23;
    }
    // The scalar tail resumes from the history the blocks left.
    x2 = Lanes::low(inBefore), x1 = Lanes::high(inBefore);
    y2 = Lanes::low(outBefore), y1 = Lanes::high(outBefore);
    for (; k < n; ++k)
    {
        const double in = x[k];
        // Uses the same order as the blocks: feed-forward terms first, the newest output last.
        const double out = (((b0 * in + b1 * x1) + b2 * x2) - a2 * y2) - a1 * y1;
        x2 = x1, x1 = in, y2 = y1, y1 = out;
        y[k] = static_cast<float>(out);
    }
    state->x1 = x1, state->x2 = x2, state->y1 = y1, state->y2 = y2;
}

void biquadCascade(const float* x, const double* coefficients, float* y, size_t n, BiquadState* first,
                   BiquadState* second)
{
    // Runs the BiquadLanes build chosen for the running instruction set; first and second hold the
    // two sections' history.
    TELOMA_DISPATCH(BiquadLanes, cascade)(x, coefficients, y, n, first, second);
}

void biquadCascadeStereo(float* left, float* right, const double* coefficients, size_t n, BiquadState* left1,
                         BiquadState* left2, BiquadState* right1, BiquadState* right2)
{
    TELOMA_DISPATCH(BiquadLanes, cascadeStereo)(left, right, coefficients, n, left1, left2, right1, right2);
}

BiquadState* biquad_createState()
{
    // The caller owns the state and releases it through biquad_destroyState.
    return new BiquadState();
}

void biquad_destroyState(BiquadState* state)
{
    delete state;
}
} // namespace SignalProcessing
