/*
 * Wraps a DoubleFilterView as a container. attach() connects the view to the tree, to six kernel
 * feedback values and to the processor's sample rate. update() refreshes that rate before the view
 * applies pending changes, and colour, grey and bounds changes are passed on to the view.
 */
#include "DoubleFilterContainer.h"

#include "UI/Controls/KernelFeedback.h"
#include "UI/Controls/ViewBounds.h"

#include <algorithm>

DoubleFilterContainer::DoubleFilterContainer(FilterParameterGroup filter2, FilterParameterGroup filter1,
                                             std::string caption)
    : UIContainer(nullptr, std::move(caption)), groups{filter2, filter1}, view(filter2, filter1)
{
    addAndMakeVisible(view);
    view.setMainColor(mainColour);
    periodicUpdate = true;
}

void DoubleFilterContainer::attach(juce::AudioProcessorValueTreeState& tree)
{
    // Null when the tree belongs to another processor; the view then keeps its default sample
    // rate.
    processor = dynamic_cast<PluginProcessor*>(&tree.processor);
    std::array<const std::atomic<float>*, 6> feedback{};
    for (size_t k = 0; k < 2; ++k)
    {
        const std::array<Parameter*, 3> shown{groups[k].frequency, groups[k].resonance, groups[k].gain};
        for (size_t j = 0; j < 3; ++j)
            if (shown[j] != nullptr)
                feedback[3 * k + j] = kernelFeedback(tree, shown[j]->index);
    }
    // The modulated curve needs all six values; without them it is not drawn.
    if (std::find(feedback.begin(), feedback.end(), nullptr) != feedback.end())
        feedback = {};
    view.attach(tree, feedback);
    if (processor != nullptr)
        view.setSampleRate(processor->getKernel().getSampleRate());
}

void DoubleFilterContainer::update()
{
    if (processor != nullptr)
        view.setSampleRate(processor->getKernel().getSampleRate());
    view.update();
}

void DoubleFilterContainer::setIsGrey(bool grey)
{
    UIContainer::setIsGrey(grey);
    view.setIsGrey(grey);
}

void DoubleFilterContainer::setMainColor(juce::Colour colour)
{
    UIContainer::setMainColor(colour);
    view.setMainColor(colour);
}

void DoubleFilterContainer::resized()
{
    UIContainer::resized();
    view.setBounds(viewBoundsOf(*this));
}

std::vector<ControlParameter> DoubleFilterContainer::getControlParameters()
{
    std::vector<ControlParameter> controls;
    // Filter 1's parameters are listed before filter 2's.
    for (size_t k : {size_t{1}, size_t{0}})
        for (Parameter* p : {groups[k].frequency, groups[k].resonance, groups[k].gain})
            if (p != nullptr)
                controls.emplace_back(juce::String(convertStringForDisplay(p->name)), p);
    return controls;
}
