#pragma once
// The product's palette and its embedded Oswald fonts, shared by every part of the editor.

#include <juce_graphics/juce_graphics.h>

namespace Quarne
{
inline const juce::Colour blue{0xff00b8f8};
inline const juce::Colour orange{0xffffa600};
inline const juce::Colour yellow{0xffffcc00};
inline const juce::Colour green{0xff54bd61};
inline const juce::Colour red{0xffff6759};
inline const juce::Colour mauve{0xff977be4};
inline const juce::Colour background{0xff1d1d1d};
inline const juce::Colour white{0xffeee2df};
inline const juce::Colour blackScreen{0xff000000};

// Fonts made from the embedded typefaces on first use and kept until the process ends.
juce::Font getFontLight();
juce::Font getFontRegular();
juce::Font getFontBold();
juce::Font getFontExtraLight();
} // namespace Quarne
