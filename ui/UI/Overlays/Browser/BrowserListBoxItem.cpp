/*
 * A list row that holds the icon button at its left and writes the element's name beside it; the
 * element itself is kept only in the button.
 */
#include "BrowserListBoxItem.h"

#include "LookAndFeel/Quarne.h"

BrowserListBoxItem::BrowserListBoxItem(BrowserListBoxItemDelegate* delegate) : button(delegate)
{
    // The row takes no clicks but its children do, so clicks outside the icon reach the list box.
    setInterceptsMouseClicks(false, true);
    addAndMakeVisible(button);
}

void BrowserListBoxItem::setElement(PresetObject* element)
{
    button.setElement(element);
    repaint();
}

juce::Rectangle<int> BrowserListBoxItem::getNameArea() const
{
    // The icon is a square of height minus 2 inset by 1 pixel, and the name starts 6 pixels past
    // it: at height 24 the name runs from x = 28 over the width minus 28, never below 0.
    const int side = getHeight() - 2;
    const int x = 6 + side;
    return {x, 1, juce::jmax(0, getWidth() - x), side};
}

juce::Font BrowserListBoxItem::nameFont(int rowHeight)
{
    return Quarne::getFontLight().withHeight(0.75f * static_cast<float>(rowHeight));
}

void BrowserListBoxItem::resized()
{
    const int side = juce::jmax(0, getHeight() - 2);
    button.setBounds(1, 1, side, side);
}

void BrowserListBoxItem::paint(juce::Graphics& g)
{
    if (getElement() == nullptr)
        return;
    g.setColour(juce::Colours::white);
    g.setFont(nameFont(getHeight()));
    // Too long a name is cut short with an ellipsis.
    g.drawText(getElement()->name, getNameArea(), juce::Justification::centredLeft, true);
}
