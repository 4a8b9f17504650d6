/*
 * Reads just enough of a WAV, RF64, AIFF, AIFF-C or FLAC header to name its container and sample
 * encoding and to locate its sample data. inspect picks a reader by the magic and the form type.
 * readWav and readAiff walk the chunks in file order and describe the format chunk as they pass
 * it. They stop at the first data chunk, and anything not reached keeps Info's empty or -1
 * defaults.
 */
#include "AudioHeader.h"

namespace AudioHeader
{
namespace
{
juce::String wavEncoding(int tag, int bits)
{
    switch (tag)
    {
    case 1:
        return juce::String(bits) + "-bit integer";
    case 3:
        return juce::String(bits) + "-bit floating point";
    case 2:
        return "Microsoft ADPCM";
    case 6:
        return "A-law";
    case 7:
        return "mu-law";
    case 0x11:
        return "IMA ADPCM";
    case 0x31:
        return "GSM 6.10";
    case 0x50:
    case 0x55:
        return "MPEG audio";
    default:
        // Unlisted tags are named in hex: 0x22 gives "format 0022".
        return "format " + juce::String::toHexString(tag).paddedLeft('0', 4);
    }
}

juce::String aifcEncoding(const juce::String& type, int bits)
{
    if (type == "NONE" || type == "twos")
        return juce::String(bits) + "-bit integer";
    if (type == "sowt")
        return juce::String(bits) + "-bit little-endian integer";
    if (type.equalsIgnoreCase("fl32"))
        return "32-bit floating point";
    if (type.equalsIgnoreCase("fl64"))
        return "64-bit floating point";
    if (type.equalsIgnoreCase("ulaw"))
        return "mu-law";
    if (type.equalsIgnoreCase("alaw"))
        return "A-law";
    if (type == "ima4")
        return "IMA ADPCM";
    return "compression \"" + type + "\"";
}

juce::String fourCharacters(juce::InputStream& in)
{
    char id[4] = {};
    in.read(id, 4);
    return juce::String(id, 4);
}

void readWav(juce::InputStream& in, bool rf64, Info& info)
{
    info.container = "WAV";
    juce::int64 rf64DataBytes = -1;
    while (!in.isExhausted())
    {
        const juce::String id = fourCharacters(in);
        const auto size = static_cast<juce::uint32>(in.readInt());
        const juce::int64 start = in.getPosition();
        if (id == "ds64" && rf64)
        {
            in.readInt64(); // the RIFF size
            rf64DataBytes = in.readInt64();
        }
        else if (id == "fmt ")
        {
            // Masked so that tag 0xfffe reads as 65534 rather than as a negative short.
            int tag = in.readShort() & 0xffff;
            // Skips channels, sample rate, byte rate and block align (2 + 4 + 4 + 2 bytes) to
            // reach bits per sample.
            in.skipNextBytes(12);
            const int bits = in.readShort();
            // The extended fmt body names its real encoding in the sub-format. That is 8 bytes
            // past the bits, after the extension size, the valid bits and the channel mask.
            if (tag == 0xfffe && size >= 40)
            {
                in.skipNextBytes(8);
                tag = in.readShort() & 0xffff; // the sub-format's first two bytes
            }
            info.encoding = wavEncoding(tag, bits);
        }
        else if (id == "data")
        {
            info.dataStart = start;
            // 0xffffffff is RF64's placeholder and is replaced by the size that ds64 gave. That
            // size stays -1 when no ds64 chunk came first.
            info.dataBytes = rf64 && size == 0xffffffffu ? rf64DataBytes : static_cast<juce::int64>(size);
            return;
        }
        // Chunks are padded to even length, so a 13-byte chunk's successor starts at start + 14. A
        // failed seek ends the walk.
        if (!in.setPosition(start + size + (size & 1)))
            return;
    }
}

void readAiff(juce::InputStream& in, bool compressed, Info& info)
{
    info.container = compressed ? "AIFF-C" : "AIFF";
    while (!in.isExhausted())
    {
        const juce::String id = fourCharacters(in);
        const auto size = static_cast<juce::uint32>(in.readIntBigEndian());
        const juce::int64 start = in.getPosition();
        if (id == "COMM")
        {
            in.skipNextBytes(6);
            const int bits = in.readShortBigEndian();
            in.skipNextBytes(10);
            // 22 bytes hold the 18 fixed COMM bytes plus the four-character compression type;
            // plain AIFF is always described as integer.
            info.encoding = compressed && size >= 22 ? aifcEncoding(fourCharacters(in), bits)
                                                     : juce::String(bits) + "-bit integer";
        }
        else if (id == "SSND")
        {
            const auto offset = static_cast<juce::uint32>(in.readIntBigEndian());
            // Offset and block size, 4 bytes each, precede the samples: size 1008 with offset 0
            // gives 1000 bytes starting at start + 8.
            info.dataStart = start + 8 + offset;
            info.dataBytes = static_cast<juce::int64>(size) - 8 - offset;
            return;
        }
        if (!in.setPosition(start + size + (size & 1)))
            return;
    }
}

void readFlac(juce::InputStream& in, Info& info)
{
    info.container = "FLAC";
    in.skipNextBytes(4 + 10); // the block header, then block and frame sizes
    const juce::uint32 packed = static_cast<juce::uint32>(in.readIntBigEndian()); // rate, channels, bits
    // Bits 8..4 of this word hold bits per sample less one: a stored 15 gives "16-bit integer".
    info.encoding = juce::String(static_cast<int>((packed >> 4) & 0x1f) + 1) + "-bit integer";
}
} // namespace

Info inspect(const juce::File& file)
{
    Info info;
    juce::FileInputStream in(file);
    if (!in.openedOk())
        return info;
    const juce::String magic = fourCharacters(in);
    if (magic == "fLaC")
    {
        readFlac(in, info);
        return info;
    }
    in.readInt();
    const juce::String kind = fourCharacters(in);
    if ((magic == "RIFF" || magic == "RF64") && kind == "WAVE")
        readWav(in, magic == "RF64", info);
    else if (magic == "FORM" && (kind == "AIFF" || kind == "AIFC"))
        readAiff(in, kind == "AIFC", info);
    return info;
}
} // namespace AudioHeader
