/*
 * The Button listener is inherited privately, so only this class's own button calls buttonClicked,
 * and it forwards to whatever setButtonDelegate set. attach is empty because the button is never
 * bound to the tree. Colour and grey changes reach the button through its own look-and-feel.
 */
#pragma once
// A rounded push button captioned with the container's title; a click goes to the delegate.

#include "LookAndFeel/ButtonLookAndFeel.h"
#include "SimpleButtonContainerDelegate.h"
#include "UI/Controls/UIContainer.h"

#include <string>

class SimpleButtonContainer : public UIContainer, private juce::Button::Listener
{
public:
    SimpleButtonContainer(Parameter* parameter, std::string title);
    ~SimpleButtonContainer() override;

    void attach(juce::AudioProcessorValueTreeState&) override {}
    void setMainColor(juce::Colour colour) override;
    void setIsGrey(bool grey) override;
    void setButtonDelegate(SimpleButtonContainerDelegate* newDelegate) { buttonDelegate = newDelegate; }

    void resized() override;

private:
    void buttonClicked(juce::Button*) override;

    ButtonLookAndFeel lookAndFeel;
    juce::TextButton button;
    SimpleButtonContainerDelegate* buttonDelegate = nullptr;
};
