/*
 * Builds the randomise icon as one path: a rounded square centred in the box, with five round pips
 * at the centre and halfway towards each corner.
 */
#include "DicePath.h"

juce::Path DicePath::path(float, float, float width, float height) const
{
    // Sizes come from the height only, so the die stays square in a wide box; at height 100 the
    // die is 64 wide and each pip is 4 across.
    const float side = 0.64f * height, pip = 0.02f * height;
    const juce::Point<float> centre(width / 2.0f, height / 2.0f);
    juce::Path p;
    p.addRoundedRectangle(juce::Rectangle<float>(side, side).withCentre(centre), 0.1f * side);
    const float quarter = side / 4.0f;
    for (const auto offset : {juce::Point<float>(0.0f, 0.0f), juce::Point<float>(-quarter, -quarter),
                              juce::Point<float>(quarter, -quarter), juce::Point<float>(-quarter, quarter),
                              juce::Point<float>(quarter, quarter)})
        p.addEllipse(juce::Rectangle<float>(2.0f * pip, 2.0f * pip).withCentre(centre + offset));
    return p;
}
