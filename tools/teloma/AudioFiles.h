#pragma once
// The renderer's audio output in the format its name asks for (WAV, AIFF or FLAC), written through
// OutputFile. Streams (standard output, devices, FIFOs) receive WAV whose header carries the length
// known in advance, since a stream cannot seek back to complete it.

#include "OutputFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace AudioFiles
{
enum class Format
{
    wav,
    aiff,
    flac
};

struct OutputFormat
{
    Format format = Format::wav;
    int bits = 32; // 16 or 24: integer; 32: floating point (WAV only)
};

// The format the output's extension names (a stream takes WAV) and its bits; `bits` 0 asks for the
// format's default: 32 for WAV, 24 for AIFF and FLAC, which hold no floating point. Throws
// CommandError (bad usage) for an unknown extension or bits the format cannot hold.
OutputFormat chooseFormat(const OutputTarget& target, int bits);
juce::String describe(const OutputFormat& format);

class AudioWriter
{
public:
    // `frames` is how many frames will be written. Throws CommandError when the output cannot be opened.
    AudioWriter(const OutputTarget& destination, OutputFormat format, double sampleRate, int channels,
                juce::int64 frames);
    ~AudioWriter();

    void write(const juce::AudioBuffer<float>& audio, int frames);
    // Completes the output (see OutputFile::commit).
    void commit();

private:
    void writeStreamHeader(double sampleRate, juce::int64 frames);
    void writeStreamSamples(const juce::AudioBuffer<float>& audio, int frames);

    const OutputTarget& target;
    OutputFile output;
    const OutputFormat format;
    const int channels;
    std::unique_ptr<juce::AudioFormatWriter> writer;  // files
    std::unique_ptr<juce::OutputStream> streamOutput; // streams
    juce::MemoryBlock bytes;
    juce::int64 dataBytes = 0;
    bool ok = true;
};

// Writes `data` to the target the same way (a file replaced whole, a stream in place).
void writeData(const OutputTarget& target, const juce::MemoryBlock& data);
} // namespace AudioFiles
