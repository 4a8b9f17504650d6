/*
 * Passes presses, drags and releases on to the slider only while the right button is up, so a
 * right click leaves the value where it is.
 */
#include "CustomSlider.h"

void CustomSlider::mouseDown(const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown())
        juce::Slider::mouseDown(event);
}

void CustomSlider::mouseDrag(const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown())
        juce::Slider::mouseDrag(event);
}

void CustomSlider::mouseUp(const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown())
        juce::Slider::mouseUp(event);
}
