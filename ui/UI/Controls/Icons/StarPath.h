#pragma once
// The favourite mark: a five-pointed star.

#include "IconPath.h"

class StarPath : public IconPath
{
public:
    juce::Path path(float x, float y, float width, float height) const override;
};
