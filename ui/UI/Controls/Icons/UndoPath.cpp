/*
 * Builds the undo arrow around the box centre: a filled left-pointing head at the top left, a
 * short stroke to the centre line, an arc and a tail.
 */
#include "UndoPath.h"

juce::Path UndoPath::path(float, float, float width, float height) const
{
    const float c = width / 2.0f, m = height / 2.0f;
    const float q = 0.2f * height, s = 0.12f * height;
    juce::Path p;
    p.addTriangle(c - q, m - q, c - q + s, m - q - s / 2.0f, c - q + s, m - q + s / 2.0f);
    p.startNewSubPath(c - q, m - q);
    p.lineTo(c, m - q);
    // JUCE angles run clockwise from twelve o'clock, so the arc goes from the circle's top round
    // its right side to the bottom.
    p.addCentredArc(c, m, q, q, 0.0f, 0.0f, juce::MathConstants<float>::pi);
    p.lineTo(c - q + s / 2.0f, m + q);
    return p;
}
