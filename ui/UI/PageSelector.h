/*
 * Declares the tab row: init creates the buttons, and updateState forwards a chosen index to the
 * delegate without changing any button.
 */
#pragma once
// The row of page tabs below the header.

#include "LookAndFeel/ButtonLookAndFeel.h"
#include "PageSelectorDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

class PageSelector : public juce::Component
{
public:
    explicit PageSelector(PageSelectorDelegate* delegate);
    ~PageSelector() override;

    void init(const std::vector<std::string>& titles, int selectedIndex);
    void updateState(int index);
    size_t getButtonCount() const { return buttons.size(); }
    juce::ToggleButton& getButton(size_t index) { return *buttons.at(index); }

    void resized() override;

private:
    // May be null; updateState then reports nothing.
    PageSelectorDelegate* delegate;
    std::vector<std::unique_ptr<juce::ToggleButton>> buttons;
    // Shared by every tab; the destructor detaches it from each button.
    ButtonLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PageSelector)
};
