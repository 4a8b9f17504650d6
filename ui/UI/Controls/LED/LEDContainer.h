#pragma once
// A small lamp: lit while its parameter is on, or, in trigger mode, flashing at each pulse that the
// kernel reports in the feedback of its slot and fading out.

#include "UI/Controls/UIContainer.h"

#include <atomic>
#include <string>

class LEDContainer : public UIContainer, private juce::AudioProcessorValueTreeState::Listener
{
public:
    LEDContainer(ParameterBase* parameter, std::string title);
    ~LEDContainer() override;

    void attach(juce::AudioProcessorValueTreeState& tree) override;
    void update() override;
    void setIsTrigger(bool trigger) { isTrigger = trigger; }

    void paint(juce::Graphics& g) override;

private:
    void parameterChanged(const juce::String& parameterId, float value) override;

    juce::AudioProcessorValueTreeState* tree = nullptr;
    juce::String attachedId;
    std::atomic<float>* pulse = nullptr;
    std::atomic<bool> on{false};
    bool isTrigger = false;
    float level = 0.0f;
};
