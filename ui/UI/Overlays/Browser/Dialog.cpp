/*
 * Forms the base of the browser's dialogs. A subclass sets its inner area in resized and styles
 * its buttons here. paint dims the whole component and draws the box, and visibilityChanged brings
 * the dialog forward and focuses the widget the subclass names.
 */
#include "Dialog.h"

#include "LookAndFeel/Quarne.h"

Dialog::Dialog()
{
    setVisible(false);
}

juce::Rectangle<float> Dialog::getBoxArea() const
{
    // The box is larger than the inner area by 10% of its size on each side: an inner area of 200
    // by 100 gives a box of 240 by 120.
    return inner.expanded(0.1f * inner.getWidth(), 0.1f * inner.getHeight());
}

void Dialog::setInnerArea(float left, float top, float right, float bottom)
{
    const auto w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    inner = juce::Rectangle<float>(left * w, top * h, (right - left) * w, (bottom - top) * h);
}

void Dialog::styleButton(juce::TextButton& button, juce::Colour accent)
{
    button.setLookAndFeel(&lookAndFeel);
    button.setColour(juce::TextButton::buttonColourId, Quarne::background.brighter(0.04f));
    button.setColour(juce::TextButton::buttonOnColourId, Quarne::background);
    button.setColour(juce::TextButton::textColourOnId, accent);
    button.setColour(juce::TextButton::textColourOffId, accent);
}

juce::Font Dialog::fittingFont(const juce::String& text, float width, float height)
{
    const juce::Font font = Quarne::getFontLight().withHeight(height);
    const float textWidth = font.getStringWidthFloat(text);
    // The height is scaled down by how far the text overflows: text 300 wide at height 20, in a
    // width of 240, gets height 16.
    return textWidth > width ? font.withHeight(height * width / textWidth) : font;
}

void Dialog::paint(juce::Graphics& g)
{
    const float corner = 0.015f * static_cast<float>(getHeight());
    g.setColour(Quarne::background.withAlpha(0.5f));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), corner);
    g.setColour(Quarne::blue.darker(2.0f));
    g.fillRoundedRectangle(getBoxArea(), corner);
}

void Dialog::visibilityChanged()
{
    if (!isVisible())
        return;
    toFront(false);
    if (juce::Component* target = focusTarget())
    {
        target->toFront(false);
        // Focus is taken only while the dialog is really on screen, because it can be made visible
        // while its parent is hidden.
        if (isShowing())
            target->grabKeyboardFocus();
    }
}
