/*
 * Shows a single shape parameter through its view. After attach, the container listens to that
 * parameter in the tree only to flag the view for repainting. The view reads the value and the
 * kernel's modulation feedback itself during update.
 */
#include "SimpleCurveContainer.h"

#include "UI/Controls/KernelFeedback.h"
#include "UI/Controls/ViewBounds.h"

SimpleCurveContainer::SimpleCurveContainer(Parameter* main, std::string caption, ParameterUI*, Parameter*)
    : UIContainer(main, std::move(caption))
{
    addAndMakeVisible(view);
    periodicUpdate = true;
}

SimpleCurveContainer::~SimpleCurveContainer()
{
    // The listener is added only when attach ran with a parameter, which is also when tree is set.
    if (tree != nullptr && parameter != nullptr)
        tree->removeParameterListener(parameter->name, this);
}

void SimpleCurveContainer::attach(juce::AudioProcessorValueTreeState& t)
{
    if (parameter == nullptr)
        return;
    tree = &t;
    tree->addParameterListener(parameter->name, this);
    view.attach(t, t.getParameter(parameter->name), kernelFeedback(t, parameter->index));
}

void SimpleCurveContainer::parameterChanged(const juce::String&, float newValue)
{
    // This may run off the message thread, so newValue is ignored: setValue only raises an atomic
    // flag, and the value is read again when painting.
    view.setValue(newValue);
}

void SimpleCurveContainer::setIsGrey(bool grey)
{
    UIContainer::setIsGrey(grey);
    view.setIsGrey(grey);
}

void SimpleCurveContainer::setMainColor(juce::Colour colour)
{
    UIContainer::setMainColor(colour);
    view.setMainColor(colour);
}

void SimpleCurveContainer::resized()
{
    UIContainer::resized();
    view.setBounds(viewBoundsOf(*this));
}
