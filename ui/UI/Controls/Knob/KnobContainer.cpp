/*
 * Rotary knob on the slider container, with an optional activity dot. Given an activity slot,
 * attach() looks up that slot's kernel feedback value and turns on periodic updates. Each update()
 * then lights the dot fully on a positive report and clears it, or lets the light decay. paint()
 * draws the dot with opacity from 0.4 to 1 following the activity level.
 */
#include "KnobContainer.h"

#include "Processors/PluginProcessor.h"

#include <algorithm>

// Delegates with no activity slot, so no dot is drawn and no feedback is read.
KnobContainer::KnobContainer(Parameter* knobParameter, std::string knobTitle, bool reversed,
                             std::vector<std::string> labels)
    : KnobContainer(knobParameter, nullptr, std::move(knobTitle), reversed, std::move(labels))
{
}

KnobContainer::KnobContainer(Parameter* knobParameter, ParameterUI* activitySlot, std::string knobTitle,
                             bool reversed, std::vector<std::string> labels)
    : SliderContainer(knobParameter, std::move(knobTitle), reversed, std::move(labels)),
      activityParameter(activitySlot)
{
    slider->setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
}

void KnobContainer::attach(juce::AudioProcessorValueTreeState& tree)
{
    SliderContainer::attach(tree);
    if (activityParameter == nullptr)
        return;
    if (auto* processor = dynamic_cast<PluginProcessor*>(&tree.processor))
        activityFeedback = processor->getKernel().getFeedback(static_cast<size_t>(activityParameter->index));
    // Polling is turned on only when there is a value to read; otherwise a slot's dot stays at its
    // dimmest.
    if (activityFeedback != nullptr)
        periodicUpdate = true;
}

void KnobContainer::update()
{
    SliderContainer::update();
    if (activityFeedback == nullptr)
        return;
    // A positive report lights the dot fully and is consumed; otherwise the light fades.
    const float reported = activityFeedback->load(std::memory_order_relaxed);
    // Storing 0 after reading marks the report as consumed, so the next update takes the decay
    // branch.
    float next = reported;
    if (reported > 0.0f)
        activityFeedback->store(0.0f, std::memory_order_relaxed);
    else
        next =
            std::max({0.0f, reported, activity + (1.2f - activity * activity * activity * activity) * -0.2f});
    if (next == activity)
        return;
    activity = next;
    // Repaints only the dot's area, grown by a pixel so its antialiased edge is redrawn too.
    repaint(activityDot().getSmallestIntegerContainer().expanded(1));
}

juce::Rectangle<float> KnobContainer::activityDot() const
{
    const auto bounds = slider->getBounds().toFloat();
    const float radius = 0.5f * std::min(bounds.getWidth(), bounds.getHeight());
    const float d = 0.24f * radius;
    // Sits on the knob's circle edge towards the top right, with a diameter of 0.24 of the radius.
    const auto centre = bounds.getCentre() + juce::Point<float>(0.8f * radius, -0.8f * radius);
    return juce::Rectangle<float>(d, d).withCentre(centre);
}

void KnobContainer::paint(juce::Graphics& g)
{
    SliderContainer::paint(g);
    if (activityParameter == nullptr)
        return;
    g.setColour(mainColour.withAlpha(0.4f + 0.6f * activity));
    g.fillEllipse(activityDot());
}
