#pragma once
// The base of the drawing components inside display containers: a grey state and an accent colour.

#include "LookAndFeel/Quarne.h"

#include <juce_gui_basics/juce_gui_basics.h>

class UIView : public juce::Component
{
public:
    virtual void setIsGrey(bool grey)
    {
        isGrey = grey;
        repaint();
    }
    virtual void setMainColor(juce::Colour colour)
    {
        mainColour = colour;
        repaint();
    }

protected:
    bool isGrey = false;
    juce::Colour mainColour = Quarne::blue;
};
