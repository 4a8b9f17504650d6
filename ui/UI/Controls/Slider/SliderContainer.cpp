/*
 * Builds a captioned linear slider, reversed on request, that is drawn by its own look-and-feel
 * and linked to a tree parameter. On each periodic update it moves the slider to values stored by
 * other threads and redraws the mark for the modulated value that the kernel reports. Until attach
 * finds the tree parameter, update has no link to move. Until attach also finds the kernel, the
 * modulation mark is left alone.
 */
#include "SliderContainer.h"

#include "LookAndFeel/CommonLookAndFeel.h"
#include "Processors/PluginProcessor.h"
#include "ReverseSlider.h"

#include <cmath>

SliderContainer::SliderContainer(Parameter* sliderParameter, std::string sliderTitle, bool reversed,
                                 std::vector<std::string> labels)
    : UIContainer(sliderParameter, std::move(sliderTitle)),
      slider(reversed ? std::make_unique<ReverseSlider>() : std::make_unique<CustomSlider>())
{
    lookAndFeel.setMainColour(mainColour);
    lookAndFeel.setLabels(std::move(labels));
    lookAndFeel.setParameter(sliderParameter);
    slider->setSliderStyle(juce::Slider::LinearVertical);
    slider->setTextBoxStyle(juce::Slider::NoTextBox, true, 78, 30);
    // The destructor clears this again, so the slider never keeps a pointer to a look-and-feel
    // that is going away.
    slider->setLookAndFeel(&lookAndFeel);
    addAndMakeVisible(*slider);
}

SliderContainer::~SliderContainer()
{
    // The link goes first, so its destructor removes its listeners while the slider and the tree
    // parameter are both still there.
    link.reset();
    slider->setLookAndFeel(nullptr);
}

void SliderContainer::setParameter(ParameterBase* newParameter)
{
    UIContainer::setParameter(newParameter);
    // The look-and-feel takes only a full Parameter; a base that is not one, or no parameter at
    // all, gives it null.
    lookAndFeel.setParameter(newParameter != nullptr ? newParameter->asParameter() : nullptr);
}

void SliderContainer::attach(juce::AudioProcessorValueTreeState& tree)
{
    // With no parameter, or no tree entry of that name, no link is made and periodicUpdate stays
    // false.
    if (parameter == nullptr)
        return;
    auto* treeParameter = tree.getParameter(juce::String(parameter->name));
    if (treeParameter == nullptr)
        return;
    link = std::make_unique<SliderParameterLink>(*treeParameter, *slider, tree.undoManager);
    periodicUpdate = true;
    // The kernel is found only when the tree's processor is a PluginProcessor; otherwise update
    // never draws modulation.
    if (auto* processor = dynamic_cast<PluginProcessor*>(&tree.processor))
        kernel = &processor->getKernel();
}

void SliderContainer::update()
{
    if (link != nullptr)
        link->update();
    // Links still move the slider even when modulation is hidden.
    if (!showModulation || kernel == nullptr || parameter == nullptr)
        return;
    const auto index = static_cast<size_t>(parameter->index);
    const std::atomic<float>* feedback = kernel->getFeedback(index);
    if (feedback == nullptr)
        return;
    float value = feedback->load(std::memory_order_relaxed);
    const bool active = kernel->isModulated(index);
    // NaN never equals itself, so NaN is tested apart. Last NaN with new NaN skips; last 0.3 with
    // 0.3 and the same active state skips; 0.4, or a change in active, goes on to redraw.
    const bool wasNaN = std::isnan(lastModulatedValue);
    if (std::isnan(value) ? wasNaN
                          : (!wasNaN && value == lastModulatedValue && active == lastModulationActive))
        return;
    lastModulatedValue = value;
    lastModulationActive = active;
    // Parameters that report raw feedback report user units: place them on the slider's scale.
    Parameter* p = parameter->asParameter();
    // For example, a user value at the range maximum becomes proportion 1.0, or 0.0 on a reversed
    // slider. NaN is passed through untouched.
    if (p != nullptr && p->hasFlag(RawFeedback) && !std::isnan(value))
        value = static_cast<float>(slider->valueToProportionOfLength(value));
    // Only the mark moves: the rest of the slider is drawn as it was.
    const auto before = lookAndFeel.getModulationBounds(*slider);
    lookAndFeel.setModulatedValue(value, active);
    const auto changed = before.getUnion(lookAndFeel.getModulationBounds(*slider));
    if (!changed.isEmpty())
        slider->repaint(changed);
}

void SliderContainer::setMainColor(juce::Colour colour)
{
    UIContainer::setMainColor(colour);
    lookAndFeel.setMainColour(colour);
    repaint();
}

void SliderContainer::setIsGrey(bool grey)
{
    UIContainer::setIsGrey(grey);
    lookAndFeel.setIsGrey(grey);
    repaint();
}

void SliderContainer::setForceAdapt(bool adapt)
{
    forceAdapt = adapt;
    resized();
}

void SliderContainer::setIsHorizontal(bool horizontal, bool fromCentre)
{
    slider->setSliderStyle(horizontal ? juce::Slider::LinearHorizontal : juce::Slider::LinearVertical);
    lookAndFeel.setFromCentre(fromCentre);
    resized();
}

void SliderContainer::setValueText(juce::String text)
{
    lookAndFeel.setValueText(std::move(text));
    repaint();
}

void SliderContainer::resized()
{
    UIContainer::resized();
    const bool rotary = slider->isRotary();
    const float l = rotary ? 0.0f : getLeftMargin();
    const float r = rotary ? 0.0f : getRightMargin();
    const float t = rotary ? 0.0f : getTopMargin();
    const float b = rotary ? 0.0f : getBottomMargin();
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    const float available = width - (l + r);
    const float sliderWidth = forceAdapt ? available - labelHeight + 6.0f : available;
    const int x = static_cast<int>(width - sliderWidth) / 2;
    const int y = static_cast<int>(labelHeight + t);
    const auto sliderHeight = static_cast<int>(std::trunc(height - (b + t)) - labelHeight);
    slider->setBounds(x, y, static_cast<int>(sliderWidth), sliderHeight);
}
