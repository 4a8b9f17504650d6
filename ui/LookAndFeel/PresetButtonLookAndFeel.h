#pragma once
// Draws the header's and the preset browser's buttons, toggles and labels from the widgets' own
// colour ids: rounded boxes outlined in the accent colour, text in Oswald Light sized to the widget.

#include <juce_gui_basics/juce_gui_basics.h>

class PresetButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool isMouseOverButton,
                          bool isButtonDown) override;
    juce::Font getLabelFont(juce::Label& label) override;

    // The box a toggle is drawn in, and the font of its caption.
    static juce::Rectangle<float> toggleBox(const juce::Component& toggle);
    static juce::Font toggleFont(const juce::Component& toggle);
};
