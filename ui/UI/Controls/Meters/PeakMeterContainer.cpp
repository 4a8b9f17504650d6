/*
 * Wraps a PeakMeterView beneath the caption. attach() hands the view the kernel feedback values of
 * the slot, update() forwards to the view, and colour and layout changes are passed down to it.
 */
#include "PeakMeterContainer.h"

#include "UI/Controls/KernelFeedback.h"
#include "UI/Controls/ViewBounds.h"

PeakMeterContainer::PeakMeterContainer(ParameterUI* main, std::string caption)
    : UIContainer(main, std::move(caption))
{
    addAndMakeVisible(view);
    // Clicks pass through the meter to the container.
    view.setInterceptsMouseClicks(false, false);
    periodicUpdate = true;
}

void PeakMeterContainer::attach(juce::AudioProcessorValueTreeState& tree)
{
    // A null result leaves the view with nothing to read, so it keeps drawing its last values.
    if (parameter != nullptr)
        view.setValues(kernelFeedback(tree, parameter->index));
}

void PeakMeterContainer::setMainColor(juce::Colour colour)
{
    UIContainer::setMainColor(colour);
    view.setMainColor(colour);
}

void PeakMeterContainer::resized()
{
    UIContainer::resized();
    view.setBounds(viewBoundsOf(*this));
}
