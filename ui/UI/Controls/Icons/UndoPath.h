#pragma once
// The undo arrow: a head pointing left on top of a half circle that turns back down.

#include "IconPath.h"

class UndoPath : public IconPath
{
public:
    juce::Path path(float x, float y, float width, float height) const override;
};
