/*
 * Compares two samplings of a curve column by column and collects one repaint rectangle for each
 * column where a nearby point moved. When the samplings cannot be compared it asks for a full
 * repaint instead.
 */
#include "CurveChange.h"

#include <algorithm>
#include <cmath>

namespace
{
// The left edge of column k of n over a width, in whole pixels.
int columnEdge(int k, int columns, int width)
{
    // Computed in 64 bits so k times width cannot overflow; the edges fall on whole pixels, e.g.
    // 10 pixels in 4 columns give 0, 2, 5, 7, 10.
    return static_cast<int>(static_cast<long long>(k) * width / columns);
}
} // namespace

namespace CurveChange
{
Area between(const std::vector<float>& before, const std::vector<float>& after, float step, int width,
             int columns, float margin)
{
    Area area;
    // Mismatched or empty samplings, or a step, width or column count of zero or less, give
    // everything with no rectangles.
    if (before.size() != after.size() || before.empty() || step <= 0.0f || width <= 0 || columns <= 0)
    {
        area.everything = true;
        return area;
    }
    const int last = static_cast<int>(before.size()) - 1;
    for (int c = 0; c < columns; ++c)
    {
        const int x0 = columnEdge(c, columns, width), x1 = columnEdge(c + 1, columns, width);
        // Every point of a segment that reaches into the column or its margins.
        const int from =
            std::clamp(static_cast<int>(std::floor((static_cast<float>(x0) - margin) / step)), 0, last);
        const int to =
            std::clamp(static_cast<int>(std::ceil((static_cast<float>(x1) + margin) / step)), 0, last);
        bool moved = false;
        // Bounds start from one real point; the min and max over both curves then cover every
        // point in range.
        float top = before[static_cast<size_t>(from)], bottom = top;
        for (int i = from; i <= to; ++i)
        {
            const float y0 = before[static_cast<size_t>(i)], y1 = after[static_cast<size_t>(i)];
            moved = moved || y0 != y1;
            top = std::min({top, y0, y1});
            bottom = std::max({bottom, y0, y1});
        }
        // Unmoved columns add nothing, so identical curves give an empty area with everything
        // false and nothing repaints.
        if (!moved)
            continue;
        // Full column width; vertically the union of both curves' heights widened by the margin
        // and rounded outward.
        area.rectangles.push_back(
            juce::Rectangle<int>::leftTopRightBottom(x0, static_cast<int>(std::floor(top - margin)), x1,
                                                     static_cast<int>(std::ceil(bottom + margin))));
    }
    return area;
}

void repaint(juce::Component& component, const Area& area)
{
    if (area.everything)
        component.repaint();
    else
        for (const auto& rectangle : area.rectangles)
            component.repaint(rectangle);
}
} // namespace CurveChange
