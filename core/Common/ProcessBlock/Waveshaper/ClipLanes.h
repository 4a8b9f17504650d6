#pragma once
// What the hard clip to [-1, 1] cuts off, antialiased, built once per instruction set (see
// InstructionSet.h): for each input, the cut's mean over the input's segment between the half-way points
// before and after it (first-order antiderivative anti-aliasing of the clip, centred), one sample late.
// The clip's own mean over a segment never leaves [-1, 1].

#include <cstddef>

namespace ClipLanes
{
// What the clip carries from one call to the next: its last input and its last half-way point.
struct Previous
{
    float input = 0.0f, middle = 0.0f;
};
// The samples the cut is late.
constexpr int delay = 1;

// buffer's n inputs become the cut (0 where nothing is cut); true when anything was cut. Scratch for
// 2 n + 2 floats.
namespace baseline
{
bool cutAntialiased(float* buffer, size_t n, Previous& previous, float* scratch);
}
namespace avx2
{
bool cutAntialiased(float* buffer, size_t n, Previous& previous, float* scratch);
}
} // namespace ClipLanes
