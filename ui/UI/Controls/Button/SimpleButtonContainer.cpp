/*
 * Wraps a TextButton in the container's margins and keeps the button's own look-and-feel in step
 * with the container's colour and grey state. Clicks go to an optional delegate, never to the
 * parameter.
 */
#include "SimpleButtonContainer.h"

SimpleButtonContainer::SimpleButtonContainer(Parameter* buttonParameter, std::string buttonTitle)
    : UIContainer(buttonParameter, std::move(buttonTitle))
{
    lookAndFeel.setMainColour(mainColour);
    button.setButtonText(juce::String(title));
    button.setLookAndFeel(&lookAndFeel);
    button.addListener(this);
    addAndMakeVisible(button);
    // The caption is drawn on the button itself, so the container's own title is hidden.
    setDisplayTitle(false);
}

SimpleButtonContainer::~SimpleButtonContainer()
{
    // Detaches the listener and the member look-and-feel so the button no longer points at them
    // while the members are destroyed.
    button.removeListener(this);
    button.setLookAndFeel(nullptr);
}

void SimpleButtonContainer::buttonClicked(juce::Button*)
{
    // Without a delegate, a click does nothing.
    if (buttonDelegate != nullptr)
        buttonDelegate->onButtonClicked(this);
}

void SimpleButtonContainer::setMainColor(juce::Colour colour)
{
    UIContainer::setMainColor(colour);
    lookAndFeel.setMainColour(colour);
    repaint();
}

void SimpleButtonContainer::setIsGrey(bool grey)
{
    UIContainer::setIsGrey(grey);
    lookAndFeel.setIsGrey(grey);
    repaint();
}

void SimpleButtonContainer::resized()
{
    UIContainer::resized();
    const float l = getLeftMargin();
    const float t = getTopMargin();
    // The margins are applied in float and rounded once, so rounding errors do not add up.
    button.setBounds(juce::Rectangle<float>(l, t, static_cast<float>(getWidth()) - l - getRightMargin(),
                                            static_cast<float>(getHeight()) - t - getBottomMargin())
                         .toNearestInt());
}
