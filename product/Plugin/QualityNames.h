#pragma once
// The quality setting's choices by name, as the host state, the editor and the renderer write them:
// "Off", "2x", "4x", "8x" for the kernel's qualities 0 to 3.

#include <juce_core/juce_core.h>

namespace QualityNames
{
constexpr int count = 4;

// The name of a quality; anything out of range reads as "Off".
juce::String name(int quality);
// The quality a name stands for, in any case ("8X", "off"); -1 for a name that is none of them.
int fromName(const juce::String& text);
} // namespace QualityNames
