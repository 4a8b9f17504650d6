#pragma once
// The editor's slider: right-button presses are left to the container, which opens the control editor.

#include <juce_gui_basics/juce_gui_basics.h>

class CustomSlider : public juce::Slider
{
public:
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
};
