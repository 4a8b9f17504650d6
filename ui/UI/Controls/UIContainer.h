#pragma once
// The base of every control and display view: a caption, margins, an accent colour, a grey state,
// link stubs to a neighbour, an optional periodic update from the editor's timer and the right click
// that opens the control editor.

#include "Common/Parameters/Parameter.h"
#include "UIContainerDelegate.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <string>

class UIContainer : public juce::Component
{
public:
    UIContainer(ParameterBase* parameter, std::string title);
    ~UIContainer() override;

    virtual void setParameter(ParameterBase* newParameter) { parameter = newParameter; }
    virtual void attach(juce::AudioProcessorValueTreeState& tree) = 0;
    virtual void setMainColor(juce::Colour colour) { mainColour = colour; }
    virtual void setIsGrey(bool grey);
    virtual void update() { repaint(); }

    juce::Colour getMainColor() const { return mainColour; }
    bool getIsGrey() const { return isGrey; }
    ParameterBase* getParameter() const { return parameter; }
    const std::string& getTitle() const { return title; }
    void setTitle(std::string text);
    void setDisplayTitle(bool display);
    void setUseMargins(bool leftRight, bool topBottom);
    void setUseMargins(bool left, bool right, bool top, bool bottom);
    float getLeftMargin() const;
    float getRightMargin() const;
    float getTopMargin() const;
    float getBottomMargin() const;
    float getLabelHeight() const;
    void setLinkLines(std::array<bool, 2> lines) { linkLines = lines; }
    void setDelegate(UIContainerDelegate* d) { delegate = d; }
    bool needsPeriodicUpdate() const { return periodicUpdate; }
    void setShowModulation(bool show) { showModulation = show; }

    // "Filter1Freq" becomes "FILTER1 FREQ": a space before every inner capital, then upper case.
    static std::string convertStringForDisplay(const std::string& text);

    void resized() override;
    void paint(juce::Graphics& g) override;

protected:
    // The parameters the control editor offers on a right click; the container's own by default.
    virtual std::vector<ControlParameter> getControlParameters();

    UIContainerDelegate* delegate = nullptr;
    std::array<bool, 2> linkLines{false, false};
    bool periodicUpdate = false;
    ParameterBase* parameter;
    bool isGrey = false;
    bool showModulation = true;
    juce::Colour mainColour;
    float defaultLabelHeight = 24.0f;
    float labelHeight = 24.0f;
    bool displayTitle = true;
    juce::Label titleLabel;
    std::string title;
    std::array<bool, 4> margins{true, true, true, true};

private:
    // Right clicks on the container or any of its children open the control editor.
    struct RightClicks : juce::MouseListener
    {
        explicit RightClicks(UIContainer& c) : owner(c) {}
        void mouseDown(const juce::MouseEvent& event) override;
        UIContainer& owner;
    };
    RightClicks rightClicks{*this};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UIContainer)
};
