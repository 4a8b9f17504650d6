#pragma once
// The table shaper's arithmetic, built once per instruction set (see InstructionSet.h): each sample,
// clamped to [-1, 1] and bent by the fold, becomes a place in a 2048-sample curve, read with linear
// interpolation from the two frames around the position and crossfaded between them. Antialiased, each
// output is instead the curve's mean over the input's segment between the half-way points before and after
// it (first-order antiderivative anti-aliasing, centred), from the frames' running integrals
// (TableIntegrals' cells). The half-way points come from a four-point interpolation that also makes up for
// the mean's own loss of highs, so that a straight curve passes the band unchanged; the output is two samples
// late.

#include <cstddef>

namespace TableShaperLanes
{
// What one call needs besides its buffer.
struct Shaping
{
    const float* samples;      // the table's frames
    const float* restingFrame; // the one frame to read where the position rests on it, else null
    const float* cells;        // the frames' cells with their running integrals (the antialiased shaper's)
    const float* restingCells; // those of the resting frame
    const float* fold;         // per sample, or null for foldValue throughout
    float foldValue;
    const float* position; // per sample (0..1 across the frames), or null for positionValue throughout
    float positionValue;
    bool folding, bipolar;
    float last, lastPair; // the last frame's index and the last one that starts a pair
};

// What an antialiased shaper carries from one call to the next: its last three inputs, its last half-way
// point and that point's place in the curve.
struct Previous
{
    float inputs[3] = {0.0f, 0.0f, 0.0f};
    float middle = 0.0f, place = 1023.5f;
};
// The samples an antialiased shaper's output is late.
constexpr int antialiasedDelay = 2;

// shapeAntialiased needs scratch for 5 n + 5 floats.
namespace baseline
{
void shape(float* buffer, size_t n, const Shaping& s);
void shapeAntialiased(float* buffer, size_t n, const Shaping& s, Previous& previous, float* scratch);
} // namespace baseline
namespace avx2
{
void shape(float* buffer, size_t n, const Shaping& s);
void shapeAntialiased(float* buffer, size_t n, const Shaping& s, Previous& previous, float* scratch);
} // namespace avx2
} // namespace TableShaperLanes
