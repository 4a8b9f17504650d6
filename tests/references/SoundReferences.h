#pragma once
// The stored renders that guard the sound: every factory preset and the measured patches, rendered
// through the processor on one second of the demo clip. Shared by the test that compares against them
// and by the program that writes them (only when a change of sound is intended).

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <vector>

namespace SoundReferences
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int renderedFrames = 48000;
constexpr int stride = 16; // every 16th frame is kept: a whole second in 3000 stereo frames

struct Case
{
    juce::String name; // also the file name
    juce::String preset;
    enum class Patch
    {
        none,
        heavy,
        full,
        realtime
    } patch = Patch::none;
};

std::vector<Case> cases();
// Renders a case; the factory tables must be installed or TELOMA_FACTORY_FOLDER set. False when the
// case's preset cannot be loaded.
bool render(const Case& c, juce::AudioBuffer<float>& kept);
juce::File fileFor(const juce::File& folder, const Case& c);
bool read(const juce::File& file, juce::AudioBuffer<float>& audio);
bool write(const juce::File& file, const juce::AudioBuffer<float>& audio);
} // namespace SoundReferences
