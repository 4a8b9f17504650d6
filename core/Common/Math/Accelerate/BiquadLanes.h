#pragma once
// Two biquad sections with the same coefficients in series, built once per instruction set (see
// InstructionSet.h): on one channel, or on two at once in the two lanes of a pair.

#include "BiquadState.h"

#include <cstddef>

namespace BiquadLanes
{
// coefficients: b0, b1, b2, a1, a2 with a0 = 1; each section's history in its state (the first
// section's, then the second's, per channel). x and y may be the same buffer.
namespace baseline
{
void cascade(const float* x, const double* coefficients, float* y, size_t n, BiquadState* first,
             BiquadState* second);
void cascadeStereo(float* left, float* right, const double* coefficients, size_t n, BiquadState* left1,
                   BiquadState* left2, BiquadState* right1, BiquadState* right2);
} // namespace baseline
namespace avx2
{
void cascade(const float* x, const double* coefficients, float* y, size_t n, BiquadState* first,
             BiquadState* second);
void cascadeStereo(float* left, float* right, const double* coefficients, size_t n, BiquadState* left1,
                   BiquadState* left2, BiquadState* right1, BiquadState* right2);
} // namespace avx2
} // namespace BiquadLanes
