#pragma once
// The table view's pen: a button drawn as a pencil in a rounded frame, that opens the table editor.

#include <juce_gui_basics/juce_gui_basics.h>

class PenButton : public juce::Button
{
public:
    PenButton();

    void setMainColour(juce::Colour colour);
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

private:
    juce::Colour mainColour = juce::Colours::white;
};
