/*
 * Per-instruction-set kernels for the half-band stages, each run through Lanes::forEach so that
 * one lambda serves whatever lane type it hands in. up and down share branch, which sums symmetric
 * tap pairs. Every read reaches backwards into history that the caller keeps in front of each
 * pointer.
 */
#include "HalfbandLanes.h"

#include "Common/Math/Lanes/Lanes.h"
#include "HalfbandCoefficients.h"

namespace HalfbandLanes
{
namespace TELOMA_LANES_TARGET
{
namespace
{
// The even branch at position p: sum_k c_k (p[-(K - 1 - k)] + p[-(K + k)]), symmetric taps paired.
template <size_t K, typename V> V branch(const float* c, const float* p)
{
    // For K = 3 the pairs are p[0] with p[-5], p[-1] with p[-4] and p[-2] with p[-3], so one
    // position reads p[-(2K - 1)] through p[0].
    V sum = Lanes::splat<V>(0.0f);
    for (size_t k = 0; k < K; ++k)
    {
        const V pair = Lanes::load<V>(p - (K - 1 - k)) + Lanes::load<V>(p - (K + k));
        sum = Lanes::mulAdd(pair, Lanes::splat<V>(c[k]), sum);
    }
    return sum;
}
} // namespace

template <size_t K> void up(const float* doubled, const float* x, size_t n, float* out)
{
    Lanes::forEach(n,
                   [&](auto lane, size_t i)
                   {
                       using V = decltype(lane);
                       // Output 2i gets the even branch and output 2i + 1 gets the input K - 1
                       // samples back, which is the sample at the centre tap.
                       Lanes::interleave(out + 2 * i, branch<K, V>(doubled, x + i),
                                         Lanes::load<V>(x + i - (K - 1)));
                   });
}

template <size_t K> void down(const float* taps, const float* even, const float* odd, size_t n, float* out)
{
    Lanes::forEach(n,
                   [&](auto lane, size_t i)
                   {
                       using V = decltype(lane);
                       // odd[i - K] is the odd sample in line with the centre of the even branch's
                       // window, so it meets the centre tap 0.5.
                       Lanes::store(out + i, Lanes::mulAdd(Lanes::load<V>(odd + i - K), Lanes::splat<V>(0.5f),
                                                           branch<K, V>(taps, even + i)));
                   });
}

void split(const float* in, size_t n, float* evens, float* odds)
{
    Lanes::forEach(n,
                   [&](auto lane, size_t i)
                   {
                       decltype(lane) even, odd;
                       Lanes::deinterleave(in + 2 * i, even, odd);
                       Lanes::store(evens + i, even);
                       Lanes::store(odds + i, odd);
                   });
}

// Instantiates up and down for the four coefficient lengths so that HalfbandStage.cpp can call
// them from outside this unit.
#define TELOMA_HALFBAND_SIZE(K)                                                                              \
    template void up<K>(const float*, const float*, size_t, float*);                                         \
    template void down<K>(const float*, const float*, const float*, size_t, float*);
TELOMA_HALFBAND_SIZE(HalfbandCoefficients::first.size())
TELOMA_HALFBAND_SIZE(HalfbandCoefficients::second.size())
TELOMA_HALFBAND_SIZE(HalfbandCoefficients::third.size())
TELOMA_HALFBAND_SIZE(HalfbandCoefficients::fourth.size())
#undef TELOMA_HALFBAND_SIZE
} // namespace TELOMA_LANES_TARGET
} // namespace HalfbandLanes
