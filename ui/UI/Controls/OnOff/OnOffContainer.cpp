/*
 * Toggle switch bound to one tree parameter. attach() registers as a listener and seeds the state;
 * parameterChanged() may arrive on any thread, so it only stores the rounded state and raises a
 * flag. The periodic update() copies that into the button without notification. A click reads the
 * parameter's current value and writes the opposite as one gesture.
 */
#include "OnOffContainer.h"

#include "UI/Controls/ParameterGesture.h"

#include <cmath>

OnOffContainer::OnOffContainer(Parameter* switchParameter, std::string switchTitle,
                               std::vector<std::string> labels)
    : UIContainer(switchParameter, std::move(switchTitle))
{
    button.setLookAndFeel(&lookAndFeel);
    addAndMakeVisible(button);
    setStringValues(labels);
    lookAndFeel.setMainColour(mainColour);
    lookAndFeel.setIsGrey(isGrey);
    periodicUpdate = true;
    // Clicks go through updateState(), which reads the parameter, not the button.
    button.onClick = [this] { updateState(); };
}

OnOffContainer::~OnOffContainer()
{
    if (tree != nullptr)
        tree->removeParameterListener(attachedId, this);
    // Detaches the button from the member look-and-feel before either member is destroyed.
    button.setLookAndFeel(nullptr);
}

void OnOffContainer::attach(juce::AudioProcessorValueTreeState& parameterTree)
{
    if (parameter == nullptr)
        return;
    attachedId = juce::String(parameter->name);
    parameterTree.addParameterListener(attachedId, this);
    rangedParameter = parameterTree.getParameter(attachedId);
    tree = &parameterTree;
    if (rangedParameter != nullptr)
        parameterChanged(attachedId, rangedParameter->convertFrom0to1(rangedParameter->getValue()));
}

void OnOffContainer::parameterChanged(const juce::String&, float value)
{
    state.store(std::round(value) != 0.0f, std::memory_order_relaxed);
    // Release pairs with the acquire in update(), so a raised flag comes with the stored state
    // visible.
    needsUpdate.store(true, std::memory_order_release);
}

void OnOffContainer::update()
{
    if (needsUpdate.exchange(false, std::memory_order_acquire))
        button.setToggleState(state.load(std::memory_order_relaxed), juce::dontSendNotification);
}

void OnOffContainer::updateState()
{
    if (tree == nullptr || rangedParameter == nullptr)
        return;
    // Example: a stored 1 counts as on, so 0 is written.
    const bool wasOn = std::round(rangedParameter->convertFrom0to1(rangedParameter->getValue())) != 0.0f;
    setParameterAsGesture(*tree, *rangedParameter, wasOn ? 0.0f : 1.0f);
}

void OnOffContainer::setStringValues(const std::vector<std::string>& values)
{
    if (values.size() == 1)
        lookAndFeel.setTexts(values[0], values[0]);
    else if (values.size() == 2)
        lookAndFeel.setTexts(values[0], values[1]);
    repaint();
}

void OnOffContainer::setIsStateButton()
{
    setDisplayTitle(false);
    // Empty texts leave only the switch shape.
    lookAndFeel.setTexts({}, {});
    lookAndFeel.setStateButtonStyle(true);
    repaint();
}

void OnOffContainer::setForceSmall(bool small)
{
    forceSmall = small;
    resized();
}

void OnOffContainer::setForceSquare(bool forceSquare)
{
    lookAndFeel.setSquare(forceSquare);
    repaint();
}

void OnOffContainer::setMainColor(juce::Colour colour)
{
    UIContainer::setMainColor(colour);
    lookAndFeel.setMainColour(colour);
    repaint();
}

void OnOffContainer::setIsGrey(bool grey)
{
    UIContainer::setIsGrey(grey);
    lookAndFeel.setIsGrey(grey);
    repaint();
}

void OnOffContainer::resized()
{
    UIContainer::resized();
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    const float w = forceSmall ? width / 3.0f : width;
    // Small mode uses a third of the width for both sides, so the button is square whatever the
    // height.
    const float h = forceSmall ? width / 3.0f : height - labelHeight;
    const float l = getLeftMargin();
    const float r = getRightMargin();
    const float t = getTopMargin();
    const float b = getBottomMargin();
    // Centred across and in the space below the caption; at width 90, height 100, label 20, small,
    // no margins: (30, 45, 30, 30).
    button.setBounds(static_cast<int>(l + (width - w) * 0.5f),
                     static_cast<int>(t + ((height - labelHeight - h) * 0.5f + labelHeight)),
                     static_cast<int>(w - (r + l)), static_cast<int>(h - (b + t)));
}
