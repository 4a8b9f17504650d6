#pragma once
// A vertical (or horizontal) slider attached to a tree parameter, with the value drawn inside and the
// modulated value that the kernel reports for its parameter.

#include "CustomSlider.h"
#include "LookAndFeel/SliderLookAndFeel.h"
#include "SliderParameterLink.h"
#include "UI/Controls/UIContainer.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

class DSPKernel;

class SliderContainer : public UIContainer
{
public:
    SliderContainer(Parameter* parameter, std::string title, bool reversed, std::vector<std::string> labels);
    ~SliderContainer() override;

    void attach(juce::AudioProcessorValueTreeState& tree) override;
    void setParameter(ParameterBase* newParameter) override;
    void setMainColor(juce::Colour colour) override;
    void setIsGrey(bool grey) override;
    // Takes a parameter change made on another thread, and shows the modulated value when it changed
    // since the last call, repainting only its mark.
    void update() override;

    // Narrows the slider by the caption height (less 6 pixels).
    void setForceAdapt(bool adapt);
    void setIsHorizontal(bool horizontal, bool fromCentre);
    void setValueText(juce::String text);

    void resized() override;

protected:
    SliderLookAndFeel lookAndFeel;
    std::unique_ptr<CustomSlider> slider;

private:
    std::unique_ptr<SliderParameterLink> link;
    DSPKernel* kernel = nullptr;
    bool forceAdapt = false;
    float lastModulatedValue = std::nanf("");
    bool lastModulationActive = false;
};
