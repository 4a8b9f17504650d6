#pragma once
// What a user does to widgets, done headless: a click reaches a button only while it is enabled;
// typing replaces a field's text and reports the change as the field would.

#include <juce_gui_basics/juce_gui_basics.h>

inline void click(juce::Button& button)
{
    if (!button.isEnabled())
        return;
    if (button.getClickingTogglesState())
        button.setToggleState(!button.getToggleState(), juce::sendNotificationSync);
    else if (button.onClick)
        button.onClick();
}

inline void type(juce::TextEditor& field, const juce::String& text)
{
    field.setText(text, false);
    if (field.onTextChange)
        field.onTextChange();
}

inline void pressReturn(juce::TextEditor& field)
{
    if (field.onReturnKey)
        field.onReturnKey();
}
