#pragma once
// A small vector icon drawn by the header's and the browser's buttons; every icon fills the box
// (0, 0, width, height) and ignores x and y.

#include <juce_graphics/juce_graphics.h>

class IconPath
{
public:
    virtual ~IconPath() = default;
    virtual juce::Path path(float x, float y, float width, float height) const = 0;
};
