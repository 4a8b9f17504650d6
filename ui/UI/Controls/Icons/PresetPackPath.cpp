/*
 * Traces a folder outline as one closed six-point path scaled to the box, with a tab over the left
 * half rising above the body's top edge.
 */
#include "PresetPackPath.h"

juce::Path PresetPackPath::path(float, float, float width, float height) const
{
    juce::Path p;
    p.startNewSubPath(0.18f * width, 0.25f * height);
    p.lineTo(0.18f * width, 0.75f * height);
    p.lineTo(0.82f * width, 0.75f * height);
    p.lineTo(0.82f * width, 0.33f * height);
    p.lineTo(0.5f * width, 0.33f * height);
    p.lineTo(0.5f * width, 0.25f * height);
    p.closeSubPath();
    return p;
}
