#pragma once
// A shadowed triangle button that steps a dropdown list to its previous or next entry.

#include <juce_gui_basics/juce_gui_basics.h>

class CustomArrowButton : public juce::ArrowButton
{
public:
    // direction: 0 points right, 0.5 left (turns of a full circle).
    CustomArrowButton(const juce::String& name, float direction, juce::Colour colour);

    void setColor(juce::Colour newColour);
    juce::Colour getColor() const { return colour; }
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

private:
    juce::Colour colour;
    juce::Path path;
};
