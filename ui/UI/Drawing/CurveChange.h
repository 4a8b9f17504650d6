#pragma once
// Where a curve drawn through evenly spaced points changed between two drawings, as a few rectangles
// to repaint instead of the whole view.

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace CurveChange
{
// The curves pass through (i * step, before[i]) and (i * step, after[i]). The width 0 .. step * (n - 1)
// is cut into bands of bandWidth; a band is taken when a point within `margin` of it moved, and spans
// the heights both curves take there widened by `margin` (a stroke's half width and its smoothing).
// Curves of different point counts are all changed: the result is then empty and `everything` true.
struct Area
{
    juce::RectangleList<int> rectangles;
    bool everything = false;
};
Area between(const std::vector<float>& before, const std::vector<float>& after, float step, float bandWidth,
             float margin);
} // namespace CurveChange
