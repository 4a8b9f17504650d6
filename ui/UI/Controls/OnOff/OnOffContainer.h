#pragma once
// An on/off switch for a tree parameter: a toggle box with on and off texts, or the power switch in a
// section's title bar. Parameter changes from any thread are applied at the next update().

#include "LookAndFeel/ButtonLookAndFeel.h"
#include "UI/Controls/UIContainer.h"

#include <atomic>
#include <string>
#include <vector>

class OnOffContainer : public UIContainer, private juce::AudioProcessorValueTreeState::Listener
{
public:
    OnOffContainer(Parameter* parameter, std::string title, std::vector<std::string> labels);
    ~OnOffContainer() override;

    void attach(juce::AudioProcessorValueTreeState& tree) override;
    void setMainColor(juce::Colour colour) override;
    void setIsGrey(bool grey) override;
    void update() override;

    // One text for both states, or the on text and the off text; other counts change nothing.
    void setStringValues(const std::vector<std::string>& values);
    // No caption and no texts: drawn as a square power switch.
    void setIsStateButton();
    // A button a third of the width, square.
    void setForceSmall(bool small);
    void setForceSquare(bool forceSquare);

    void resized() override;

private:
    void parameterChanged(const juce::String& parameterId, float value) override;
    void updateState();

    ButtonLookAndFeel lookAndFeel;
    juce::ToggleButton button;
    juce::AudioProcessorValueTreeState* tree = nullptr;
    juce::String attachedId;
    juce::RangedAudioParameter* rangedParameter = nullptr;
    std::atomic<bool> state{false};
    std::atomic<bool> needsUpdate{false};
    bool forceSmall = false;
};
