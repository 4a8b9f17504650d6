#pragma once
// Reads waveshaper table files by the table library's rules, for the plug-in and the renderer: the
// first channel of a WAV file, refused with a reason when the file is damaged; at most 256 frames are
// kept, a table shorter than one frame is padded with zeros, and samples that are not finite become 0.

#include <juce_audio_formats/juce_audio_formats.h>

#include <vector>

class TableFileReader
{
public:
    struct Table
    {
        juce::String refusal;           // why the file cannot be used; empty when it was read
        const float* samples = nullptr; // valid until the next read
        size_t length = 0;              // samples the shaper uses: at least one frame, at most 256 frames
        juce::int64 fileLength = 0;     // samples in the file
        size_t zeroed = 0;              // samples that were not finite

        bool isRead() const { return refusal.isEmpty(); }
        size_t getFrameCount() const;
        // "2 frames", and what the rules changed: "1 frame (1000 samples padded with zeros)".
        juce::String describe() const;
    };

    TableFileReader();

    Table read(const juce::File& file);

private:
    juce::AudioFormatManager formats;
    std::vector<float> buffer;
};
