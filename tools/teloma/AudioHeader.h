#pragma once
// What the header of an audio file says, read directly from its bytes: the container, the sample
// encoding in words, and where the sample data starts with the length the header gives it. The
// renderer uses it to name a file JUCE cannot read and to find a file shorter than its header says.

#include <juce_core/juce_core.h>

namespace AudioHeader
{
struct Info
{
    juce::String container; // "WAV", "AIFF", "AIFF-C" or "FLAC"; empty when not recognised
    juce::String encoding;  // "16-bit integer", "A-law", "64-bit floating point", ...
    // WAV and AIFF: the first byte of sample data and the byte count the header announces (-1 if unknown).
    juce::int64 dataStart = -1, dataBytes = -1;
};

Info inspect(const juce::File& file);
} // namespace AudioHeader
