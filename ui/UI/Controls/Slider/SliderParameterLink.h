#pragma once
// Ties a slider to a tree parameter both ways, as JUCE's slider attachment does, except that a change
// made off the message thread (host automation inside the audio callback) only stores the value and a
// flag: the editor's next tick moves the slider. So that path neither allocates, locks nor wakes the
// message thread.

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <thread>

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

    juce::RangedAudioParameter& parameter;
    juce::Slider& slider;
    juce::UndoManager* undoManager;
    // The thread that made the link, the editor's (JUCE's own check of it takes a lock).
    const std::thread::id messageThread = std::this_thread::get_id();
    std::atomic<float> pending{0.0f};
    std::atomic<bool> changed{false};
    bool ignoreCallbacks = false;
};
