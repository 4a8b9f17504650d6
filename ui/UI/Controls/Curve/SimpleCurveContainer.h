#pragma once
// The container of an LFO's time-shape curve: listens to the shown parameter and hands the view the
// kernel's modulated value of it.

#include "SimpleCurveView.h"
#include "UI/Controls/UIContainer.h"

class SimpleCurveContainer : public UIContainer, private juce::AudioProcessorValueTreeState::Listener
{
public:
    // The two extras (feedback dots, a bipolar switch) are accepted for the builder's sake; this
    // product's design passes neither and the view does not use them.
    SimpleCurveContainer(Parameter* main, std::string title, ParameterUI* extra0, Parameter* extra1);
    ~SimpleCurveContainer() override;

    void attach(juce::AudioProcessorValueTreeState& tree) override;
    void update() override { view.update(); }
    void setIsGrey(bool grey) override;
    void setMainColor(juce::Colour colour) override;
    void resized() override;

    SimpleCurveView& getView() { return view; }

private:
    void parameterChanged(const juce::String& parameterID, float newValue) override;

    SimpleCurveView view;
    juce::AudioProcessorValueTreeState* tree = nullptr;
};
