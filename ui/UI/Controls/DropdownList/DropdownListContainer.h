#pragma once
// A dropdown list with previous and next arrows: the entries of a parameter (its texts, or labels
// such as destination names) each in its own colour, or the entries of an editor-only list whose
// choices go to a delegate. Parameter changes from any thread are applied at the next update().

#include "CustomArrowButton.h"
#include "DropdownListContainerDelegate.h"
#include "LookAndFeel/ComboBoxLookAndFeel.h"
#include "UI/Controls/UIContainer.h"

#include <atomic>
#include <string>
#include <vector>

class DropdownListContainer : public UIContainer, private juce::AudioProcessorValueTreeState::Listener
{
public:
    struct DropdownItem
    {
        std::string title;
        bool isHeader = false;
    };

    DropdownListContainer(ParameterBase* parameter, std::string title, std::vector<std::string> labels,
                          std::vector<juce::Colour> colours);
    ~DropdownListContainer() override;

    void attach(juce::AudioProcessorValueTreeState& tree) override;
    void setMainColor(juce::Colour colour) override;
    void setIsGrey(bool grey) override;
    void update() override;

    void setDropdownDelegate(DropdownListContainerDelegate* newDelegate) { dropdownDelegate = newDelegate; }
    // false hides the previous and next arrows.
    void useArrows(bool use);
    // Replaces the entries; headers become section titles of the menu.
    void setTitles(const std::vector<DropdownItem>& newItems);
    // One colour per entry, in entry order; ignored once the entries are locked to the main colour.
    void setColors(std::vector<juce::Colour> newColours);
    // Selects an entry at the next update().
    void setIndex(int newIndex);
    void forceUseMainColor();
    const juce::StringArray& getTitles() const { return titles; }
    const juce::Label& getValueLabel() const { return valueLabel; }
    // The invisible box that owns the menu and opens it on a click.
    juce::ComboBox& getComboBox() { return comboBox; }

    void resized() override;

private:
    // The menu opens on a left click only: a right click belongs to the control editor.
    struct MenuBox : juce::ComboBox
    {
        void mouseDown(const juce::MouseEvent& event) override;
    };

    void parameterChanged(const juce::String& parameterId, float value) override;
    void onDropdownItemSelected();
    void onPreviousClick();
    void onNextClick();
    void choose(int newIndex);
    void rebuildMenu();
    // The value font, made smaller where needed so that the shown title fits the field on one line.
    void fitValueFont();
    void applyColour();

    DropdownListContainerDelegate* dropdownDelegate = nullptr;
    Parameter* listParameter = nullptr;
    bool arrows = true;
    bool useColours = false;
    bool coloursLocked = false;
    ComboBoxLookAndFeel lookAndFeel;
    juce::AudioProcessorValueTreeState* tree = nullptr;
    juce::String attachedId;
    juce::RangedAudioParameter* rangedParameter = nullptr;
    std::vector<DropdownItem> items;
    juce::StringArray titles;
    std::vector<juce::Colour> colours;
    std::atomic<int> index{0};
    std::atomic<bool> needsUpdate{false};
    juce::Label valueLabel;
    MenuBox comboBox;
    CustomArrowButton previousButton;
    CustomArrowButton nextButton;
};
