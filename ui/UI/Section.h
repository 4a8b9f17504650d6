#pragma once
// A titled, coloured panel that lays its controls out in weighted columns of slots, shows its module's
// on/off switch in the title bar and greys its controls while that switch is off.

#include "ParameterGroup.h"
#include "UILayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class UIContainer;
class OnOffContainer;
class LEDContainer;

class Section : public juce::Component
{
public:
    Section(std::vector<UIColumn> columns, std::string title, juce::Colour colour, int stateParameterId,
            int ledParameterId, bool hideTitle, bool paintBackground, bool greyWhenOff);
    ~Section() override;

    // Places a container of the editor (not owned) in the section: a slot, the title-bar switch or the LED.
    // Slots without a container stay empty.
    void addControl(int id, UIContainer* container);
    // Gives every control the section colour and hides the alternatives of each slot.
    void initControls();
    bool containsParam(int id) const;
    // The state parameter, the LED parameter, then every slot id and alternative id column by column.
    std::vector<int> getParams() const;
    size_t getColumnCount() const { return columns.size(); }
    const std::vector<UIColumn>& getColumns() const { return columns; }
    ParameterGroup* getGroup() const { return group.get(); }
    juce::Colour getColour() const { return colour; }
    const std::string& getTitle() const { return title; }
    int getStateParameterId() const { return stateParameterId; }
    juce::Rectangle<int> getContentBounds() const { return content; }
    float getTitleHeight() const { return titleHeight; }

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    void displayTitle();
    void displayControls();
    // The window's background with the section's gradient over it, drawn once per size and scale.
    const juce::Image& backgroundFor(float scale);
    UIContainer* controlFor(int id) const;

    const std::vector<UIColumn> columns;
    const std::string title;
    const juce::Colour colour;
    const int stateParameterId;
    const int ledParameterId;
    const bool hideTitle;
    const bool paintBackground;
    juce::Label titleLabel;
    std::map<int, UIContainer*> controls;
    OnOffContainer* stateButton = nullptr;
    LEDContainer* led = nullptr;
    bool stateNotLaidOut = false;
    std::unique_ptr<ParameterGroup> group;
    juce::Rectangle<int> content;
    float titleHeight = 0.0f;
    juce::Image background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Section)
};
