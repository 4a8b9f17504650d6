#pragma once
// Each frame's running integral beside a table, for the antialiased shaper, as one four-float cell per
// sample k of a frame: the sample, the next one (the sample itself at a frame's end), and the area under
// the frame's linear interpolation from its start to sample k, kept as two floats (the value rounded to a
// float, then what the rounding left) so that the difference of two far-apart entries keeps its
// precision. One load of a cell gives what a mean over the cell needs.

#include <cstddef>

namespace TableIntegrals
{
constexpr size_t cellSize = 4;

// The cells of `length` samples of whole 2048-sample frames, into out (cellSize * length floats).
void compute(const float* samples, size_t length, float* out);
} // namespace TableIntegrals
