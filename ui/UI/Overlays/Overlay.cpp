/*
 * Base overlay: starts hidden, fills its content area at the opacity field's level and hides on
 * any click outside content.
 */
#include "Overlay.h"

#include "LookAndFeel/Quarne.h"

Overlay::Overlay()
{
    setVisible(false);
}

void Overlay::resized()
{
    content = getLocalBounds();
}

void Overlay::paint(juce::Graphics& g)
{
    g.setColour(Quarne::background.withAlpha(opacity));
    g.fillRoundedRectangle(content.toFloat(), 0.015f * static_cast<float>(content.getHeight()));
}

void Overlay::mouseDown(const juce::MouseEvent& event)
{
    if (!content.contains(event.getPosition()))
        setVisible(false);
}
