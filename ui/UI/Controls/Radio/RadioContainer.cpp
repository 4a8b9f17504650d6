/*
 * Radio group bound to one integer tree parameter. The constructor makes one toggle button per
 * label, or per integer value when no labels are given, in one radio group, each reporting its own
 * index on click. Parameter changes from any thread are only stored atomically and applied by the
 * periodic update(). A click writes the button's index back as a gesture when it differs from the
 * current value.
 */
#include "RadioContainer.h"

#include "LookAndFeel/CommonLookAndFeel.h"
#include "UI/Controls/ParameterGesture.h"

#include <algorithm>

namespace
{
// The labels, or else the parameter's text of each of its integer values.
std::vector<std::string> optionTexts(Parameter* parameter, std::vector<std::string> labels)
{
    // Given labels win; with no labels and no text function the list stays empty and no buttons
    // are made.
    if (!labels.empty() || parameter == nullptr || parameter->indexToString == nullptr)
        return labels;
    // Inclusive range: minimum 0 and maximum 3 give four texts.
    for (int v = static_cast<int>(parameter->minimum); v <= static_cast<int>(parameter->maximum); ++v)
        labels.push_back(parameter->indexToString(v));
    return labels;
}
} // namespace

RadioContainer::RadioContainer(Parameter* radioParameter, std::string radioTitle,
                               std::vector<std::string> labels)
    : UIContainer(radioParameter, std::move(radioTitle))
{
    lookAndFeel.setMainColour(mainColour);
    lookAndFeel.setIsGrey(isGrey);
    periodicUpdate = true;
    for (const auto& text : optionTexts(radioParameter, std::move(labels)))
    {
        auto button = std::make_unique<juce::ToggleButton>(juce::String(text));
        button->setLookAndFeel(&lookAndFeel);
        // A shared group id means turning one button on turns the others off.
        button->setRadioGroupId(1);
        const int buttonIndex = static_cast<int>(buttons.size());
        // The captured index is also the value the button writes.
        button->onClick = [this, buttonIndex] { updateState(buttonIndex); };
        addAndMakeVisible(*button);
        buttons.push_back(std::move(button));
    }
}

RadioContainer::~RadioContainer()
{
    if (tree != nullptr)
        tree->removeParameterListener(attachedId, this);
    for (auto& button : buttons)
        button->setLookAndFeel(nullptr);
}

void RadioContainer::attach(juce::AudioProcessorValueTreeState& parameterTree)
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

void RadioContainer::parameterChanged(const juce::String&, float value)
{
    // The value is truncated to an integer index.
    index.store(static_cast<int>(value), std::memory_order_relaxed);
    needsUpdate.store(true, std::memory_order_release);
}

void RadioContainer::update()
{
    if (!needsUpdate.exchange(false, std::memory_order_acquire))
        return;
    const int i = index.load(std::memory_order_relaxed);
    // Only the selected button is set; the radio group clears the old one. An index with no button
    // leaves them as they are.
    if (i >= 0 && i < static_cast<int>(buttons.size()))
        buttons[static_cast<size_t>(i)]->setToggleState(true, juce::dontSendNotification);
}

void RadioContainer::updateState(int buttonIndex)
{
    if (tree == nullptr || rangedParameter == nullptr ||
        !buttons[static_cast<size_t>(buttonIndex)]->getToggleState())
        return;
    const auto value = static_cast<float>(buttonIndex);
    // Skips the write, and the undo step it would open, when that value is already current.
    if (rangedParameter->convertFrom0to1(rangedParameter->getValue()) != value)
        setParameterAsGesture(*tree, *rangedParameter, value);
}

void RadioContainer::setIsWaveform(bool waveform)
{
    lookAndFeel.setIconMode(waveform);
    repaint();
}

void RadioContainer::setMaxTextCharacterCount(int count)
{
    lookAndFeel.setMaxCharacters(count);
    repaint();
}

void RadioContainer::setIsHorizontal(bool horizontal)
{
    isHorizontal = horizontal;
    resized();
}

void RadioContainer::setForceAdapt(bool adapt)
{
    forceAdapt = adapt;
    resized();
}

void RadioContainer::setMainColor(juce::Colour colour)
{
    UIContainer::setMainColor(colour);
    lookAndFeel.setMainColour(colour);
    repaint();
}

void RadioContainer::setIsGrey(bool grey)
{
    UIContainer::setIsGrey(grey);
    lookAndFeel.setIsGrey(grey);
    repaint();
}

void RadioContainer::resized()
{
    UIContainer::resized();
    if (buttons.empty())
        return;
    const float gap = CommonLookAndFeel::of(*this).getRectLineWidth();
    const auto n = static_cast<float>(buttons.size());
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    const float l = getLeftMargin();
    const float t = getTopMargin();
    const float b = getBottomMargin();
    const float w = width - (l + getRightMargin());
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const auto k = static_cast<float>(i);
        if (isHorizontal)
        {
            // Row: width 100, no margins, three buttons, gap 2 give 32-wide buttons at x 0, 34 and
            // 68.
            const float bw = (w - (n - 1.0f) * gap) / n;
            const float h = height - labelHeight - (b + t);
            buttons[i]->setBounds(static_cast<int>(l + bw * k + gap * k), static_cast<int>(t + labelHeight),
                                  static_cast<int>(bw), static_cast<int>(h));
        }
        else
        {
            // With forceAdapt a column button is no wider than the height below the caption;
            // columns are centred across.
            const float bw = forceAdapt ? std::min(w, height - labelHeight) : w;
            // Height 100, label 20, no margins, four buttons, gap 2: each 18.5 high (cast to 18),
            // at y 20, 40, 61 and 81.
            const float h = (height - labelHeight - (b + t) - (n - 1.0f) * gap) / n;
            buttons[i]->setBounds(static_cast<int>((width - bw) * 0.5f),
                                  static_cast<int>(gap * k + t + labelHeight + h * k), static_cast<int>(bw),
                                  static_cast<int>(h));
        }
    }
}
