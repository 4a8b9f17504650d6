#pragma once
// Two biquad sections with the same coefficients in series, built once per instruction set (see
// InstructionSet.h): on one channel, or on two at once in the two lanes of a pair.

#include <cstddef>

namespace BiquadLanes
{
// The cascade's history in double precision: the first section's inputs p and outputs q, the second's
// inputs u and outputs v, each the last and the one before.
struct History
{
    double p1, p2, q1, q2, u1, u2, v1, v2;
};

// coefficients: b0, b1, b2, a1, a2 with a0 = 1. x and y may be the same buffer.
namespace baseline
{
void cascade(const float* x, const double* coefficients, float* y, size_t n, History& h);
void cascadeStereo(float* left, float* right, const double* coefficients, size_t n, History& l, History& r);
} // namespace baseline
namespace avx2
{
void cascade(const float* x, const double* coefficients, float* y, size_t n, History& h);
void cascadeStereo(float* left, float* right, const double* coefficients, size_t n, History& l, History& r);
} // namespace avx2
} // namespace BiquadLanes
