#include "HalfbandStage.h"

#include "Common/Math/Accelerate/SignalProcessing.h"
#include "Common/Math/Float4.h"
#include "HalfbandCoefficients.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#define TELOMA_HALFBAND_AVX2 1
#include <immintrin.h>
#endif

namespace
{
// The even branch at position p: sum_k c_k (p[-(K - 1 - k)] + p[-(K + k)]), symmetric taps paired.
template <size_t K, typename V> V branch(const std::array<float, K>& c, const float* p)
{
    V sum = Lanes::splat<V>(0.0f);
    for (size_t k = 0; k < K; ++k)
    {
        const V pair = Lanes::load<V>(p - (K - 1 - k)) + Lanes::load<V>(p - (K + k));
        sum = sum + pair * Lanes::splat<V>(c[k]);
    }
    return sum;
}

inline void interleave(float* out, float even, float odd)
{
    out[0] = even;
    out[1] = odd;
}
#if defined(__SSE2__)
inline void interleave(float* out, Lanes::Float4 even, Lanes::Float4 odd)
{
    _mm_storeu_ps(out, _mm_unpacklo_ps(even.v, odd.v));
    _mm_storeu_ps(out + 4, _mm_unpackhi_ps(even.v, odd.v));
}
#endif

#if defined(TELOMA_HALFBAND_AVX2)
// Functions built for AVX2 with FMA (GCC and Clang), called only where the processor has them.
#define TELOMA_EIGHT_LANES __attribute__((target("avx2,fma")))
// The same sums eight outputs at a time, each pair of taps in one fused multiply-add.
template <size_t K> TELOMA_EIGHT_LANES __m256 branchEight(const std::array<float, K>& c, const float* p)
{
    __m256 sum = _mm256_setzero_ps();
    for (size_t k = 0; k < K; ++k)
    {
        const __m256 pair = _mm256_add_ps(_mm256_loadu_ps(p - (K - 1 - k)), _mm256_loadu_ps(p - (K + k)));
        sum = _mm256_fmadd_ps(pair, _mm256_set1_ps(c[k]), sum);
    }
    return sum;
}

// One output with the same operations, so that a sample does not depend on where a call ends.
template <size_t K> TELOMA_EIGHT_LANES float branchOne(const std::array<float, K>& c, const float* p)
{
    __m128 sum = _mm_setzero_ps();
    for (size_t k = 0; k < K; ++k)
    {
        const __m128 pair = _mm_add_ss(_mm_load_ss(p - (K - 1 - k)), _mm_load_ss(p - (K + k)));
        sum = _mm_fmadd_ss(pair, _mm_set_ss(c[k]), sum);
    }
    return _mm_cvtss_f32(sum);
}

// Up: even outputs from the branch, odd ones the input at the centre tap, interleaved.
template <size_t K>
TELOMA_EIGHT_LANES void upEight(const std::array<float, K>& doubled, const float* x, size_t n, float* out)
{
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
    {
        const __m256 even = branchEight<K>(doubled, x + i), odd = _mm256_loadu_ps(x + i - (K - 1));
        const __m256 low = _mm256_unpacklo_ps(even, odd), high = _mm256_unpackhi_ps(even, odd);
        _mm256_storeu_ps(out + 2 * i, _mm256_permute2f128_ps(low, high, 0x20));
        _mm256_storeu_ps(out + 2 * i + 8, _mm256_permute2f128_ps(low, high, 0x31));
    }
    for (; i < n; ++i)
        interleave(out + 2 * i, branchOne<K>(doubled, x + i), *(x + i - (K - 1)));
}

// Splits 2n samples into their even and odd ones.
TELOMA_EIGHT_LANES void splitEight(const float* in, size_t n, float* evens, float* odds)
{
    size_t d = 0;
    for (; d + 8 <= n; d += 8)
    {
        const __m256 a = _mm256_loadu_ps(in + 2 * d), b = _mm256_loadu_ps(in + 2 * d + 8);
        const __m256 e = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0));
        const __m256 o = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
        _mm256_storeu_ps(evens + d, _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(e), 0xD8)));
        _mm256_storeu_ps(odds + d, _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(o), 0xD8)));
    }
    for (; d < n; ++d)
    {
        evens[d] = in[2 * d];
        odds[d] = in[2 * d + 1];
    }
}

// Down: the branch over the even samples plus half the centre tap on the odd ones.
template <size_t K>
TELOMA_EIGHT_LANES void downEight(const std::array<float, K>& taps, const float* even, const float* odd,
                                  size_t n, float* out)
{
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_ps(out + i, _mm256_fmadd_ps(_mm256_loadu_ps(odd + i - K), _mm256_set1_ps(0.5f),
                                                  branchEight<K>(taps, even + i)));
    for (; i < n; ++i)
        out[i] = _mm_cvtss_f32(_mm_fmadd_ss(_mm_load_ss(odd + i - K), _mm_set_ss(0.5f),
                                            _mm_set_ss(branchOne<K>(taps, even + i))));
}
#undef TELOMA_EIGHT_LANES

bool eightAtATime()
{
    return SignalProcessing::instructionSet() == SignalProcessing::InstructionSet::avx2;
}
#endif

void split(const float* in, size_t n, float* evens, float* odds)
{
#if defined(TELOMA_HALFBAND_AVX2)
    if (eightAtATime())
        return splitEight(in, n, evens, odds);
#endif
    size_t d = 0;
#if defined(__SSE2__)
    for (; d + 4 <= n; d += 4)
    {
        const __m128 a = _mm_loadu_ps(in + 2 * d), b = _mm_loadu_ps(in + 2 * d + 4);
        _mm_storeu_ps(evens + d, _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
        _mm_storeu_ps(odds + d, _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
    }
#endif
    for (; d < n; ++d)
    {
        evens[d] = in[2 * d];
        odds[d] = in[2 * d + 1];
    }
}

// Keeps the last `count` samples of a buffer whose first count + n samples are filled.
void keepHistory(std::vector<float>& buffer, size_t count, size_t n)
{
    std::memmove(buffer.data(), buffer.data() + n, count * sizeof(float));
}
} // namespace

template <size_t K>
HalfbandStage<K>::HalfbandStage(const std::array<float, K>& coefficients) : taps(coefficients)
{
    for (size_t k = 0; k < K; ++k)
        doubled[k] = 2.0f * taps[k];
}

template <size_t K> void HalfbandStage<K>::prepare(int channels, size_t maxFrames)
{
    const auto count = static_cast<size_t>(std::max(channels, 0));
    for (auto* buffers : {&upInput, &downEven, &downOdd})
        buffers->assign(count, std::vector<float>(history + maxFrames + 1, 0.0f));
}

template <size_t K> void HalfbandStage<K>::reset()
{
    for (auto* buffers : {&upInput, &downEven, &downOdd})
        for (auto& b : *buffers)
            std::fill(b.begin(), b.end(), 0.0f);
}

template <size_t K> void HalfbandStage<K>::up(size_t channel, size_t n, float* out)
{
    // Zero stuffing leaves two branches: the even outputs are the filter's even taps over the input
    // (times two, for unity gain), the odd outputs the input delayed to the centre tap.
    std::vector<float>& buffer = upInput[channel];
    const float* x = buffer.data() + history;
#if defined(TELOMA_HALFBAND_AVX2)
    if (eightAtATime())
    {
        upEight<K>(doubled, x, n, out);
        keepHistory(buffer, history, n);
        return;
    }
#endif
    Lanes::forEach(n,
                   [&](auto lane, size_t i)
                   {
                       using V = decltype(lane);
                       interleave(out + 2 * i, branch<K, V>(doubled, x + i), Lanes::load<V>(x + i - (K - 1)));
                   });
    keepHistory(buffer, history, n);
}

template <size_t K>
void HalfbandStage<K>::down(size_t channel, const float* in, size_t n, float* out, bool delayed)
{
    // The even input samples meet the even taps, the odd ones only the centre tap. Delayed by one
    // sample, the input's even samples are the odd ones and its odd samples the next even ones (the
    // last waits for the next call).
    float* even = downEven[channel].data() + history;
    float* odd = downOdd[channel].data() + history;
    if (delayed)
        split(in, n, odd, even + 1);
    else
        split(in, n, even, odd);
#if defined(TELOMA_HALFBAND_AVX2)
    if (eightAtATime())
        downEight<K>(taps, even, odd, n, out);
    else
#endif
        Lanes::forEach(n,
                       [&](auto lane, size_t i)
                       {
                           using V = decltype(lane);
                           Lanes::store(out + i, branch<K, V>(taps, even + i) +
                                                     Lanes::load<V>(odd + i - K) * Lanes::splat<V>(0.5f));
                       });
    keepHistory(downEven[channel], history + (delayed ? 1 : 0), n);
    keepHistory(downOdd[channel], history, n);
}

template class HalfbandStage<HalfbandCoefficients::first.size()>;
template class HalfbandStage<HalfbandCoefficients::second.size()>;
template class HalfbandStage<HalfbandCoefficients::third.size()>;
