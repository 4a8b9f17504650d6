#pragma once
// The two quality settings: the HQ mode the plug-in plays in, and the one it uses while the host
// renders offline ("Same" as the HQ mode, or a mode of its own). Their values are the kernel's
// qualities: Off 0, 2x 1, 4x 2, 8x 3, 16x 4.

#include <algorithm>

enum class Quality
{
    off,
    x2,
    x4,
    x8,
    x16
};

enum class RenderQuality
{
    same,
    x2,
    x4,
    x8,
    x16
};

namespace Qualities
{
// The choices of each setting.
constexpr int count = 5;

// The choice at an index (undo steps and menus keep indices), the nearest one for an index out of range.
template <typename Choice> constexpr Choice at(int index)
{
    return static_cast<Choice>(std::clamp(index, 0, count - 1));
}

template <typename Choice> constexpr int indexOf(Choice choice)
{
    return static_cast<int>(choice);
}

// The quality an offline render plays in.
constexpr Quality offline(Quality quality, RenderQuality render)
{
    return render == RenderQuality::same ? quality : at<Quality>(indexOf(render));
}
} // namespace Qualities
