#pragma once
// The quality settings' choices by name, as the host state, the editor and the renderer write them:
// "Off", "2x", "4x", "8x", "16x" for the quality; "Same", "2x", "4x", "8x", "16x" for the render quality.

#include "Quality.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace QualityNames
{
juce::String name(Quality quality);
juce::String name(RenderQuality quality);

// The choice a name stands for, in any case ("16X", "off"); none for a name that is none of them.
template <typename Choice> std::optional<Choice> fromName(const juce::String& text);

// The names in order, in lower case and joined: "off, 2x, 4x, 8x or 16x", as options take them.
template <typename Choice> juce::String listed();
} // namespace QualityNames
