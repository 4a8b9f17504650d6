#pragma once
// The icon at the start of a browser row: a directory's picture (clicks pass through to the row) or
// a preset's star, a toggle that marks the preset as a favourite.

#include "Preset/PresetObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

struct Preset;
class BrowserListBoxItemDelegate;

class BrowserItemButton : public juce::ToggleButton
{
public:
    // The delegate hears of every click that changes a preset's favourite mark.
    explicit BrowserItemButton(BrowserListBoxItemDelegate* delegate);

    void setElement(PresetObject* element);
    PresetObject* getElement() const { return element; }

    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

private:
    void paintDirectoryIcon(juce::Graphics& g, juce::Rectangle<float> square);

    BrowserListBoxItemDelegate* delegate;
    PresetObject* element = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BrowserItemButton)
};
