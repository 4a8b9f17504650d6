#pragma once
// The renderer's input, opened with JUCE's readers after a look at the file itself: a folder, an
// encoding that cannot be read or a file shorter than its header says is named as such.

#include <juce_audio_formats/juce_audio_formats.h>

struct InputFile
{
    // Throws CommandError for a missing file, a folder, an unreadable or unsupported file, more than
    // two channels, an unsupported sample rate, or a truncated file unless `allowTruncated`.
    InputFile(const juce::File& file, bool allowTruncated);

    std::unique_ptr<juce::AudioFormatReader> reader;
    // The frames to render: all of them, or those a truncated file holds.
    juce::int64 frames = 0;
    // What is missing from a truncated file that is rendered anyway; empty for a whole file.
    juce::String truncation;
};
