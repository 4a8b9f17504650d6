#pragma once
// A group of radio buttons for the values of a tree parameter, as texts or waveform pictures, in a
// column or a row. Parameter changes from any thread are applied at the next update().

#include "LookAndFeel/ButtonLookAndFeel.h"
#include "UI/Controls/UIContainer.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class RadioContainer : public UIContainer, private juce::AudioProcessorValueTreeState::Listener
{
public:
    RadioContainer(Parameter* parameter, std::string title, std::vector<std::string> labels);
    ~RadioContainer() override;

    void attach(juce::AudioProcessorValueTreeState& tree) override;
    void setMainColor(juce::Colour colour) override;
    void setIsGrey(bool grey) override;
    void update() override;

    // The labels name waveform pictures shown instead of the texts.
    void setIsWaveform(bool waveform);
    void setMaxTextCharacterCount(int count);
    void setIsHorizontal(bool horizontal);
    // A column no wider than its height below the caption.
    void setForceAdapt(bool adapt);

    void resized() override;

private:
    void parameterChanged(const juce::String& parameterId, float value) override;
    void updateState(int buttonIndex);

    ButtonLookAndFeel lookAndFeel;
    std::vector<std::unique_ptr<juce::ToggleButton>> buttons;
    juce::AudioProcessorValueTreeState* tree = nullptr;
    juce::String attachedId;
    juce::RangedAudioParameter* rangedParameter = nullptr;
    std::atomic<int> index{0};
    std::atomic<bool> needsUpdate{false};
    bool isHorizontal = false;
    bool forceAdapt = false;
};
