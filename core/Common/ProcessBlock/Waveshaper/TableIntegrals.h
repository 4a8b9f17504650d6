#pragma once
// Each frame's running integral beside a table, for the antialiased shaper: at index k of a frame, the
// area under the frame's linear interpolation from its start to sample k, kept as two floats (the value
// rounded to a float, then what the rounding left) so that the difference of two far-apart entries keeps
// its precision.

#include <cstddef>

namespace TableIntegrals
{
// Two floats per sample of `length` samples of whole 2048-sample frames, into out (2 * length floats).
void compute(const float* samples, size_t length, float* out);
} // namespace TableIntegrals
