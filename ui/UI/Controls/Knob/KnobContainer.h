#pragma once
// A rotary knob: a slider container in rotary style, optionally with a small dot that lights up with
// the activity an editor-only slot reports.

#include "UI/Controls/Slider/SliderContainer.h"

#include <atomic>

class KnobContainer : public SliderContainer
{
public:
    KnobContainer(Parameter* parameter, std::string title, bool reversed, std::vector<std::string> labels);
    KnobContainer(Parameter* parameter, ParameterUI* activity, std::string title, bool reversed,
                  std::vector<std::string> labels);

    void attach(juce::AudioProcessorValueTreeState& tree) override;
    void update() override;
    void paint(juce::Graphics& g) override;

private:
    juce::Rectangle<float> activityDot() const;

    ParameterUI* activityParameter = nullptr;
    std::atomic<float>* activityFeedback = nullptr;
    float activity = 0.0f;
};
