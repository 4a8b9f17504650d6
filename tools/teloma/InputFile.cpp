/*
 * Opens an audio input and refuses, with a reason, what cannot be rendered. The constructor checks
 * the path with stat before any reader is made, then creates a JUCE reader and, separately, reads
 * the header with AudioHeader. The header names the failure when no reader can be made, and it
 * locates the sample data for the truncation check. framesPresent then compares what the file
 * holds with the length the reader reports.
 */
#include "InputFile.h"

#include "Arguments.h"
#include "AudioHeader.h"

#include <FLAC/stream_decoder.h>

#include <sys/stat.h>

namespace
{
constexpr double lowestRate = 8000.0, highestRate = 384000.0;

juce::String seconds(juce::int64 frames, double rate)
{
    // 96000 frames at 48000 Hz give "2.00 s".
    return juce::String(static_cast<double>(frames) / rate, 2) + " s";
}

FLAC__StreamDecoderWriteStatus countFrames(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                           const FLAC__int32* const[], void* count)
{
    *static_cast<juce::int64*>(count) += frame->header.blocksize;
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

// Decode errors are not reported; only the write callback counts frames.
void ignoreError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

// The frames of a FLAC file that decode, which its header's count may exceed when it was cut short.
juce::int64 decodableFlacFrames(const juce::File& file)
{
    juce::int64 count = 0;
    FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
    if (decoder == nullptr)
        return -1;
    if (FLAC__stream_decoder_init_file(decoder, file.getFullPathName().toRawUTF8(), countFrames, nullptr,
                                       ignoreError, &count) == FLAC__STREAM_DECODER_INIT_STATUS_OK)
        FLAC__stream_decoder_process_until_end_of_stream(decoder);
    else
        count = -1;
    // Deleted on every path once it has been created.
    FLAC__stream_decoder_delete(decoder);
    return count;
}

// The frames the file holds, which is fewer than the reader's length when it was cut short.
juce::int64 framesPresent(const juce::File& file, const AudioHeader::Info& header,
                          const juce::AudioFormatReader& reader)
{
    if (header.container == "FLAC")
    {
        const juce::int64 decodable = decodableFlacFrames(file);
        return decodable < 0 ? reader.lengthInSamples : std::min(reader.lengthInSamples, decodable);
    }
    // Stereo 24-bit gives 6 bytes per frame, so 1,000,000 bytes after dataStart hold 166,666
    // frames.
    const juce::int64 bytesPerFrame = reader.numChannels * reader.bitsPerSample / 8;
    // With no data position from the header, or under one byte per frame, the reader's length is
    // used.
    if (header.dataStart < 0 || bytesPerFrame <= 0)
        return reader.lengthInSamples;
    // Clamped at zero when the file ends before its data starts.
    const juce::int64 bytes = std::max<juce::int64>(0, file.getSize() - header.dataStart);
    return std::min(reader.lengthInSamples, bytes / bytesPerFrame);
}
} // namespace

InputFile::InputFile(const juce::File& file, bool allowTruncated)
{
    const juce::String path = file.getFullPathName();
    // Checked before stat, which succeeds on a folder, so that a folder gets its own message
    // rather than the not-a-regular-file one.
    if (file.isDirectory())
        throw CommandError("cannot read " + path + ": it is a folder, not an audio file");
    struct stat status = {};
    if (stat(path.toRawUTF8(), &status) != 0)
        throw CommandError("no such input file: " + path);
    if (!S_ISREG(status.st_mode))
        throw CommandError("cannot read " + path + ": it is not a regular file (a device or a FIFO)");

    juce::AudioFormatManager formats;
    formats.registerFormat(new juce::WavAudioFormat(), true);
    formats.registerFormat(new juce::AiffAudioFormat(), false);
    formats.registerFormat(new juce::FlacAudioFormat(), false);
    reader.reset(formats.createReaderFor(file));
    const AudioHeader::Info header = AudioHeader::inspect(file);
    if (reader == nullptr)
    {
        // No recognised container: none of the magics matched.
        if (header.container.isEmpty())
            throw CommandError("cannot read " + path + ": not a WAV, AIFF or FLAC file");
        // A container with no encoding means the chunk walk ended before any format chunk was
        // found.
        if (header.encoding.isEmpty())
            throw CommandError("cannot read " + path + ": its " + header.container + " header is damaged");
        // This gives "an AIFF" and "an AIFF-C", but "a WAV" and "a FLAC".
        const juce::String article = header.container.startsWith("A") ? "an " : "a ";
        throw CommandError("cannot read " + path + ": it is " + article + header.container + " file of " +
                           header.encoding +
                           " samples, an encoding that is not supported (WAV and AIFF: "
                           "8- to 32-bit integer or 32-bit floating point; FLAC: up to 24-bit)");
    }
    if (reader->numChannels < 1 || reader->numChannels > 2)
        throw CommandError(file.getFileName() + " has " + juce::String(reader->numChannels) +
                           " channels: only mono and stereo are supported");
    if (reader->sampleRate < lowestRate || reader->sampleRate > highestRate)
        throw CommandError(file.getFileName() + ": sample rate " + juce::String(reader->sampleRate) +
                           " Hz is outside 8000 to 384000 Hz");

    frames = framesPresent(file, header, *reader);
    // Fewer frames than the header announces: the file is rendered only with allowTruncated, which
    // also records what is missing.
    if (frames < reader->lengthInSamples)
    {
        const juce::String missing = path + " is truncated: its header announces " +
                                     seconds(reader->lengthInSamples, reader->sampleRate) +
                                     " of audio but the file holds " + seconds(frames, reader->sampleRate);
        if (!allowTruncated)
            throw CommandError(missing + " (--allow-truncated renders what is there)");
        truncation = missing;
    }
}
