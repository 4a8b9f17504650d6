#pragma once
// The table shaper's arithmetic, built once per instruction set (see InstructionSet.h): each sample,
// clamped to [-1, 1] and bent by the fold, becomes a place in a 2048-sample curve, read with linear
// interpolation from the two frames around the position and crossfaded between them.

#include <cstddef>

namespace TableShaperLanes
{
// What one call needs besides its buffer.
struct Shaping
{
    const float* samples;      // the table's frames
    const float* restingFrame; // the one frame to read where the position rests on it, else null
    const float* fold;         // per sample, or null for foldValue throughout
    float foldValue;
    const float* position; // per sample (0..1 across the frames), or null for positionValue throughout
    float positionValue;
    bool folding, bipolar;
    float last, lastPair; // the last frame's index and the last one that starts a pair
};

namespace baseline
{
void shape(float* buffer, size_t n, const Shaping& s);
}
namespace avx2
{
void shape(float* buffer, size_t n, const Shaping& s);
}
} // namespace TableShaperLanes
