#pragma once
// The half-band stages' arithmetic, built once per instruction set (see InstructionSet.h): the two
// polyphase branches of a filter of 4K - 1 taps, and the split of a signal into its even and odd samples.
//
// up: the even outputs are the branch over the input x (taps doubled, for unity gain), the odd ones the
// input at the centre tap, interleaved; x has 2K - 1 samples of history before it.
// down: the branch over the even samples plus half the centre tap on the odd ones.
// split: 2n samples into their n even and n odd ones.

#include <cstddef>

namespace HalfbandLanes
{
namespace baseline
{
template <size_t K> void up(const float* doubled, const float* x, size_t n, float* out);
template <size_t K> void down(const float* taps, const float* even, const float* odd, size_t n, float* out);
void split(const float* in, size_t n, float* evens, float* odds);
} // namespace baseline
namespace avx2
{
template <size_t K> void up(const float* doubled, const float* x, size_t n, float* out);
template <size_t K> void down(const float* taps, const float* even, const float* odd, size_t n, float* out);
void split(const float* in, size_t n, float* evens, float* odds);
} // namespace avx2
} // namespace HalfbandLanes
