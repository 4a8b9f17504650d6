#pragma once
// Ties a slider to a tree parameter both ways, as JUCE's slider attachment does, except that a change
// made off the message thread (host automation inside the audio callback) only stores the value and a
// flag: the editor's next tick moves the slider. So that path neither allocates, locks nor wakes the
// message thread.

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

class SliderParameterLink : private juce::AudioProcessorParameter::Listener, private juce::Slider::Listener
{
public:
    SliderParameterLink(juce::RangedAudioParameter& parameter, juce::Slider& slider,
                        juce::UndoManager* undoManager);
    ~SliderParameterLink() override;
    SliderParameterLink(const SliderParameterLink&) = delete;
    SliderParameterLink& operator=(const SliderParameterLink&) = delete;

    // Message thread: moves the slider to a value stored by another thread since the last call.
    void update();

private:
    void parameterValueChanged(int, float normalised) override;
    void parameterGestureChanged(int, bool) override {}
    void sliderValueChanged(juce::Slider*) override;
    void sliderDragStarted(juce::Slider*) override;
    void sliderDragEnded(juce::Slider*) override;
    void show(float normalised);
    // Whether this is JUCE's message thread (which a plug-in wrapper may move). JUCE's own check takes a
    // lock; this reads the same thread identifier without it.
    static bool onMessageThread();

    juce::RangedAudioParameter& parameter;
    juce::Slider& slider;
    juce::UndoManager* undoManager;
    std::atomic<float> pending{0.0f};
    std::atomic<bool> changed{false};
    bool ignoreCallbacks = false;
};
