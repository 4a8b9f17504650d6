#include "TableWaveshaper.h"

#include "Common/Math/Float4.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__) && defined(__GNUC__)
#define TELOMA_SHAPER_AVX2 1
#include <immintrin.h>
#endif

void TableWaveshaper::setTable(const float* samples, size_t length)
{
    table.store(samples, std::memory_order_relaxed);
    frameCount.store(std::max<size_t>(1, length / frameLength), std::memory_order_release);
}

namespace
{
// The frame at whole offset o read at position p (0..2047) with linear interpolation, as tableRead does.
template <typename V> V readAt(const float* table, V o, V p)
{
    const V held = Lanes::clip(p, 0.0f, 2047.0f);
    const V k = Lanes::min(Lanes::truncate(held), 2046.0f);
    V t0, t1;
    Lanes::gatherPair(table, o + k, t0, t1);
    return t0 + (held - k) * (t1 - t0);
}

// 1 - clip(|position - frame|, 0, 1): the frame's share of the crossfade.
template <typename V> V weightOf(V position, V frame)
{
    return Lanes::clip(Lanes::abs(position + -frame), 0.0f, 1.0f) * -1.0f + 1.0f;
}

// What one call needs besides its buffer, the same for every lane width.
struct Shaping
{
    const float* samples;
    const float* restingFrame;
    BlockParameter fold, position;
    bool folding, bipolar, resting;
    float last, lastPair;
};

#if defined(TELOMA_SHAPER_AVX2)
// Functions built for AVX2 (GCC and Clang), called only where the processor has it.
#define TELOMA_EIGHT_LANES __attribute__((target("avx2")))
// Eight lanes: Lanes' operations with their operand order (which decides between zeros of two signs).
namespace Eight
{
TELOMA_EIGHT_LANES inline __m256 splat(float v)
{
    return _mm256_set1_ps(v);
}
TELOMA_EIGHT_LANES inline __m256 min(__m256 a, __m256 b)
{
    return _mm256_min_ps(b, a);
}
TELOMA_EIGHT_LANES inline __m256 max(__m256 a, __m256 b)
{
    return _mm256_max_ps(b, a);
}
TELOMA_EIGHT_LANES inline __m256 clip(__m256 a, float lo, float hi)
{
    return _mm256_min_ps(_mm256_max_ps(a, splat(lo)), splat(hi));
}
TELOMA_EIGHT_LANES inline __m256 abs(__m256 a)
{
    return _mm256_andnot_ps(splat(-0.0f), a);
}
TELOMA_EIGHT_LANES inline __m256 truncate(__m256 a)
{
    return _mm256_cvtepi32_ps(_mm256_cvttps_epi32(a));
}
TELOMA_EIGHT_LANES inline __m256 readAt(const float* table, __m256 o, __m256 p)
{
    const __m256 held = clip(p, 0.0f, 2047.0f);
    const __m256 k = min(truncate(held), splat(2046.0f));
    // Each lane's two neighbours in one 64-bit element: two gathers of four pairs, then sorted into
    // the two results in lane order.
    const __m256i at = _mm256_cvttps_epi32(_mm256_add_ps(o, k));
    const auto* pairs = reinterpret_cast<const double*>(table);
    const __m256d none = _mm256_setzero_pd(), all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    const __m256 low =
        _mm256_castpd_ps(_mm256_mask_i32gather_pd(none, pairs, _mm256_castsi256_si128(at), all, 4));
    const __m256 high =
        _mm256_castpd_ps(_mm256_mask_i32gather_pd(none, pairs, _mm256_extracti128_si256(at, 1), all, 4));
    const __m256 t0 = _mm256_castpd_ps(
        _mm256_permute4x64_pd(_mm256_castps_pd(_mm256_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0))), 0xD8));
    const __m256 t1 = _mm256_castpd_ps(
        _mm256_permute4x64_pd(_mm256_castps_pd(_mm256_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1))), 0xD8));
    return _mm256_add_ps(t0, _mm256_mul_ps(_mm256_sub_ps(held, k), _mm256_sub_ps(t1, t0)));
}
TELOMA_EIGHT_LANES inline __m256 weightOf(__m256 position, __m256 frame)
{
    const __m256 distance = abs(_mm256_add_ps(position, _mm256_xor_ps(frame, splat(-0.0f))));
    return _mm256_add_ps(_mm256_mul_ps(clip(distance, 0.0f, 1.0f), splat(-1.0f)), splat(1.0f));
}
} // namespace Eight

// The lanes eight at a time: the operations of the four-lane pass in the same order, each exact in
// IEEE arithmetic (no fused multiply-add), so every sample is the same to the bit. Returns how many
// samples it did (a multiple of eight).
TELOMA_EIGHT_LANES size_t shapeEightAtATime(float* buffer, size_t n, const Shaping& s)
{
    using namespace Eight;
    const __m256 foldFactor = splat(Waveshaper::foldFactor), one = splat(1.0f), half = splat(0.5f);
    // Two passes, the places in the curve and then the reads, so that more samples are under way
    // at once than a single pass with the division and the loads in one chain allows.
    const size_t whole = n / 8 * 8;
    for (size_t i = 0; i < whole; i += 8)
    {
        __m256 x = clip(_mm256_loadu_ps(buffer + i), -1.0f, 1.0f);
        if (!s.bipolar)
            x = _mm256_add_ps(_mm256_mul_ps(x, half), half);
        if (s.folding)
        {
            const __m256 amount = s.fold.useBuffer ? _mm256_loadu_ps(s.fold.buffer + i) : splat(s.fold.value);
            const __m256 k = _mm256_mul_ps(amount, foldFactor);
            const __m256 numerator = _mm256_mul_ps(x, _mm256_sub_ps(one, k));
            const __m256 bend = _mm256_mul_ps(_mm256_mul_ps(abs(x), k), splat(-2.0f));
            x = _mm256_div_ps(numerator, _mm256_add_ps(_mm256_add_ps(bend, k), one));
        }
        if (!s.bipolar)
            x = _mm256_add_ps(_mm256_mul_ps(x, splat(2.0f)), splat(-1.0f));
        _mm256_storeu_ps(buffer + i, _mm256_add_ps(_mm256_mul_ps(x, splat(1023.5f)), splat(1023.5f)));
    }
    for (size_t i = 0; i < whole; i += 8)
    {
        const __m256 index = _mm256_loadu_ps(buffer + i);
        if (s.resting)
        {
            _mm256_storeu_ps(buffer + i, readAt(s.restingFrame, _mm256_setzero_ps(), index));
            continue;
        }
        const __m256 at =
            s.position.useBuffer ? _mm256_loadu_ps(s.position.buffer + i) : splat(s.position.value);
        const __m256 framePosition = clip(_mm256_mul_ps(at, splat(s.last)), 0.0f, s.last);
        // Lanes::floor: the truncation, one less where it rounded up.
        const __m256 truncated = truncate(framePosition);
        const __m256 below =
            _mm256_sub_ps(truncated, _mm256_and_ps(_mm256_cmp_ps(truncated, framePosition, _CMP_GT_OQ), one));
        const __m256 first = max(min(below, splat(s.lastPair)), _mm256_setzero_ps());
        const __m256 second = min(_mm256_add_ps(first, one), splat(s.last));
        const __m256 out = _mm256_mul_ps(readAt(s.samples, _mm256_mul_ps(first, splat(2048.0f)), index),
                                         weightOf(framePosition, first));
        _mm256_storeu_ps(
            buffer + i,
            _mm256_add_ps(_mm256_mul_ps(readAt(s.samples, _mm256_mul_ps(second, splat(2048.0f)), index),
                                        weightOf(framePosition, _mm256_add_ps(first, one))),
                          out));
    }
    return whole;
}
#undef TELOMA_EIGHT_LANES
#endif
} // namespace

void TableWaveshaper::process(float* buffer, size_t n, size_t, TableWaveshaperParameters parameters)
{
    const size_t frames = frameCount.load(std::memory_order_acquire);
    const float* samples = table.load(std::memory_order_relaxed);
    if (samples == nullptr || n == 0)
        return;
    const bool folding = !parameters.fold.isZero(n), bipolar = parameters.foldBipolar;
    const auto last = static_cast<float>(frames - 1);
    const float lastPair = std::max(last - 1.0f, 0.0f);

    // One pass per sample: clamp, bend by the fold, then read the two frames around the position and
    // crossfade them (only those two have a share). Each step is the arithmetic of the block it stands
    // for (clip, Waveshaper, tableRead, the frame weights), so the result is theirs to the bit. A position
    // that rests on one frame over the call reads that frame alone (its weight is exactly 1).
    Shaping s{samples, nullptr, parameters.fold, parameters.position, folding, bipolar,
              false,   last,    lastPair};
    s.resting = !s.position.useBuffer && s.position.value * last == std::floor(s.position.value * last) &&
                s.position.value * last >= 0.0f && s.position.value * last <= last;
    s.restingFrame = samples + static_cast<size_t>(s.resting ? s.position.value * last : 0.0f) * frameLength;
    size_t done = 0;
#if defined(TELOMA_SHAPER_AVX2)
    if (SignalProcessing::instructionSet() == SignalProcessing::InstructionSet::avx2)
        done = shapeEightAtATime(buffer, n, s);
#endif
    float* rest = buffer + done;
    const float* restFold = s.fold.useBuffer ? s.fold.buffer + done : nullptr;
    const float* restPosition = s.position.useBuffer ? s.position.buffer + done : nullptr;
    Lanes::forEach(n - done,
                   [&](auto lane, size_t i)
                   {
                       using V = decltype(lane);
                       V x = Lanes::clip(Lanes::load<V>(rest + i), -1.0f, 1.0f);
                       if (!bipolar)
                           x = x * 0.5f + 0.5f;
                       if (folding)
                       {
                           const V amount = restFold != nullptr ? Lanes::load<V>(restFold + i)
                                                                : Lanes::splat<V>(s.fold.value);
                           x = Waveshaper::sigmoid(x, amount * Waveshaper::foldFactor);
                       }
                       if (!bipolar)
                           x = x * 2.0f + -1.0f;
                       const V index = x * 1023.5f + 1023.5f;
                       if (s.resting)
                       {
                           Lanes::store(rest + i, readAt(s.restingFrame, Lanes::splat<V>(0.0f), index));
                           return;
                       }
                       const V at = restPosition != nullptr ? Lanes::load<V>(restPosition + i)
                                                            : Lanes::splat<V>(s.position.value);
                       const V framePosition = Lanes::clip(at * last, 0.0f, last);
                       const V first = Lanes::max(Lanes::min(Lanes::floor(framePosition), lastPair), 0.0f);
                       const V second = Lanes::min(first + 1.0f, last);
                       const V out = readAt(samples, first * 2048.0f, index) * weightOf(framePosition, first);
                       Lanes::store(rest + i, readAt(samples, second * 2048.0f, index) *
                                                      weightOf(framePosition, first + 1.0f) +
                                                  out);
                   });
}
