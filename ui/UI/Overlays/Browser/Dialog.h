#pragma once
// The base of the browser's dialogs: covers the whole browser, dims it and draws a box around the
// dialog's own area; clicks on the dimmed part are swallowed so the lists below stay untouched.

#include "LookAndFeel/PresetButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Dialog : public juce::Component
{
public:
    Dialog();

    // The area the dialog's widgets occupy, and the box drawn around it.
    juce::Rectangle<float> getInnerArea() const { return inner; }
    juce::Rectangle<float> getBoxArea() const;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override {}
    void visibilityChanged() override;

protected:
    // Sets the inner area from fractions of the dialog's size.
    void setInnerArea(float left, float top, float right, float bottom);
    // Gives a button the browser's look and colours, with `accent` for its text and outline.
    void styleButton(juce::TextButton& button, juce::Colour accent);
    // Oswald Light at `height`, or smaller so that `text` fits on one line of `width`.
    static juce::Font fittingFont(const juce::String& text, float width, float height);
    // The widget that takes the keyboard focus when the dialog shows.
    virtual juce::Component* focusTarget() = 0;

    juce::Rectangle<float> inner;
    PresetButtonLookAndFeel lookAndFeel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Dialog)
};
