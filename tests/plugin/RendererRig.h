/*
 * Helpers run the command-line renderer in two ways. `teloma` and `shell` wait for it and collect
 * what it prints, while `spawnTeloma` leaves it running with its output discarded. Test inputs
 * come from JUCE writers when the audio is ordinary, and are built byte by byte (`writeRawWav`,
 * `writeAifc`) when the header itself must declare something unusual. `readAudio` decodes whatever
 * a run wrote. A `Snapshot` taken before a run and another taken after are compared, whole or with
 * one name prefix dropped, to show any entry the run created, changed or left behind. Every helper
 * is a free function without state; a Snapshot's only state is its map.
 */
#pragma once
// What the renderer's tests share: running the built `teloma`, audio files written and read back
// (odd ones included: foreign encodings, truncated files), and snapshots of a folder that tell
// whether a run wrote, changed or left behind anything.

#include "Fixtures.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <fcntl.h>
#include <functional>
#include <map>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

// Passed to posix_spawn so the background child gets this process's environment, including
// variables the tests set with setenv.
extern char** environ;

namespace RendererRig
{
// Result of one waited-for run; exitCode stays -1 and output empty when the process could not be
// started.
struct CliRun
{
    int exitCode = -1;
    juce::String output; // standard output and standard error
};

// All output is read until the child closes its streams, and only then is the exit awaited, for at
// most 60 s. `streams` picks which of the two streams are captured into the one string.
inline CliRun teloma(const juce::StringArray& arguments,
                     int streams = juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr)
{
    juce::StringArray command{TELOMA_CLI};
    command.addArray(arguments);
    juce::ChildProcess process;
    CliRun run;
    if (!process.start(command, streams))
        return run;
    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish(60000);
    run.exitCode = static_cast<int>(process.getExitCode());
    return run;
}

// A shell command line with `teloma` as $0 and the arguments as $1, $2, ...
inline CliRun shell(const juce::String& script, const juce::StringArray& arguments)
{
    // No stream flags are passed, so JUCE's default applies: both standard output and standard
    // error are captured.
    juce::StringArray command{"/bin/sh", "-c", script, TELOMA_CLI};
    command.addArray(arguments);
    juce::ChildProcess process;
    CliRun run;
    if (!process.start(command))
        return run;
    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish(60000);
    run.exitCode = static_cast<int>(process.getExitCode());
    return run;
}

// Starts teloma in the background with its output discarded; its process id, or -1.
inline pid_t spawnTeloma(const juce::StringArray& arguments)
{
    // argv[0] doubles as the program path, and posix_spawn does not search PATH, so TELOMA_CLI has
    // to be a path.
    std::vector<std::string> words{TELOMA_CLI};
    for (const auto& a : arguments)
        words.push_back(a.toStdString());
    // `words` is complete before any pointer into it is taken, so no later push_back can move the
    // strings argv points at.
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are reopened on /dev/null in the child only, so nothing it prints can
    // block on a pipe that no one reads.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn reports failure through its return value; pid is reset so the caller gets -1
    // whatever the call left in it.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

inline juce::MemoryBlock bytesOf(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

inline void writeAudio(juce::AudioFormat& format, const juce::File& file,
                       const juce::AudioBuffer<float>& audio, double rate, int bits)
{
    // Deleted first because a FileOutputStream opened on an existing file writes after its end
    // rather than replacing it.
    file.deleteFile();
    // When the format refuses the rate, channel count or bit depth, the writer is null and nothing
    // is written; the failure only shows when the file is read back.
    std::unique_ptr<juce::AudioFormatWriter> writer(
        format.createWriterFor(new juce::FileOutputStream(file), rate,
                               static_cast<unsigned int>(audio.getNumChannels()), bits, {}, 0));
    if (writer != nullptr)
        writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
}

// With the default 32 bits the WAV holds floating-point samples, so values, including those beyond
// ±1, come back unchanged.
inline void writeWav(const juce::File& file, const juce::AudioBuffer<float>& audio, double rate,
                     int bits = 32)
{
    juce::WavAudioFormat wav;
    writeAudio(wav, file, audio, rate, bits);
}

// Any WAV, AIFF or FLAC file, recognised by its content; empty when unreadable.
struct ReadBack
{
    juce::String format;
    int bits = 0;
    juce::AudioBuffer<float> audio;
};

// The format is found by trying each registered reader on the file's bytes, not by its extension;
// a file none accepts gives the empty ReadBack.
inline ReadBack readAudio(const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    ReadBack back;
    if (reader == nullptr)
        return back;
    back.format = reader->getFormatName();
    back.bits = static_cast<int>(reader->bitsPerSample);
    back.audio.setSize(static_cast<int>(reader->numChannels), static_cast<int>(reader->lengthInSamples));
    // The last two arguments take both the left and right channels from the reader.
    reader->read(&back.audio, 0, back.audio.getNumSamples(), 0, true, true);
    return back;
}

// A WAV file with any format tag; `declaredBytes` (when not negative) is the data size its header
// announces, `dataBytes` what it holds.
inline void writeRawWav(const juce::File& file, int tag, int bits, int channels, int rate, const void* data,
                        size_t dataBytes, long declaredBytes = -1)
{
    // JUCE's plain writeInt and writeShort are little-endian, the byte order RIFF uses; the whole
    // file is assembled in memory and written at once.
    juce::MemoryOutputStream wav;
    wav.write("RIFF", 4);
    // The RIFF size counts what follows its own field: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data chunk's header make 36, plus the real data size (never declaredBytes).
    wav.writeInt(static_cast<int>(36 + dataBytes));
    wav.write("WAVEfmt ", 8);
    wav.writeInt(16);
    wav.writeShort(static_cast<short>(tag));
    wav.writeShort(static_cast<short>(channels));
    wav.writeInt(rate);
    // Derived fields: mono 8-bit at 8000 Hz gives 8000 * 1 * 8 / 8 = 8000 bytes per second and a
    // block of 1 byte.
    wav.writeInt(rate * channels * bits / 8);
    wav.writeShort(static_cast<short>(channels * bits / 8));
    wav.writeShort(static_cast<short>(bits));
    wav.write("data", 4);
    // A larger declared size makes the file look cut short. For example, 4.9 s of 32-bit stereo at
    // 48000 Hz declares 235200 frames * 8 = 1881600 bytes.
    wav.writeInt(static_cast<int>(declaredBytes >= 0 ? static_cast<size_t>(declaredBytes) : dataBytes));
    wav.write(data, dataBytes);
    file.replaceWithData(wav.getData(), wav.getDataSize());
}

// An AIFF-C file of mono 8 kHz samples compressed as `compression` ("ulaw", "alaw", ...).
inline void writeAifc(const juce::File& file, const char* compression, int frames)
{
    // IFF sizes precede their contents, so the COMM body and then the whole AIFC body are built
    // first and measured before their headers are written.
    juce::MemoryOutputStream comm, aifc;
    // Big-endian fields: 1 channel, `frames` sample frames, 16 bits per sample, then the rate
    // bytes and the compression type.
    comm.writeShortBigEndian(1);
    comm.writeIntBigEndian(frames);
    comm.writeShortBigEndian(16);
    const unsigned char rate8000[10] = {0x40, 0x0b, 0xfa, 0, 0, 0, 0, 0, 0, 0};
    comm.write(rate8000, 10);
    // Exactly four characters are taken from `compression`, so a shorter string must not be
    // passed.
    comm.write(compression, 4);
    comm.writeShort(0); // an empty name, padded
    aifc.write("AIFCCOMM", 8);
    aifc.writeIntBigEndian(static_cast<int>(comm.getDataSize()));
    aifc << comm.getMemoryBlock();
    aifc.write("SSND", 4);
    // The SSND size is the 8 bytes of offset and block size plus one byte per frame.
    aifc.writeIntBigEndian(8 + frames);
    aifc.writeIntBigEndian(0);
    aifc.writeIntBigEndian(0);
    for (int i = 0; i < frames; ++i)
        aifc.writeByte(static_cast<char>(0xff));
    juce::MemoryOutputStream form;
    form.write("FORM", 4);
    form.writeIntBigEndian(static_cast<int>(aifc.getDataSize()));
    form << aifc.getMemoryBlock();
    file.replaceWithData(form.getData(), form.getDataSize());
}

// Every entry under a folder: kind, permissions, link target and content.
class Snapshot
{
public:
    // The walk is recursive but follows no link, so a link is recorded as a link (its mode and
    // target) and the folder behind a link such as `alias` is not walked again.
    explicit Snapshot(const juce::File& folder)
    {
        for (const auto& entry : juce::RangedDirectoryIterator(
                 folder, true, "*", juce::File::findFilesAndDirectories, juce::File::FollowSymlinks::no))
        {
            const juce::File f = entry.getFile();
            struct stat s = {};
            // lstat describes the entry itself, not what a link points to; if it fails, the mode
            // stays 0.
            lstat(f.getFullPathName().toRawUTF8(), &s);
            // The mode holds both the kind and the permission bits, so a chmod or a file turned
            // into a link changes the description.
            juce::String description = juce::String::toHexString(static_cast<int>(s.st_mode));
            if (S_ISLNK(s.st_mode))
                description << " -> " << f.getLinkedTarget().getFullPathName();
            else if (S_ISREG(s.st_mode))
            {
                juce::MemoryBlock content;
                f.loadFileAsData(content);
                // Content is reduced to a hash, so a rewrite with identical bytes looks unchanged
                // while any change of bytes shows.
                description << " "
                            << juce::String(static_cast<juce::int64>(std::hash<std::string>()(std::string(
                                   static_cast<const char*>(content.getData()), content.getSize()))));
            }
            // Keyed by the path relative to the folder, so snapshots of one folder taken at
            // different times compare entry by entry.
            entries[f.getRelativePathFrom(folder)] = description;
        }
    }
    bool operator==(const Snapshot& other) const { return entries == other.entries; }
    // The entries whose names do not start with `prefix`.
    Snapshot without(const juce::String& prefix) const
    {
        Snapshot rest = *this;
        for (auto it = rest.entries.begin(); it != rest.entries.end();)
            it = it->first.startsWith(prefix) ? rest.entries.erase(it) : std::next(it);
        return rest;
    }
    // One entry per line in the map's sorted order, for failure messages.
    juce::String describe() const
    {
        juce::String text;
        for (const auto& [name, what] : entries)
            text << name << " " << what << "\n";
        return text;
    }
    std::map<juce::String, juce::String> entries;
};
} // namespace RendererRig
