/*
 * Derives one editor's metrics from two heights: the first window's height fixes the reference
 * sizes and the current height scales them. initValues must run before any getter reads a value,
 * and the default constructor calls it for a 500-pixel window with page tabs and no keyboard.
 * Sizes inside the plugin area go through scaled(), which also multiplies by the share of the
 * height left after header, tabs and keyboard. Bar heights scale by the ratio alone.
 */
#include "CommonLookAndFeel.h"

#include "Quarne.h"

#include <algorithm>

namespace
{
// Until an editor sets them, the metrics are those of a first window of 1000 by 500 with page tabs.
constexpr float referenceHeight = 500.0f;
} // namespace

CommonLookAndFeel::CommonLookAndFeel()
{
    initValues(referenceHeight, false, true);
}

const CommonLookAndFeel& CommonLookAndFeel::of(const juce::Component& component)
{
    // The walk starts at the component itself, so an editor asking for its own metrics finds them;
    // the nearest Owner wins.
    for (const juce::Component* c = &component; c != nullptr; c = c->getParentComponent())
        if (const auto* owner = dynamic_cast<const Owner*>(c))
            return owner->getMetrics();
    // Built once on first use and shared by every component that has no Owner among its parents.
    static const CommonLookAndFeel reference;
    return reference;
}

void CommonLookAndFeel::initValues(float windowHeight, bool hasKeyboard, bool hasPageSelector)
{
    // Every reference size is defined for a 360-pixel-high window. For 500 the factor is about
    // 1.39, so the header is about 48.6 pixels high.
    const float a = windowHeight / 360.0f;
    initialWindowHeight = windowHeight;
    currentWindowHeight = windowHeight;
    initialLineWidth = 1.5f * a;
    initialFontHeight = 20.0f * a;
    initialMargin = 2.2f * a;
    initialHeaderHeight = 35.0f * a;
    initialPageSelectorHeight = hasPageSelector ? 25.0f * a : 0.0f;
    initialKeyboardHeight = hasKeyboard ? 50.0f * a : 0.0f;
    // For 500 with tabs and no keyboard: (500 - 48.6 - 34.7) / 500 ≈ 0.83.
    initialPluginRatio =
        (windowHeight - initialHeaderHeight - initialPageSelectorHeight - initialKeyboardHeight) /
        windowHeight;
}

void CommonLookAndFeel::setCurrentWindowHeight(float windowHeight)
{
    currentWindowHeight = windowHeight;
}

float CommonLookAndFeel::getCurrentRatio() const
{
    // Right after initValues both heights are equal, so the ratio is 1.
    return currentWindowHeight / initialWindowHeight;
}

float CommonLookAndFeel::scaled(float initialValue) const
{
    // Example at 500 and ratio 1: the line width is 1.5 × 1.39 × 0.83 ≈ 1.74.
    return getCurrentRatio() * initialValue * initialPluginRatio;
}

juce::Font CommonLookAndFeel::getValueFont() const
{
    return Quarne::getFontLight().withHeight(scaled(initialFontHeight));
}

juce::Font CommonLookAndFeel::getTitleFont() const
{
    const juce::Font value = getValueFont();
    return value.withHeight(1.5f * value.getHeight());
}

float CommonLookAndFeel::getLineWidth() const
{
    // Never thinner than one pixel, however small the window.
    return std::max(1.0f, scaled(initialLineWidth));
}

float CommonLookAndFeel::getRectLineWidth() const
{
    // Halved after the clamp, so this width can go as low as 0.5.
    return 0.5f * getLineWidth();
}

float CommonLookAndFeel::getHorizontalMargin() const
{
    return std::max(1.0f, scaled(initialMargin));
}

float CommonLookAndFeel::getVerticalMargin() const
{
    return 2.0f * getHorizontalMargin();
}

float CommonLookAndFeel::getHeaderHeight() const
{
    // Unlike the sizes inside the plugin area, bar heights skip the plugin share and scale by the
    // ratio alone.
    return getCurrentRatio() * initialHeaderHeight;
}

float CommonLookAndFeel::getPageSelectorHeight() const
{
    return getCurrentRatio() * initialPageSelectorHeight;
}

float CommonLookAndFeel::getKeyboardHeight() const
{
    return getCurrentRatio() * initialKeyboardHeight;
}
