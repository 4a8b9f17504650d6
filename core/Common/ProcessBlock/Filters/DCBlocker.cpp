#include "DCBlocker.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace QuarneDSP
{
void DCBlocker::init(int channels, double rate)
{
    ProcessBlock::init(channels, rate);
    previousInput.assign(static_cast<size_t>(channels), 0.0f);
    previousOutput.assign(static_cast<size_t>(channels), 0.0f);
}

void DCBlocker::clear()
{
    std::fill(previousInput.begin(), previousInput.end(), 0.0f);
    std::fill(previousOutput.begin(), previousOutput.end(), 0.0f);
}

void DCBlocker::process(float* buffer, size_t n, size_t channel, DCBlockerParameters parameters)
{
    if (channel >= previousInput.size())
        return;
    const float r = parameters.coefficient;
    float x1 = previousInput[channel], y1 = previousOutput[channel];
    // Four outputs per step from the last one (y[i+k] = sum r^j d[i+k-j] + r^(k+1) y[i-1]) keep the
    // recursion's dependency chain a quarter as long.
    const float r2 = r * r, r3 = r2 * r, r4 = r2 * r2;
    size_t i = 0;
#if defined(__SSE2__)
    // The four differences in one register, their decaying sums built in two shifted steps.
    const __m128 vr = _mm_set1_ps(r), vr2 = _mm_set1_ps(r2), powers = _mm_setr_ps(r, r2, r3, r4);
    __m128 previous = _mm_set1_ps(x1), last = _mm_set1_ps(y1);
    for (; i + 4 <= n; i += 4)
    {
        const __m128 x = _mm_loadu_ps(buffer + i);
        const __m128 before = _mm_shuffle_ps(_mm_shuffle_ps(previous, x, _MM_SHUFFLE(0, 0, 3, 3)), x,
                                             _MM_SHUFFLE(2, 1, 2, 0)); // x[i-1], x[i], x[i+1], x[i+2]
        __m128 v = _mm_sub_ps(x, before);
        v = _mm_add_ps(v, _mm_mul_ps(vr, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 4))));
        v = _mm_add_ps(v, _mm_mul_ps(vr2, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 8))));
        v = _mm_add_ps(v, _mm_mul_ps(powers, last));
        _mm_storeu_ps(buffer + i, v);
        previous = x;
        last = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3));
    }
    x1 = _mm_cvtss_f32(_mm_shuffle_ps(previous, previous, _MM_SHUFFLE(3, 3, 3, 3)));
    y1 = _mm_cvtss_f32(last);
#endif
    for (; i + 4 <= n; i += 4)
    {
        const float d0 = buffer[i] - x1, d1 = buffer[i + 1] - buffer[i];
        const float d2 = buffer[i + 2] - buffer[i + 1], d3 = buffer[i + 3] - buffer[i + 2];
        x1 = buffer[i + 3];
        const float y0 = d0 + r * y1;
        const float y1n = d1 + r * d0 + r2 * y1;
        const float y2 = d2 + r * d1 + r2 * d0 + r3 * y1;
        const float y3 = d3 + r * d2 + r2 * d1 + r3 * d0 + r4 * y1;
        buffer[i] = y0, buffer[i + 1] = y1n, buffer[i + 2] = y2, buffer[i + 3] = y3;
        y1 = y3;
    }
    for (; i < n; ++i)
    {
        const float x = buffer[i];
        const float y = x - x1 + r * y1;
        x1 = x;
        y1 = y;
        buffer[i] = y;
    }
    // A non-finite input must not poison the history: start again from silence.
    const bool finite = std::isfinite(x1) && std::isfinite(y1);
    previousInput[channel] = finite ? x1 : 0.0f;
    previousOutput[channel] = finite ? y1 : 0.0f;
}
} // namespace QuarneDSP
