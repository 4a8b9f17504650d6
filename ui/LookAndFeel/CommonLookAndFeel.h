#pragma once
// One editor's scale-dependent metrics: every margin, line width, font height and bar height follows
// the window's height relative to the height of the editor's first window. Each editor owns its own,
// so editors of different sizes in one process never see each other's; components find the metrics
// of the editor they are in through their parents.

#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

class CommonLookAndFeel
{
public:
    // A component that owns the metrics of everything inside it: the editor.
    class Owner
    {
    public:
        virtual ~Owner() = default;
        virtual const CommonLookAndFeel& getMetrics() const = 0;
    };

    // The metrics of a first window of 1000 by 500 with page tabs.
    CommonLookAndFeel();

    // The metrics of the editor that holds the component (the nearest owner among the component and its
    // parents); outside an editor, those of a first window of 1000 by 500 with page tabs.
    static const CommonLookAndFeel& of(const juce::Component& component);

    // Sets the reference metrics from the height of a first window.
    void initValues(float windowHeight, bool hasKeyboard, bool hasPageSelector);
    // The window's current height; every metric scales with it.
    void setCurrentWindowHeight(float windowHeight);

    float getCurrentRatio() const;
    juce::Font getValueFont() const;
    juce::Font getTitleFont() const;
    float getLineWidth() const;
    float getRectLineWidth() const;
    float getHorizontalMargin() const;
    float getVerticalMargin() const;
    float getHeaderHeight() const;
    float getPageSelectorHeight() const;
    float getKeyboardHeight() const;

private:
    float scaled(float initialValue) const;

    float initialWindowHeight = 0.0f;
    float currentWindowHeight = 0.0f;
    float initialPluginRatio = 0.0f;
    float initialLineWidth = 0.0f;
    float initialFontHeight = 0.0f;
    float initialMargin = 0.0f;
    float initialHeaderHeight = 0.0f;
    float initialPageSelectorHeight = 0.0f;
    float initialKeyboardHeight = 0.0f;
};
