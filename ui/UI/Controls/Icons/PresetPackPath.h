#pragma once
// The icon of a folder of factory presets.

#include "IconPath.h"

class PresetPackPath : public IconPath
{
public:
    juce::Path path(float x, float y, float width, float height) const override;
};
