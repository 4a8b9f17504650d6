#include "StarPath.h"

// Uses the height alone for both centre coordinates, so the star ignores width.
juce::Path StarPath::path(float, float, float, float height) const
{
    juce::Path p;
    p.addStar({0.5f * height, 0.5f * height}, 5, 0.15f * height, 0.35f * height);
    return p;
}
