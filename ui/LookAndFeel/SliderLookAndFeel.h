#pragma once
// Draws the sliders and knobs of the editor: a ring with a pointer dot for knobs, a filled bar for
// linear sliders, the value text inside, and the current modulated value as an arc or a thin bar.

#include "Common/Parameters/Parameter.h"
#include "CommonLookAndFeel.h"
#include "Quarne.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

class SliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void setMainColour(juce::Colour newColour) { colour = newColour; }
    void setIsGrey(bool grey) { isGrey = grey; }
    void setParameter(Parameter* newParameter) { parameter = newParameter; }
    void setLabels(std::vector<std::string> newLabels) { labels = std::move(newLabels); }
    // A fixed text shown instead of the value; empty shows the value.
    void setValueText(juce::String text) { valueText = std::move(text); }
    // Horizontal sliders fill from the centre and show a mark at the thumb instead of a text.
    void setFromCentre(bool centre) { fromCentre = centre; }
    // The modulated value as a proportion of the slider's length, and whether a modulator drives it.
    void setModulatedValue(float value, bool active);
    // The part of the slider the modulation mark covers (slider coordinates), empty when none is drawn.
    juce::Rectangle<int> getModulationBounds(juce::Slider& slider) const;

    // The valueText, else the label at the value, else the parameter's text for the value.
    juce::String textValue(juce::Slider& slider) const;

    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float position,
                          float startAngle, float endAngle, juce::Slider& slider) override;
    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float thumb, float minimum,
                          float maximum, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    juce::Slider::SliderLayout getSliderLayout(juce::Slider& slider) override;

private:
    juce::Colour drawingColour() const { return isGrey ? colour.withAlpha(0.4f) : colour; }
    juce::Colour textColour() const
    {
        return isGrey ? juce::Colours::white.withAlpha(0.4f) : juce::Colours::white;
    }
    void buildKnobPaths(juce::Rectangle<int> bounds, float position, float startAngle, float endAngle,
                        const CommonLookAndFeel& metrics);
    // The knob's arc from its position to the modulated value, and its stroke width.
    juce::Path modulationArc(juce::Rectangle<int> bounds, float position, float startAngle, float endAngle,
                             const CommonLookAndFeel& metrics) const;
    static float modulationArcWidth(const CommonLookAndFeel& metrics);
    // The linear slider's bar from the thumb to the modulated value.
    juce::Rectangle<float> modulationBar(juce::Rectangle<float> bounds, float thumb, bool horizontal) const;
    void drawLinearValueText(juce::Graphics& g, juce::Rectangle<float> bounds, float thumb, bool horizontal,
                             juce::Slider& slider) const;

    juce::Colour colour = Quarne::blue;
    Parameter* parameter = nullptr;
    bool isGrey = false;
    juce::String valueText;
    bool fromCentre = false;
    std::vector<std::string> labels;
    float modulatedValue = 0.0f;
    bool modulationActive = false;

    // The knob's paths, rebuilt only when its position, bounds or modulation changed.
    bool pathsValid = false;
    float cachedPosition = 0.0f;
    juce::Rectangle<int> cachedBounds;
    juce::Path ringPath, dotPath, modulationPath;
};
