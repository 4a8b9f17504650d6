#pragma once
// The randomise icon: a rounded die showing five pips.

#include "IconPath.h"

class DicePath : public IconPath
{
public:
    juce::Path path(float x, float y, float width, float height) const override;
};
