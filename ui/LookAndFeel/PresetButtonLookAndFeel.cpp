/*
 * Paints text buttons, toggles and labels from colour ids set on each widget, so one instance can
 * serve widgets of different colours. Button and label fonts follow the widget's own height. The
 * toggle caption takes the editor's value font, capped by the toggle's height. toggleBox and
 * toggleFont are static, so callers can get the box and font that drawToggleButton uses without an
 * instance.
 */
#include "PresetButtonLookAndFeel.h"

#include "CommonLookAndFeel.h"
#include "Quarne.h"

#include <algorithm>

juce::Font PresetButtonLookAndFeel::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    // Seventy percent of the height that is passed in.
    return Quarne::getFontLight().withHeight(0.7f * static_cast<float>(buttonHeight));
}

void PresetButtonLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                   const juce::Colour&, bool isMouseOverButton,
                                                   bool isButtonDown)
{
    // Inset by one pixel so that the two-pixel outline, centred on the edge, stays inside the
    // button.
    const auto bounds = button.getLocalBounds().toFloat().reduced(1.0f);
    // A quarter of the height: a 24-pixel button gets 6-pixel corners.
    const float corner = static_cast<float>(button.getHeight()) / 4.0f;
    juce::Colour fill = button.findColour(isButtonDown ? juce::TextButton::buttonOnColourId
                                                       : juce::TextButton::buttonColourId);
    // Hovering brightens only while the button is not pressed; a pressed button takes the on
    // colour.
    if (isMouseOverButton && !isButtonDown)
        fill = fill.brighter(0.08f);
    g.setColour(fill);
    g.fillRoundedRectangle(bounds, corner);
    // The outline uses the text-on colour id and darkens when the button is disabled.
    juce::Colour outline = button.findColour(juce::TextButton::textColourOnId);
    if (!button.isEnabled())
        outline = outline.darker(0.4f);
    g.setColour(outline);
    g.drawRoundedRectangle(bounds, corner, 2.0f);
}

juce::Rectangle<float> PresetButtonLookAndFeel::toggleBox(const juce::Component& toggle)
{
    // Two pixels in from the sides and one from the top and bottom.
    return toggle.getLocalBounds().toFloat().reduced(2.0f, 1.0f);
}

juce::Font PresetButtonLookAndFeel::toggleFont(const juce::Component& toggle)
{
    const juce::Font value = CommonLookAndFeel::of(toggle).getValueFont();
    // The value font, unless it is taller than 80% of the toggle: a 20-pixel toggle caps the
    // caption at 16.
    return value.withHeight(std::min(value.getHeight(), 0.8f * static_cast<float>(toggle.getHeight())));
}

void PresetButtonLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button,
                                               bool isMouseOverButton, bool)
{
    const auto box = toggleBox(button);
    // Half the box height gives fully round ends.
    const float corner = box.getHeight() / 2.0f;
    juce::Colour fill = button.findColour(button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                                  : juce::TextButton::buttonColourId);
    if (isMouseOverButton)
        fill = fill.brighter(0.08f);
    g.setColour(fill);
    g.fillRoundedRectangle(box, corner);
    // The text-off colour id serves as the outline colour; if it is transparent, no outline is
    // drawn.
    const juce::Colour outline = button.findColour(juce::TextButton::textColourOffId);
    if (!outline.isTransparent())
    {
        g.setColour(outline);
        // The outline is 4% of the toggle's height wide.
        g.drawRoundedRectangle(box, corner, 0.04f * static_cast<float>(button.getHeight()));
    }
    g.setColour(button.findColour(juce::ToggleButton::textColourId));
    g.setFont(toggleFont(button));
    // At most one line; drawFittedText squeezes or shortens the text to fit the box.
    g.drawFittedText(button.getButtonText(), box.toNearestInt(), juce::Justification::centred, 1);
}

juce::Font PresetButtonLookAndFeel::getLabelFont(juce::Label& label)
{
    // Eighty percent of the label's height.
    return Quarne::getFontLight().withHeight(0.8f * static_cast<float>(label.getHeight()));
}
