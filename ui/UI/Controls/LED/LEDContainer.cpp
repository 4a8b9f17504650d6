/*
 * Lamp redrawn from a brightness level that the periodic update() computes. attach() takes the
 * slot's kernel feedback as a pulse source and, when the slot is a tree parameter, listens to it
 * and seeds the on state from its current value. parameterChanged() may run on any thread, so it
 * only stores an atomic flag; update() turns that flag, or in trigger mode the pulses, into a
 * level and repaints when it changes.
 */
#include "LEDContainer.h"

#include "Processors/PluginProcessor.h"

#include <algorithm>
#include <cmath>

LEDContainer::LEDContainer(ParameterBase* ledParameter, std::string ledTitle)
    : UIContainer(ledParameter, std::move(ledTitle))
{
    periodicUpdate = true;
}

LEDContainer::~LEDContainer()
{
    if (tree != nullptr)
        tree->removeParameterListener(attachedId, this);
}

void LEDContainer::attach(juce::AudioProcessorValueTreeState& parameterTree)
{
    if (parameter == nullptr)
        return;
    if (auto* processor = dynamic_cast<PluginProcessor*>(&parameterTree.processor))
        pulse = processor->getKernel().getFeedback(static_cast<size_t>(parameter->index));
    // A slot that is not a tree parameter can still flash from pulses, but no parameter ever
    // switches it on.
    if (parameter->asParameter() == nullptr)
        return;
    attachedId = juce::String(parameter->name);
    parameterTree.addParameterListener(attachedId, this);
    tree = &parameterTree;
    if (auto* ranged = parameterTree.getParameter(attachedId))
        parameterChanged(attachedId, ranged->convertFrom0to1(ranged->getValue()));
}

void LEDContainer::parameterChanged(const juce::String&, float value)
{
    // Any value that rounds to non-zero counts as on: 0.4 is off, 0.6 is on.
    on.store(std::round(value) != 0.0f, std::memory_order_relaxed);
}

void LEDContainer::update()
{
    float next = on.load(std::memory_order_relaxed) ? 1.0f : 0.0f;
    if (isTrigger)
    {
        // A pulse is consumed when shown; between pulses the lamp fades.
        const bool pulsed = pulse != nullptr && pulse->exchange(0.0f, std::memory_order_relaxed) > 0.0f;
        // Trigger mode ignores the on state; without a pulse the level is multiplied by 0.8 each
        // update and snaps to 0 once under 0.05, so from 1 it reaches 0 on the 15th update.
        next = pulsed ? 1.0f : (level < 0.05f ? 0.0f : 0.8f * level);
    }
    if (next == level)
        return;
    level = next;
    repaint();
}

void LEDContainer::paint(juce::Graphics& g)
{
    UIContainer::paint(g);
    const auto area = getLocalBounds().toFloat().withTrimmedTop(labelHeight);
    const float d = 0.5f * std::min(area.getWidth(), area.getHeight());
    const auto lamp = juce::Rectangle<float>(d, d).withCentre(area.getCentre());
    const juce::Colour colour = isGrey ? mainColour.withAlpha(0.4f) : mainColour;
    g.setColour(colour.withMultipliedAlpha(0.25f + 0.75f * level));
    g.fillEllipse(lamp);
}
