#pragma once
// Draws the popup menus of the dropdown lists (and of buttons that open a menu the same way): items on
// their own colours, section headers, and as many columns as keep a column at twenty rows at most. The
// combo box itself stays invisible: its owner shows the value.

#include "Quarne.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ComboBoxLookAndFeel : public juce::LookAndFeel_V4
{
public:
    // The rows a menu column holds at most.
    static constexpr int rowsPerColumn = 20;

    void setMainColour(juce::Colour newColour) { colour = newColour; }

    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    void drawComboBox(juce::Graphics& g, int width, int height, bool down, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label& label) override;
    // The options for a menu that a button opens below itself, at least as wide as the button, its
    // items at the scale of the button's editor.
    juce::PopupMenu::Options getOptionsForButtonMenu(juce::Component& button);

    juce::Font getPopupMenuFont() override;
    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                           const juce::String& text, const juce::String& shortcutKeyText,
                           const juce::Drawable* icon, const juce::Colour* itemColour) override;
    void drawPopupMenuSectionHeader(juce::Graphics& g, const juce::Rectangle<int>& area,
                                    const juce::String& sectionName) override;

private:
    juce::Colour colour = Quarne::blue;
    // The scale of the editor whose box opened the menu last: the menu's items follow it.
    float menuRatio = 1.0f;
};
