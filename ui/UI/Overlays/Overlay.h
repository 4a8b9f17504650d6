#pragma once
// A panel shown over the editor's pages: paints its content area in the background colour and hides
// itself when the user clicks outside that area.

#include <juce_gui_basics/juce_gui_basics.h>

class Overlay : public juce::Component
{
public:
    Overlay();

    void resized() override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;

    juce::Rectangle<int> getContentBounds() const { return content; }

protected:
    juce::Rectangle<int> content;
    float opacity = 0.85f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Overlay)
};
