#pragma once
// The header's button for the processing quality: shows "HQ " and the current choice ("HQ Off",
// "HQ 2x", ...); a click opens a small menu of the choices and hands the one picked to its delegate.
// Hidden while it has no choices.

#include "QualitySelectorDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

class QualitySelector : public juce::TextButton
{
public:
    QualitySelector();

    void setChoices(const juce::StringArray& names);
    void setDelegate(QualitySelectorDelegate* newDelegate) { delegate = newDelegate; }
    // Shows the setting as it is now, without telling the delegate.
    void showChoice(int index);
    int getShownChoice() const { return shown; }

    // The menu a click opens: one item per choice (item id = index + 1), the shown one ticked.
    juce::PopupMenu createMenu() const;
    // What picking a menu item does: shows the choice and tells the delegate.
    void choose(int index);

    void clicked() override;

private:
    juce::StringArray choices;
    QualitySelectorDelegate* delegate = nullptr;
    int shown = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QualitySelector)
};
