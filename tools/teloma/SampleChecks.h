#pragma once
// Samples the renderer cannot keep as they are, counted for its report: non-finite input samples
// (NaN, infinity), which are replaced by silence, and output samples beyond full scale, which an
// integer file clips.

#include <juce_audio_basics/juce_audio_basics.h>

class NonFiniteSamples
{
public:
    // Replaces every non-finite sample of the first `frames` with 0; `position` is the first
    // frame's place in the input.
    void repair(juce::AudioBuffer<float>& audio, int frames, juce::int64 position);
    // "3 non-finite samples (NaN or infinity), the first at 1.250 s on channel 2"; empty for none.
    juce::String describe(double sampleRate) const;

private:
    juce::int64 count = 0, firstFrame = -1;
    int firstChannel = 0;
};

class ClippedSamples
{
public:
    void add(const juce::AudioBuffer<float>& audio, int frames);
    juce::int64 count() const { return clipped; }

private:
    juce::int64 clipped = 0;
};
