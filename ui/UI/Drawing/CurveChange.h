#pragma once
// Where a curve drawn through evenly spaced points changed between two drawings: one rectangle per
// column of the view in which it moved, instead of the whole view. Few columns: JUCE's software
// renderer clips every path and image to the region a window repaints, which costs more the more
// rectangles that region has.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace CurveChange
{
// The curves pass through (i * step, before[i]) and (i * step, after[i]). A column of the width is
// taken when a point within `margin` of it moved, and spans the heights both curves take there widened
// by `margin` (a stroke's reach beyond the curve and its smoothing). Curves of different point counts
// are all changed: the result is then empty and `everything` true.
struct Area
{
    std::vector<juce::Rectangle<int>> rectangles;
    bool everything = false;
};
Area between(const std::vector<float>& before, const std::vector<float>& after, float step, int width,
             int columns, float margin);
// Asks the component to repaint the area: its rectangles, or all of it.
void repaint(juce::Component& component, const Area& area);
} // namespace CurveChange
