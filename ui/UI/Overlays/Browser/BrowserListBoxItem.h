#pragma once
// One row of a browser list: its icon button and the element's name. Clicks outside the icon go to
// the row, which selects it.

#include "BrowserItemButton.h"

struct Preset;

class BrowserListBoxItemDelegate
{
public:
    virtual ~BrowserListBoxItemDelegate() = default;
    virtual void onPresetFav(Preset* preset) = 0;
};

class BrowserListBoxItem : public juce::Component
{
public:
    explicit BrowserListBoxItem(BrowserListBoxItemDelegate* delegate);

    void setElement(PresetObject* element);
    PresetObject* getElement() const { return button.getElement(); }
    BrowserItemButton& getButton() { return button; }
    // Where the name is written.
    juce::Rectangle<int> getNameArea() const;
    static juce::Font nameFont(int rowHeight);

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    BrowserItemButton button;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BrowserListBoxItem)
};
