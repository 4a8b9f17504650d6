#pragma once
// The area a display container gives its view: inside its margins and below its caption.

#include "UIContainer.h"

inline juce::Rectangle<int> viewBoundsOf(const UIContainer& c)
{
    const float caption = c.getLabelHeight();
    return {static_cast<int>(c.getLeftMargin()), static_cast<int>(c.getTopMargin() + caption),
            static_cast<int>(static_cast<float>(c.getWidth()) - (c.getLeftMargin() + c.getRightMargin())),
            static_cast<int>(static_cast<float>(c.getHeight()) - caption -
                             (c.getTopMargin() + c.getBottomMargin()))};
}
