#pragma once
// The strip under a sequencer step that shows the step's curve mode as a small icon.

#include <juce_gui_basics/juce_gui_basics.h>

class CurveSequencerStepFooter : public juce::Component
{
public:
    CurveSequencerStepFooter() { setInterceptsMouseClicks(false, false); }

    // The icon of a curve mode inside area: 0 a step, 1 a ramp between two dots, 2 a rising line,
    // 3 a falling line, 4 an eased ramp between two dots.
    static juce::Path createIcon(int curve, juce::Rectangle<float> area);

    void setCurve(int newCurve);
    int getCurve() const { return curve; }
    void setColour(juce::Colour newColour);
    void setIsGrey(bool grey);
    void paint(juce::Graphics& g) override;

private:
    int curve = 0;
    juce::Colour colour;
    bool greyed = false;
};
