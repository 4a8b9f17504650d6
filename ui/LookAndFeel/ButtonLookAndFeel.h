#pragma once
// Draws the editor's buttons: framed or filled toggle boxes with on and off texts, the square power
// switch of a section title, waveform pictures for shape selectors, rounded text buttons, and page
// tabs through custom on and off colours.

#include "CommonLookAndFeel.h"
#include "Quarne.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void setMainColour(juce::Colour newColour) { colour = newColour; }
    void setIsGrey(bool grey) { isGrey = grey; }
    // The texts of a toggle button without text of its own.
    void setTexts(juce::String on, juce::String off);
    // Text and fill colours of the on and off states, replacing the main colour (page tabs).
    void setCustomColours(juce::Colour textOn, juce::Colour textOff, juce::Colour fillOn,
                          juce::Colour fillOff);
    void setSquare(bool isSquare) { square = isSquare; }
    void setStateButtonStyle(bool style) { stateButtonStyle = style; }
    // Pictures named by the button text ("sin", "tri", "saw", "isaw", "sqr", "rand") replace the text.
    void setIconMode(bool icons) { iconMode = icons; }
    void setDrawFrame(bool frame) { drawFrame = frame; }
    void setGradientWhenOff(bool gradient) { gradientWhenOff = gradient; }
    // Toggle texts longer than this are cut; -1 keeps them whole.
    void setMaxCharacters(int count) { maxCharacters = count; }

    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool highlighted,
                          bool down) override;
    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                              bool highlighted, bool down) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;

    // The waveform picture named `name` inside `area`; an empty path for any other name.
    static juce::Path waveformPath(const juce::String& name, juce::Rectangle<float> area);

private:
    void drawPowerSymbol(juce::Graphics& g, juce::Rectangle<float> square, juce::Colour symbolColour,
                         const CommonLookAndFeel& metrics) const;
    void drawToggleText(juce::Graphics& g, juce::ToggleButton& button, juce::Colour textColour) const;

    juce::Colour colour = Quarne::blue;
    bool isGrey = false;
    juce::String onText = "ON";
    juce::String offText = "OFF";
    bool useCustomColours = false;
    // Text when on, text when off, fill when on, fill when off.
    juce::Colour customColours[4] = {juce::Colours::black, juce::Colours::black, juce::Colours::black,
                                     juce::Colours::black};
    bool square = false;
    bool stateButtonStyle = false;
    bool iconMode = false;
    bool drawFrame = true;
    bool gradientWhenOff = false;
    int maxCharacters = -1;
};
