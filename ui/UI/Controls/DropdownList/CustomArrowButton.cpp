/*
 * Builds a triangle once in a unit square and, on each paint, scales a copy into the button, then
 * draws a shadow and fills it.
 */
#include "CustomArrowButton.h"

CustomArrowButton::CustomArrowButton(const juce::String& name, float direction, juce::Colour arrowColour)
    : juce::ArrowButton(name, direction, arrowColour), colour(arrowColour)
{
    // The triangle points right; rotating about the square's centre by direction turns, e.g. 0.5
    // turns it to point left.
    path.addTriangle(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f);
    path.applyTransform(
        juce::AffineTransform::rotation(juce::MathConstants<float>::twoPi * direction, 0.5f, 0.5f));
}

void CustomArrowButton::setColor(juce::Colour newColour)
{
    colour = newColour;
    repaint();
}

void CustomArrowButton::paintButton(juce::Graphics& g, bool, bool down)
{
    // 5 px stay free on each side; a button 10 px wide or less draws nothing.
    const auto size = static_cast<float>(getWidth() - 10);
    if (size <= 0.0f)
        return;
    // When pressed the arrow shifts 1 px right and down and its shadow shrinks from radius 4 to 2.
    const float offset = down ? 1.0f : 0.0f;
    juce::Path arrow(path);
    arrow.applyTransform(arrow.getTransformToScaleToFit(
        5.0f + offset, (static_cast<float>(getHeight()) - size) * 0.5f + offset, size, size, true));
    juce::DropShadow(juce::Colours::black.withAlpha(0.3f), down ? 2 : 4, {}).drawForPath(g, arrow);
    g.setColour(colour);
    g.fillPath(arrow);
}
