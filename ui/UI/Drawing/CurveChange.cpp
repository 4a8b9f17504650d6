#include "CurveChange.h"

#include <algorithm>
#include <cmath>

namespace CurveChange
{
Area between(const std::vector<float>& before, const std::vector<float>& after, float step, float bandWidth,
             float margin)
{
    Area area;
    if (before.size() != after.size() || before.empty() || step <= 0.0f || bandWidth <= 0.0f)
    {
        area.everything = true;
        return area;
    }
    const int last = static_cast<int>(before.size()) - 1;
    const float width = step * static_cast<float>(last);
    const int bands = std::max(1, static_cast<int>(std::ceil(width / bandWidth)));
    for (int b = 0; b < bands; ++b)
    {
        const float x0 = static_cast<float>(b) * bandWidth;
        const float x1 = std::min(width, x0 + bandWidth);
        // Every point of a segment that reaches into the band or its margins.
        const int from = std::clamp(static_cast<int>(std::floor((x0 - margin) / step)), 0, last);
        const int to = std::clamp(static_cast<int>(std::ceil((x1 + margin) / step)), 0, last);
        bool moved = false;
        float top = before[static_cast<size_t>(from)], bottom = top;
        for (int i = from; i <= to; ++i)
        {
            const float y0 = before[static_cast<size_t>(i)], y1 = after[static_cast<size_t>(i)];
            moved = moved || y0 != y1;
            top = std::min({top, y0, y1});
            bottom = std::max({bottom, y0, y1});
        }
        if (!moved)
            continue;
        const float left = b == 0 ? -margin : x0;
        const float right = b == bands - 1 ? width + margin : x1;
        area.rectangles.add(
            juce::Rectangle<float>::leftTopRightBottom(left, top - margin, right, bottom + margin)
                .getSmallestIntegerContainer());
    }
    return area;
}
} // namespace CurveChange
