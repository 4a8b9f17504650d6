/*
 * Chooses an output format from the target's extension and writes audio to it. Files go through a
 * JUCE AudioFormatWriter that owns the stream. Streams get a WAV header written by hand from the
 * frame count given up front, followed by interleaved little-endian samples. Failures latch in ok
 * and are reported once by commit, which only then commits the OutputFile.
 */
#include "AudioFiles.h"

#include "Arguments.h"

#include <limits>

namespace AudioFiles
{
namespace
{
// JUCE's conversion for integer files, so a stream holds the same samples as a file.
int toInt32(float sample)
{
    // Values at or beyond ±1 saturate; otherwise the sample is scaled by INT_MAX, so 0.25 becomes
    // 536870911.75, rounded to 536870912.
    const double s = sample;
    if (s <= -1.0)
        return std::numeric_limits<int>::min();
    if (s >= 1.0)
        return std::numeric_limits<int>::max();
    return juce::roundToInt(std::numeric_limits<int>::max() * s);
}

std::unique_ptr<juce::AudioFormat> formatFor(Format format)
{
    switch (format)
    {
    case Format::aiff:
        return std::make_unique<juce::AiffAudioFormat>();
    case Format::flac:
        return std::make_unique<juce::FlacAudioFormat>();
    case Format::wav:
        break;
    }
    return std::make_unique<juce::WavAudioFormat>();
}
} // namespace

// Standard output has no extension, and a stream without one takes WAV. A regular file without an
// extension is refused. The comparison ignores case, so "mix.FLAC" gives FLAC with bits 0 meaning
// 24.
OutputFormat chooseFormat(const OutputTarget& target, int bits)
{
    const juce::String extension =
        target.isStandardOutput() ? juce::String() : target.getFile().getFileExtension();
    const juce::String lower = extension.toLowerCase();
    OutputFormat chosen;
    if (lower == ".aiff" || lower == ".aif")
        chosen.format = Format::aiff;
    else if (lower == ".flac")
        chosen.format = Format::flac;
    else if (lower != ".wav" && lower != ".wave" && !(target.isStream() && lower.isEmpty()))
        throw CommandError((lower.isEmpty() ? "the output " + target.describe() + " has no extension"
                                            : "unknown output format \"" + extension + "\"") +
                               ": name it .wav, .aiff or .flac (or give - for WAV on standard output)",
                           2);
    // A stream named .aiff or .flac is refused rather than written as WAV.
    if (target.isStream() && chosen.format != Format::wav)
        throw CommandError(target.describe() +
                               " is a stream, which receives WAV only: name it .wav, or write "
                               "the " +
                               describe(chosen) + " file to a regular file",
                           2);
    if (chosen.format == Format::wav)
        chosen.bits = bits == 0 ? 32 : bits;
    else if (bits == 32)
        throw CommandError(describe(chosen) +
                               " holds 16 or 24 bits, not 32-bit floating point: give --bits 16 "
                               "or 24, or write a .wav",
                           2);
    else
        chosen.bits = bits == 0 ? 24 : bits;
    return chosen;
}

juce::String describe(const OutputFormat& format)
{
    return format.format == Format::aiff ? "AIFF" : format.format == Format::flac ? "FLAC" : "WAV";
}

AudioWriter::AudioWriter(const OutputTarget& destination, OutputFormat chosen, double sampleRate,
                         int channelCount, juce::int64 frames)
    : target(destination), output(destination), format(chosen), channels(channelCount)
{
    if (target.isStream())
    {
        streamOutput = output.createStream();
        writeStreamHeader(sampleRate, frames);
        return;
    }
    auto stream = output.createStream();
    // FLAC gets quality option index 5, and the other formats get 0. The writer takes ownership of
    // the stream only when it was created.
    writer.reset(formatFor(format.format)
                     ->createWriterFor(stream.get(), sampleRate, static_cast<unsigned int>(channels),
                                       format.bits, {}, format.format == Format::flac ? 5 : 0));
    if (writer == nullptr)
        throw CommandError("cannot write " + target.describe() + " as " + describe(format));
    stream.release(); // the writer owns it now
}

AudioWriter::~AudioWriter() = default;

void AudioWriter::writeStreamHeader(double sampleRate, juce::int64 frames)
{
    const bool floating = format.bits == 32;
    // Example, stereo 24-bit with 48000 frames: 6 bytes per frame and 288000 data bytes. The
    // header is 4+8+16+8 = 36 bytes, giving a RIFF size of 288036. Float adds an 18-byte fmt body
    // with cbSize 0 and a 12-byte fact chunk, for 50 header bytes. An odd data size counts one pad
    // byte, which commit writes.
    const int bytesPerFrame = channels * format.bits / 8;
    dataBytes = frames * bytesPerFrame;
    const juce::int64 headerBytes = 4 + 8 + (floating ? 18 + 12 : 16) + 8;
    const juce::int64 riffBytes = headerBytes + dataBytes + (dataBytes & 1);
    // Beyond 4 GiB the sizes say "unknown", as streamed WAV does.
    const auto size32 = [](juce::int64 n)
    { return static_cast<int>(n > 0xffffffffLL ? 0xffffffffu : static_cast<unsigned int>(n)); };
    juce::OutputStream& out = *streamOutput;
    ok = out.write("RIFF", 4) && out.writeInt(size32(riffBytes)) && out.write("WAVEfmt ", 8) &&
         out.writeInt(floating ? 18 : 16) && out.writeShort(floating ? 3 : 1) &&
         out.writeShort(static_cast<short>(channels)) && out.writeInt(static_cast<int>(sampleRate)) &&
         out.writeInt(static_cast<int>(sampleRate) * bytesPerFrame) &&
         out.writeShort(static_cast<short>(bytesPerFrame)) && out.writeShort(static_cast<short>(format.bits));
    if (floating)
        ok = ok && out.writeShort(0) && out.write("fact", 4) && out.writeInt(4) &&
             out.writeInt(size32(frames));
    ok = ok && out.write("data", 4) && out.writeInt(size32(dataBytes));
}

void AudioWriter::writeStreamSamples(const juce::AudioBuffer<float>& audio, int frames)
{
    // Samples are interleaved frame by frame. Integer formats keep the top bits of toInt32 by an
    // arithmetic shift, 16 of them for 16-bit, and floats copy their raw bits. Bytes go out least
    // significant first, as WAV stores them.
    const int bytesPerSample = format.bits / 8;
    bytes.setSize(static_cast<size_t>(frames * channels * bytesPerSample), false);
    auto* out = static_cast<unsigned char*>(bytes.getData());
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
        {
            const float sample = audio.getSample(c, i);
            unsigned int word = 0;
            if (format.bits == 32)
                std::memcpy(&word, &sample, 4);
            else
                word = static_cast<unsigned int>(toInt32(sample) >> (32 - format.bits));
            for (int b = 0; b < bytesPerSample; ++b)
                *out++ = static_cast<unsigned char>(word >> (8 * b));
        }
    // Once a write has failed, ok stays false and later writes are skipped.
    ok = ok && streamOutput->write(bytes.getData(), bytes.getSize());
}

void AudioWriter::write(const juce::AudioBuffer<float>& audio, int frames)
{
    if (writer != nullptr)
        ok = ok && writer->writeFromAudioSampleBuffer(audio, 0, frames);
    else
        writeStreamSamples(audio, frames);
}

void AudioWriter::commit()
{
    // The writer is destroyed before ok is checked, so a file's header is completed first, and the
    // pad byte evens an odd data chunk. If any step failed, commit throws without committing the
    // output.
    writer.reset(); // completes a file's header
    if (streamOutput != nullptr && (dataBytes & 1) != 0)
        ok = ok && streamOutput->writeByte(0);
    streamOutput.reset();
    if (!ok)
        throw CommandError("cannot write " + target.describe() + ": " + output.getFailure());
    output.commit();
}

void writeData(const OutputTarget& target, const juce::MemoryBlock& data)
{
    // Goes through OutputFile like the audio, so a file is replaced whole and a stream is written
    // in place.
    OutputFile output(target);
    output.createStream()->write(data.getData(), data.getSize());
    output.commit();
}
} // namespace AudioFiles
