/*
 * Supplies the parts every control container shares: an upper-cased caption label across the top,
 * per-side margins taken from the look-and-feel, and a grey state that dims the caption. It also
 * draws link stubs at mid-height of the area below the caption and has a mouse listener that hands
 * right clicks to the delegate. Subclasses call resized here first so labelHeight is current
 * before they place their children below it.
 */
#include "UIContainer.h"

#include "LookAndFeel/CommonLookAndFeel.h"
#include "LookAndFeel/Quarne.h"

#include <cctype>

namespace
{
std::string upperCase(std::string text)
{
    // The char is cast to unsigned char because std::toupper is undefined for negative values
    // other than EOF.
    for (auto& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

UIContainer::UIContainer(ParameterBase* containerParameter, std::string containerTitle)
    : parameter(containerParameter), mainColour(Quarne::blue), title(upperCase(std::move(containerTitle)))
{
    titleLabel.setText(title, juce::dontSendNotification);
    titleLabel.setJustificationType(juce::Justification::centred);
    titleLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    // The label takes no clicks, so a press on the caption reaches the container and its
    // right-click listener.
    titleLabel.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(titleLabel);
    // Passing true also delivers events from nested children, such as the slider, to the
    // right-click listener.
    addMouseListener(&rightClicks, true);
}

UIContainer::~UIContainer()
{
    removeMouseListener(&rightClicks);
}

void UIContainer::setIsGrey(bool grey)
{
    isGrey = grey;
    titleLabel.setColour(juce::Label::textColourId,
                         grey ? juce::Colours::white.withAlpha(0.4f) : juce::Colours::white);
    repaint();
}

void UIContainer::setTitle(std::string text)
{
    title = upperCase(std::move(text));
    titleLabel.setText(title, juce::dontSendNotification);
}

void UIContainer::setDisplayTitle(bool display)
{
    displayTitle = display;
    // This is provisional; resized recomputes it from the font while the caption is shown.
    labelHeight = display ? defaultLabelHeight : 0.0f;
    titleLabel.setVisible(display);
    resized();
}

void UIContainer::setUseMargins(bool leftRight, bool topBottom)
{
    setUseMargins(leftRight, leftRight, topBottom, topBottom);
}

void UIContainer::setUseMargins(bool left, bool right, bool top, bool bottom)
{
    // The order is left, right, top, bottom, matching the indices 0 to 3 that the margin getters
    // read.
    margins = {left, right, top, bottom};
    resized();
}

float UIContainer::getLeftMargin() const
{
    return margins[0] ? CommonLookAndFeel::of(*this).getHorizontalMargin() : 0.0f;
}

float UIContainer::getRightMargin() const
{
    return margins[1] ? CommonLookAndFeel::of(*this).getHorizontalMargin() : 0.0f;
}

float UIContainer::getTopMargin() const
{
    return margins[2] ? CommonLookAndFeel::of(*this).getVerticalMargin() : 0.0f;
}

float UIContainer::getBottomMargin() const
{
    return margins[3] ? CommonLookAndFeel::of(*this).getVerticalMargin() : 0.0f;
}

float UIContainer::getLabelHeight() const
{
    // The caption is 1.2 times the value font's height; a 20-pixel font gives a 24-pixel caption.
    return displayTitle ? 1.2f * CommonLookAndFeel::of(*this).getValueFont().getHeight() : 0.0f;
}

std::string UIContainer::convertStringForDisplay(const std::string& text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Using "Filter1Freq": the F at index 0 gets no space, the F at index 7 gets one, and
        // digits are never split off.
        if (i > 0 && std::isupper(static_cast<unsigned char>(text[i])))
            result += ' ';
        result += text[i];
    }
    return upperCase(result);
}

void UIContainer::resized()
{
    if (!displayTitle)
    {
        // A hidden caption takes no height, so subclasses lay out their children from the top
        // edge.
        labelHeight = 0.0f;
        return;
    }
    labelHeight = getLabelHeight();
    titleLabel.setBounds(0, 0, getWidth(), static_cast<int>(labelHeight));
    // The text is 0.8 of the caption's height, leaving a margin within the label.
    titleLabel.setFont(CommonLookAndFeel::of(*this).getValueFont().withHeight(0.8f * labelHeight));
}

void UIContainer::paint(juce::Graphics& g)
{
    if (!linkLines[0] && !linkLines[1])
        return;
    // The stubs sit in the middle of the area below the caption; a height of 124 with a 24-pixel
    // caption gives y = 50 + 24 = 74.
    const float y = (static_cast<float>(getHeight()) - labelHeight) * 0.5f + labelHeight;
    const float length = 0.8f * CommonLookAndFeel::of(*this).getHorizontalMargin();
    const float width = static_cast<float>(getWidth());
    const juce::PathStrokeType stroke(1.5f * CommonLookAndFeel::of(*this).getLineWidth(),
                                      juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);
    g.setColour(mainColour);
    juce::Path lines;
    if (linkLines[0])
    {
        lines.startNewSubPath(0.0f, y);
        lines.lineTo(length, y);
    }
    if (linkLines[1])
    {
        // The right stub runs inward from the right edge by the same length as the left one.
        lines.startNewSubPath(width, y);
        lines.lineTo(width - length, y);
    }
    g.strokePath(lines, stroke);
}

std::vector<ControlParameter> UIContainer::getControlParameters()
{
    Parameter* p = parameter != nullptr ? parameter->asParameter() : nullptr;
    if (p == nullptr)
        return {};
    // An empty title falls back to the parameter's name as displayed, so "Filter1Freq" becomes
    // "FILTER1 FREQ".
    const std::string name = title.empty() ? convertStringForDisplay(p->name) : title;
    return {ControlParameter(juce::String(name), p)};
}

void UIContainer::RightClicks::mouseDown(const juce::MouseEvent& event)
{
    // Only popup-menu clicks are handled, and only when a delegate is set; an empty parameter list
    // opens nothing.
    if (!event.mods.isPopupMenu() || owner.delegate == nullptr)
        return;
    auto controls = owner.getControlParameters();
    if (!controls.empty())
        owner.delegate->onRightClickOnControl(std::move(controls));
}
