// teloma render IN OUT [settings] [--tempo BPM] [--block N] [--bits 16|24|32] [--allow-truncated]:
// the processor renders offline, in its render quality, and the output lines up with the input whatever
// its latency.
// teloma demo FOLDER: the bundled clip through "DEFAULT" and three factory presets.

#include "AudioFiles.h"
#include "Commands.h"
#include "DemoClip.h"
#include "InputFile.h"
#include "Levels.h"
#include "OfflineRender.h"
#include "QualityNames.h"
#include "SampleChecks.h"
#include "Session.h"

#include <cstring>
#include <iostream>
#include <unistd.h>

namespace Commands
{
namespace
{
// The progress bar appears only when standard error is a terminal and the input lasts longer than
// 5 seconds.
constexpr double progressAfterSeconds = 5.0;
// 65536 frames. The chunk is rounded down to whole blocks: a block of 1000 gives 65000, and a
// block of 40000 gives one block of 40000.
constexpr int chunkTarget = 1 << 16;

// Draws a bar on the terminal while a long render runs.
class ProgressBar
{
public:
    explicit ProgressBar(bool shown) : visible(shown) {}
    ~ProgressBar()
    {
        // Blanks 60 columns, which covers the widest bar: 40 cells, the brackets, a space and
        // "100%".
        if (visible && drawn >= 0)
            std::cerr << "\r" << std::string(60, ' ') << "\r" << std::flush;
    }
    void update(double done)
    {
        // done runs from 0 to 1. The bar redraws only when the count of # changes, so it writes at
        // most 41 times.
        const int filled = static_cast<int>(done * width);
        if (!visible || filled == drawn)
            return;
        drawn = filled;
        std::cerr << "\r[" << std::string(static_cast<size_t>(filled), '#')
                  << std::string(static_cast<size_t>(width - filled), ' ') << "] "
                  << static_cast<int>(done * 100.0) << "%" << std::flush;
    }

private:
    static constexpr int width = 40;
    const bool visible;
    int drawn = -1;
};

int bitsOption(const Arguments& arguments)
{
    const int bits = arguments.integer("bits", 0, 16, 32);
    // 0 passes through unchanged to chooseFormat; any other value must be 16, 24 or 32.
    if (bits != 0 && bits != 16 && bits != 24 && bits != 32)
        throw CommandError("--bits takes 16, 24 or 32", 2);
    return bits;
}

void warn(const juce::String& text)
{
    std::cerr << "teloma: warning: " << text << "\n";
}

// Where the audio comes from: a file read chunk by chunk, or a clip in memory.
struct Source
{
    // Exactly one of reader and clip is set.
    juce::AudioFormatReader* reader = nullptr;
    const juce::AudioBuffer<float>* clip = nullptr;
    double sampleRate = 0.0;
    int64_t length = 0;

    int channels() const
    {
        return reader != nullptr ? static_cast<int>(reader->numChannels) : clip->getNumChannels();
    }
    void read(juce::AudioBuffer<float>& chunk, int64_t start, int frames) const
    {
        if (reader != nullptr)
        {
            if (!reader->read(&chunk, 0, frames, start, true, true))
                throw CommandError("cannot read the input");
        }
        else
            for (int c = 0; c < chunk.getNumChannels(); ++c)
                chunk.copyFrom(c, 0, *clip, c, static_cast<int>(start), frames);
    }
};

// Streams the source through a processor set up from the arguments into the output, then prints
// the summary (to standard error when the audio goes to standard output) and what had to change.
void renderAndReport(const Arguments& arguments, const Source& source, const OutputTarget& output,
                     const AudioFiles::OutputFormat& format, double startTime)
{
    OfflineRender::Settings settings;
    settings.sampleRate = source.sampleRate;
    settings.blockSize = arguments.integer("block", 512, 1, 65536);
    settings.tempo = arguments.number("tempo", 120.0, 20.0, 999.0);

    Brantor2Processor processor;
    Session::apply(processor, arguments);
    // A render is a bounce: the processor plays its render quality.
    processor.setNonRealtime(true);
    OfflineRender::Renderer renderer;
    if (!renderer.start(processor, source.channels(), settings))
        throw CommandError("the processor refused " + juce::String(source.channels()) + " channels");

    const int64_t total = source.length;
    const int latency = processor.getLatencySamples();
    // Told total frames: the latency dropped at the start equals the silence added at the end, so
    // the output is exactly as long as the input.
    AudioFiles::AudioWriter writer(output, format, source.sampleRate, source.channels(), total);
    // Chunks of whole blocks: the processor sees the same blocks as in one pass over the whole input.
    const int chunkFrames = std::max(1, chunkTarget / settings.blockSize) * settings.blockSize;
    Levels in, out;
    NonFiniteSamples nonFinite;
    ClippedSamples clipped;
    // The output is aligned with the input: the processor's first `latency` frames (its delay) are
    // dropped, and as many frames of silence after the input bring out the end.
    int64_t delayLeft = latency;
    const auto emit = [&](juce::AudioBuffer<float>& chunk, int frames)
    {
        // With a latency of 1000, the first chunk of 65536 drops 1000 frames and writes 64536.
        // With a latency of 70000, the first chunk writes nothing and the second drops 4464.
        const int skip = static_cast<int>(std::min<int64_t>(delayLeft, frames));
        delayLeft -= skip;
        frames -= skip;
        if (skip > 0)
            for (int c = 0; c < chunk.getNumChannels(); ++c)
                std::memmove(chunk.getWritePointer(c), chunk.getReadPointer(c) + skip,
                             static_cast<size_t>(frames) * sizeof(float));
        out.add(chunk, frames);
        // 32-bit output is not counted, since the warning says a 32-bit file keeps levels beyond 0
        // dBFS.
        if (format.bits < 32)
            clipped.add(chunk, frames);
        writer.write(chunk, frames);
    };
    const double seconds = static_cast<double>(total) / source.sampleRate;
    {
        ProgressBar bar(isatty(STDERR_FILENO) != 0 && seconds > progressAfterSeconds);
        juce::AudioBuffer<float> chunk(source.channels(), chunkFrames);
        for (int64_t start = 0; start < total; start += chunkFrames)
        {
            const int frames = static_cast<int>(std::min<int64_t>(chunkFrames, total - start));
            // Only the last chunk is shorter, and it shrinks without reallocating.
            if (frames < chunk.getNumSamples())
                chunk.setSize(chunk.getNumChannels(), frames, false, false, true);
            source.read(chunk, start, frames);
            // Repaired before the input level and the processor see the chunk; start places the
            // bad samples in time for the warning.
            nonFinite.repair(chunk, frames, start);
            in.add(chunk, frames);
            renderer.process(chunk);
            emit(chunk, frames);
            bar.update(static_cast<double>(start + frames) / static_cast<double>(total));
        }
        // Feeds latency frames of silence so that the last input frames come out. Overall, total +
        // latency frames are processed and total are written.
        for (int64_t left = latency; left > 0;)
        {
            const int frames = static_cast<int>(std::min<int64_t>(chunkFrames, left));
            chunk.setSize(chunk.getNumChannels(), frames, false, false, true);
            // The chunk still holds processed audio, so it is cleared before being fed as silence.
            chunk.clear();
            renderer.process(chunk);
            emit(chunk, frames);
            left -= frames;
        }
    }
    // Runs after the bar's scope ends, so the bar line is erased before any warning or summary is
    // printed.
    renderer.finish();
    // Only now does the output file take the target's place.
    writer.commit();

    if (const juce::String text = nonFinite.describe(source.sampleRate); text.isNotEmpty())
        warn("the input holds " + text + ": they were rendered as silence");
    if (clipped.count() > 0)
        warn(juce::String(clipped.count()) + " output samples beyond 0 dBFS (peak " +
             juce::String(out.peakDb(), 1) + " dBFS) were clipped in the " + juce::String(format.bits) +
             "-bit " + AudioFiles::describe(format) + " file; a 32-bit .wav keeps them");
    const double elapsed = juce::Time::getMillisecondCounterHiRes() * 0.001 - startTime;
    // When the audio goes to standard output, the summary goes to standard error so it stays out
    // of the audio.
    std::ostream& report = output.isStandardOutput() ? std::cerr : std::cout;
    report << "input   " << in.describe() << "\n"
           << "output  " << out.describe() << "\n"
           << "rendered " << juce::String(seconds, 2) << " s in " << juce::String(elapsed, 3) << " s ("
           << juce::String(seconds / std::max(elapsed, 1.0e-9), 1) << "x realtime), quality "
           << QualityNames::name(processor.getPlayingQuality()) << " (latency " << latency
           << " samples, compensated) -> " << output.describe() << std::endl;
}
} // namespace

void render(const juce::StringArray& words)
{
    juce::StringArray options = Session::settingOptions();
    options.addArray({"tempo", "block", "bits"});
    const Arguments arguments(words, options, {"allow-truncated"});
    if (arguments.positional().size() > 2)
        throw CommandError("render takes one input and one output", 2);
    const juce::File cwd = juce::File::getCurrentWorkingDirectory();
    const juce::File input = cwd.getChildFile(arguments.positional(0, "input file"));
    const OutputTarget output(arguments.positional(1, "output file"));
    // Every output check runs before the input is opened, so a bad output fails without reading
    // anything.
    const AudioFiles::OutputFormat format = AudioFiles::chooseFormat(output, bitsOption(arguments));
    output.refuseSameFileAs(input, "input file");
    if (arguments.has("state"))
        output.refuseSameFileAs(cwd.getChildFile(arguments.value("state")), "state file");

    // The measured time includes opening the input.
    const double start = juce::Time::getMillisecondCounterHiRes() * 0.001;
    const InputFile source(input, arguments.has("allow-truncated"));
    if (source.truncation.isNotEmpty())
        warn(source.truncation + ": rendering what is there");
    // The reader belongs to source, which lives until this function returns, so it outlives the
    // render.
    renderAndReport(arguments, Source{source.reader.get(), nullptr, source.reader->sampleRate, source.frames},
                    output, format, start);
}

void demo(const juce::StringArray& words)
{
    const Arguments arguments(words, {});
    const juce::File folder =
        juce::File::getCurrentWorkingDirectory().getChildFile(arguments.positional(0, "folder"));
    if (!folder.createDirectory())
        throw CommandError("cannot create " + folder.getFullPathName());
    constexpr double rate = 48000.0;
    const juce::AudioBuffer<float> clip = DemoClip::make(rate, 8.0);
    // Written in the default format, the same way each preset's output is.
    const OutputTarget dry(folder.getChildFile("demo-input.wav").getFullPathName());
    AudioFiles::AudioWriter input(dry, {}, rate, clip.getNumChannels(), clip.getNumSamples());
    input.write(clip, clip.getNumSamples());
    input.commit();
    std::cout << "demo clip (drums, bass, sweep): " << dry.describe() << "\n";

    for (const char* preset : {"DEFAULT", "WUB WUB WUB", "HARMONICS WARMER", "8BIT MAKER"})
    {
        std::cout << "\n" << preset << "\n";
        // Each preset is rendered with only --preset set; every other setting keeps its default.
        const Arguments settings({"--preset", preset}, Session::settingOptions());
        // "WUB WUB WUB" becomes "wub-wub-wub.wav".
        const juce::String file = juce::String(preset).toLowerCase().replaceCharacter(' ', '-') + ".wav";
        const OutputTarget output(folder.getChildFile(file).getFullPathName());
        // The timer starts again for each preset, so each summary reports its own render time.
        renderAndReport(settings, Source{nullptr, &clip, rate, clip.getNumSamples()}, output, {},
                        juce::Time::getMillisecondCounterHiRes() * 0.001);
    }
}
} // namespace Commands
