#pragma once
// The header's button for the processing quality: shows "HQ " and the current choice ("HQ Off",
// "HQ 2x", ...); a click opens a small menu of the choices and, when the product has a second setting
// for offline renders, its choices under "Render"; the one picked goes to its delegate. Hidden while it
// has no choices.

#include "LookAndFeel/ComboBoxLookAndFeel.h"
#include "QualitySelectorDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

class QualitySelector : public juce::TextButton
{
public:
    // The menu's item ids: index + 1 for a choice, firstRenderItem + index for a render choice.
    static constexpr int firstRenderItem = 101;

    QualitySelector();

    void setChoices(const juce::StringArray& names);
    void setRenderChoices(const juce::StringArray& names);
    void setDelegate(QualitySelectorDelegate* newDelegate) { delegate = newDelegate; }
    // Shows the settings as they are now, without telling the delegate.
    void showChoice(int index);
    void showRenderChoice(int index);
    int getShownChoice() const { return shown; }
    int getShownRenderChoice() const { return shownRender; }

    // The menu a click opens: the choices, then the render choices under "Render", the shown ones ticked,
    // drawn as the dropdown lists' menus in the button's colour; and the options it opens with.
    juce::PopupMenu createMenu();
    juce::PopupMenu::Options menuOptions();
    // What picking a menu item does: shows the choice and tells the delegate.
    void choose(int index);
    void chooseRender(int index);

    void clicked() override;

private:
    juce::StringArray choices, renderChoices;
    QualitySelectorDelegate* delegate = nullptr;
    int shown = 0, shownRender = 0;
    ComboBoxLookAndFeel menuLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QualitySelector)
};
