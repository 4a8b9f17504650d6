/*
 * Keeps a slider and a ranged tree parameter in step both ways. Slider moves become normalised,
 * host-notifying sets, with each drag wrapped in a change gesture and an undo transaction.
 * Parameter changes made on the message thread move the slider at once. Changes made elsewhere go
 * into pending and changed, and update on the message thread applies them later. ignoreCallbacks
 * keeps a slider move made by show from being written back to the parameter.
 */
#include "SliderParameterLink.h"

SliderParameterLink::SliderParameterLink(juce::RangedAudioParameter& p, juce::Slider& s,
                                         juce::UndoManager* um)
    : parameter(p), slider(s), undoManager(um)
{
    // Typed text and displayed text both go through the parameter's own text conversion, in slider
    // (user) units.
    slider.valueFromTextFunction = [&p](const juce::String& text)
    { return static_cast<double>(p.convertFrom0to1(p.getValueForText(text))); };
    slider.textFromValueFunction = [&p](double value)
    { return p.getText(p.convertTo0to1(static_cast<float>(value)), 0); };
    slider.setDoubleClickReturnValue(true, p.convertFrom0to1(p.getDefaultValue()));

    // The slider moves along the parameter's own curve.
    auto range = p.getNormalisableRange();
    auto from0to1 = [range](double start, double end, double normalised) mutable
    {
        range.start = static_cast<float>(start);
        range.end = static_cast<float>(end);
        return static_cast<double>(range.convertFrom0to1(static_cast<float>(normalised)));
    };
    auto to0to1 = [range](double start, double end, double value) mutable
    {
        range.start = static_cast<float>(start);
        range.end = static_cast<float>(end);
        return static_cast<double>(range.convertTo0to1(static_cast<float>(value)));
    };
    auto snap = [range](double start, double end, double value) mutable
    {
        range.start = static_cast<float>(start);
        range.end = static_cast<float>(end);
        return static_cast<double>(range.snapToLegalValue(static_cast<float>(value)));
    };
    juce::NormalisableRange<double> sliderRange{range.start, range.end, from0to1, to0to1, snap};
    // These are copied onto the slider's range so its snapping and skew match the parameter's.
    sliderRange.interval = range.interval;
    sliderRange.skew = range.skew;
    sliderRange.symmetricSkew = range.symmetricSkew;
    slider.setNormalisableRange(sliderRange);

    // The current parameter value is shown before either listener is registered, so this first
    // sync cannot loop back.
    show(parameter.getValue());
    slider.valueChanged();
    slider.addListener(this);
    parameter.addListener(this);
}

SliderParameterLink::~SliderParameterLink()
{
    parameter.removeListener(this);
    slider.removeListener(this);
}

void SliderParameterLink::update()
{
    // Exchange reads and clears the flag in one step. Acquire pairs with the release in
    // parameterValueChanged, so pending is at least as new as the flag. Several changes between
    // ticks collapse into the latest one.
    if (changed.exchange(false, std::memory_order_acquire))
        show(pending.load(std::memory_order_relaxed));
}

void SliderParameterLink::parameterValueChanged(int, float normalised)
{
    if (onMessageThread())
    {
        // The flag is cleared so an older pending value from another thread cannot later overwrite
        // this newer one.
        changed.store(false, std::memory_order_relaxed);
        show(normalised);
        return;
    }
    pending.store(normalised, std::memory_order_relaxed);
    changed.store(true, std::memory_order_release);
}

bool SliderParameterLink::onMessageThread()
{
    const auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    // Without a message manager the check answers false, so the change waits in pending.
    return manager != nullptr && manager->getCurrentMessageThread() == juce::Thread::getCurrentThreadId();
}

void SliderParameterLink::show(float normalised)
{
    const juce::ScopedValueSetter<bool> ignoring(ignoreCallbacks, true);
    // Sync notification runs sliderValueChanged now, inside the ignoring scope, where it returns
    // at once.
    slider.setValue(parameter.convertFrom0to1(normalised), juce::sendNotificationSync);
}

void SliderParameterLink::sliderValueChanged(juce::Slider*)
{
    if (ignoreCallbacks)
        return;
    const float normalised = parameter.convertTo0to1(static_cast<float>(slider.getValue()));
    // A parameter whose value is unchanged, for instance after snapping, is not set again, so the
    // host is not notified for nothing.
    if (parameter.getValue() != normalised)
        parameter.setValueNotifyingHost(normalised);
}

void SliderParameterLink::sliderDragStarted(juce::Slider*)
{
    // Each drag starts its own undo transaction, so one drag undoes as one step.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();
    parameter.beginChangeGesture();
}

void SliderParameterLink::sliderDragEnded(juce::Slider*)
{
    parameter.endChangeGesture();
}
