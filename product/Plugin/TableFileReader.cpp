/*
 * Reads the first channel of a WAV file into a buffer of the kernel's table capacity. The buffer
 * is allocated once and reused by every read. Checks before reading turn a missing, unreadable or
 * truncated file into a `Table` that holds only a refusal. After reading, non-finite samples are
 * set to zero and the kernel decides the length the shaper uses, with zeros filling the gap.
 * `Table::samples` points into the buffer, so the next read overwrites it, and `describe` reports
 * what the rules changed from `fileLength`.
 */
#include "TableFileReader.h"

#include "Brantor2DSPKernel.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr size_t frameLength = TableWaveshaper::frameLength;

// Only the refusal is set, so `isRead` is false, `samples` is null and `length` is 0.
TableFileReader::Table refused(const juce::String& reason)
{
    TableFileReader::Table table;
    table.refusal = reason;
    return table;
}
} // namespace

size_t TableFileReader::Table::getFrameCount() const
{
    return length / frameLength;
}

juce::String TableFileReader::Table::describe() const
{
    const size_t frames = getFrameCount();
    juce::StringArray changes;
    const auto inFile = static_cast<size_t>(fileLength);
    // Only one size change is reported, and a cut comes first. With 2048-sample frames, a
    // 3000-sample file reads "the last 952 samples unused".
    if (inFile > Brantor2DSPKernel::tableCapacity)
        changes.add("cut from " + juce::String(fileLength) + " samples");
    else if (inFile < frameLength)
        changes.add(juce::String(fileLength) + " samples padded with zeros");
    else if (inFile % frameLength != 0)
        changes.add("the last " + juce::String(inFile % frameLength) + " samples unused");
    if (zeroed > 0)
        changes.add(juce::String(zeroed) + " samples not finite, set to 0");
    const juce::String text = juce::String(frames) + (frames == 1 ? " frame" : " frames");
    return changes.isEmpty() ? text : text + " (" + changes.joinIntoString("; ") + ")";
}

// The buffer is sized once at the kernel's capacity, so `read` does not allocate for the samples.
TableFileReader::TableFileReader() : buffer(Brantor2DSPKernel::tableCapacity)
{
    // WAV is the only registered format, so any other file gets no reader and is refused as "not a
    // WAV file".
    formats.registerFormat(new juce::WavAudioFormat(), true);
}

TableFileReader::Table TableFileReader::read(const juce::File& file)
{
    if (!file.existsAsFile())
        return refused("file not found");
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr)
        return refused("not a WAV file");
    if (reader->lengthInSamples < 1 || reader->numChannels < 1)
        return refused("no samples");
    // A file shorter than its header promises is damaged.
    const auto bytesPerSample = static_cast<juce::int64>(reader->bitsPerSample / 8);
    // 44 bytes is the canonical WAV header. A file smaller than that plus the data its header
    // announces cannot hold every sample.
    if (file.getSize() < 44 + reader->lengthInSamples * reader->numChannels * bytesPerSample)
        return refused("truncated, shorter than the " + juce::String(reader->lengthInSamples) +
                       " samples its header promises");

    // Samples past the table capacity are not read at all; `fileLength` keeps the full count for
    // `describe`.
    const auto count = static_cast<size_t>(
        std::min<juce::int64>(reader->lengthInSamples, static_cast<juce::int64>(buffer.size())));
    float* channel[] = {buffer.data()};
    // One destination channel is given, so only the file's first channel is read.
    if (!reader->read(channel, 1, 0, static_cast<int>(count)))
        return refused("cannot be read");
    Table table;
    for (size_t i = 0; i < count; ++i)
        if (!std::isfinite(buffer[i]))
        {
            buffer[i] = 0.0f; // a broken sample must not silence the shaper
            ++table.zeroed;
        }
    table.length = Brantor2DSPKernel::tableLengthFor(count);
    // The samples between the read ones and the kernel's length are zeroed, so a short file is
    // padded with zeros and not with samples left from an earlier read.
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(count),
              buffer.begin() + static_cast<std::ptrdiff_t>(table.length), 0.0f);
    table.samples = buffer.data();
    table.fileLength = reader->lengthInSamples;
    return table;
}
