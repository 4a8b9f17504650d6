/*
 * Checks blocks of audio for samples that a file cannot hold as they are. repair zeroes NaN and
 * infinite samples in place, counts them, and keeps the earliest one by frame so that describe can
 * report it in one line. ClippedSamples::add only counts samples whose magnitude exceeds 1.
 */
#include "SampleChecks.h"

#include <cmath>

void NonFiniteSamples::repair(juce::AudioBuffer<float>& audio, int frames, juce::int64 position)
{
    for (int c = 0; c < audio.getNumChannels(); ++c)
    {
        float* x = audio.getWritePointer(c);
        for (int i = 0; i < frames; ++i)
        {
            if (std::isfinite(x[i]))
                continue;
            x[i] = 0.0f;
            // The first hit is always kept. A later hit replaces it only when its frame is
            // earlier, as with channel 1 frame 5 found after channel 0 frame 10; an equal frame
            // keeps the lower channel.
            if (count++ == 0 || position + i < firstFrame)
            {
                firstFrame = position + i;
                firstChannel = c;
            }
        }
    }
}

juce::String NonFiniteSamples::describe(double sampleRate) const
{
    if (count == 0)
        return {};
    return juce::String(count) + (count == 1 ? " non-finite sample" : " non-finite samples") +
           " (NaN or infinity), the first at " +
           juce::String(static_cast<double>(firstFrame) / sampleRate, 3) + " s on channel " +
           juce::String(firstChannel + 1);
}

void ClippedSamples::add(const juce::AudioBuffer<float>& audio, int frames)
{
    for (int c = 0; c < audio.getNumChannels(); ++c)
    {
        const float* x = audio.getReadPointer(c);
        for (int i = 0; i < frames; ++i)
            clipped += std::abs(x[i]) > 1.0f ? 1 : 0;
    }
}
