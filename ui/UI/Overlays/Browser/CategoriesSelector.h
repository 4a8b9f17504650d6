#pragma once
// One toggle per preset category: the browser's filter (toggles flow in centred rows) or, in the
// save-as dialog, the categories a new preset gets (all toggles on one row).

#include "LookAndFeel/PresetButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class CategoriesSelectorDelegate
{
public:
    virtual ~CategoriesSelectorDelegate() = default;
    virtual void onSelectedCategoriesChanged(const std::vector<juce::String>& categories) = 0;
};

class CategoriesSelector : public juce::Component
{
public:
    explicit CategoriesSelector(bool oneRow);
    ~CategoriesSelector() override;

    void setDelegate(CategoriesSelectorDelegate* newDelegate) { delegate = newDelegate; }
    void setCategories(const std::vector<juce::String>& categories);
    // Turns on exactly the listed categories, without reporting.
    void selectCategories(const std::vector<juce::String>& categories);
    // Outlines the listed categories in white (a preset's own categories); toggle states stay.
    void highlightCategories(const std::vector<juce::String>& categories);
    // Called when a toggle was clicked: records its category as selected or not and reports the list.
    void updateToggleState(const juce::String& category, juce::ToggleButton* toggle);

    // The selected categories, in lower case, in the order they were turned on.
    const std::vector<juce::String>& getSelectedCategories() const { return selected; }
    const std::vector<std::unique_ptr<juce::ToggleButton>>& getToggles() const { return toggles; }

    void resized() override;

private:
    void layOutInRows();
    void layOutOnOneRow();

    const bool oneRow;
    CategoriesSelectorDelegate* delegate = nullptr;
    std::vector<juce::String> categoryNames;
    std::vector<std::unique_ptr<juce::ToggleButton>> toggles;
    std::vector<juce::String> selected;
    PresetButtonLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CategoriesSelector)
};
