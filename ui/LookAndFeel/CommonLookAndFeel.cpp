#include "CommonLookAndFeel.h"

#include "Quarne.h"

#include <algorithm>

namespace
{
// Until an editor sets them, the metrics are those of a first window of 1000 by 500 with page tabs.
constexpr float referenceHeight = 500.0f;
constexpr float referenceUnit = referenceHeight / 360.0f;
} // namespace

float CommonLookAndFeel::initialWindowHeight = referenceHeight;
float CommonLookAndFeel::currentWindowHeight = referenceHeight;
float CommonLookAndFeel::initialPluginRatio = (referenceHeight - 60.0f * referenceUnit) / referenceHeight;
float CommonLookAndFeel::initialLineWidth = 1.5f * referenceUnit;
float CommonLookAndFeel::initialFontHeight = 20.0f * referenceUnit;
float CommonLookAndFeel::initialMargin = 2.2f * referenceUnit;
float CommonLookAndFeel::initialHeaderHeight = 35.0f * referenceUnit;
float CommonLookAndFeel::initialPageSelectorHeight = 25.0f * referenceUnit;
float CommonLookAndFeel::initialKeyboardHeight = 0.0f;

void CommonLookAndFeel::initValues(float windowHeight, bool hasKeyboard, bool hasPageSelector)
{
    const float a = windowHeight / 360.0f;
    initialWindowHeight = windowHeight;
    currentWindowHeight = windowHeight;
    initialLineWidth = 1.5f * a;
    initialFontHeight = 20.0f * a;
    initialMargin = 2.2f * a;
    initialHeaderHeight = 35.0f * a;
    initialPageSelectorHeight = hasPageSelector ? 25.0f * a : 0.0f;
    initialKeyboardHeight = hasKeyboard ? 50.0f * a : 0.0f;
    initialPluginRatio =
        (windowHeight - initialHeaderHeight - initialPageSelectorHeight - initialKeyboardHeight) /
        windowHeight;
}

void CommonLookAndFeel::setCurrentWindowHeight(float windowHeight)
{
    currentWindowHeight = windowHeight;
}

float CommonLookAndFeel::getCurrentRatio()
{
    return currentWindowHeight / initialWindowHeight;
}

float CommonLookAndFeel::scaled(float initialValue)
{
    return getCurrentRatio() * initialValue * initialPluginRatio;
}

juce::Font CommonLookAndFeel::getValueFont()
{
    return Quarne::getFontLight().withHeight(scaled(initialFontHeight));
}

juce::Font CommonLookAndFeel::getTitleFont()
{
    const juce::Font value = getValueFont();
    return value.withHeight(1.5f * value.getHeight());
}

float CommonLookAndFeel::getLineWidth()
{
    return std::max(1.0f, scaled(initialLineWidth));
}

float CommonLookAndFeel::getRectLineWidth()
{
    return 0.5f * getLineWidth();
}

float CommonLookAndFeel::getHorizontalMargin()
{
    return std::max(1.0f, scaled(initialMargin));
}

float CommonLookAndFeel::getVerticalMargin()
{
    return 2.0f * getHorizontalMargin();
}

float CommonLookAndFeel::getHeaderHeight()
{
    return getCurrentRatio() * initialHeaderHeight;
}

float CommonLookAndFeel::getPageSelectorHeight()
{
    return getCurrentRatio() * initialPageSelectorHeight;
}

float CommonLookAndFeel::getKeyboardHeight()
{
    return getCurrentRatio() * initialKeyboardHeight;
}
