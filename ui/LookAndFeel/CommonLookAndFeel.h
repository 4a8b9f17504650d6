#pragma once
// The editor's scale-dependent metrics: every margin, line width, font height and bar height follows
// the window's height relative to the height of the first window opened in this process.

#include <juce_graphics/juce_graphics.h>

class CommonLookAndFeel
{
public:
    // Sets the reference metrics from the height of a first window.
    static void initValues(float windowHeight, bool hasKeyboard, bool hasPageSelector);
    // The window's current height; every metric scales with it.
    static void setCurrentWindowHeight(float windowHeight);

    static float getCurrentRatio();
    static juce::Font getValueFont();
    static juce::Font getTitleFont();
    static float getLineWidth();
    static float getRectLineWidth();
    static float getHorizontalMargin();
    static float getVerticalMargin();
    static float getHeaderHeight();
    static float getPageSelectorHeight();
    static float getKeyboardHeight();

private:
    static float scaled(float initialValue);

    static float initialWindowHeight;
    static float currentWindowHeight;
    static float initialPluginRatio;
    static float initialLineWidth;
    static float initialFontHeight;
    static float initialMargin;
    static float initialHeaderHeight;
    static float initialPageSelectorHeight;
    static float initialKeyboardHeight;
};
