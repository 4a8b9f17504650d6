// The renderer's outputs: the format the name asks for, streams written in place, files replaced
// with their links and permissions kept, interruptions that leave nothing behind, repairs it reports,
// and settings that agree however they are given.

#include "DemoClip.h"
#include "Preset/SafeText.h"
#include "RendererRig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

using namespace RendererRig;

namespace
{
// Temporary folders that set the factory-folder variable on construction, so every renderer
// launched during the test finds the generated factory presets and tables.
struct RendererFolders : TemporaryFolders
{
    RendererFolders() { setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1); }
    // Creates the work folder on each call and returns it. Calling it again returns the same
    // folder.
    juce::File work() const
    {
        const juce::File folder = root.getChildFile("work");
        folder.createDirectory();
        return folder;
    }
};

// Returns the peak absolute sample difference over all channels. A mismatch in channel count or
// length returns infinity, so any bound comparison fails instead of indexing past the shorter
// buffer.
float largestDifference(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return std::numeric_limits<float>::infinity();
    float worst = 0.0f;
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            worst = std::max(worst, std::abs(a.getSample(c, i) - b.getSample(c, i)));
    return worst;
}

// Looks non-recursively for any file whose name contains "_temp", which is how the renderer's side
// files in progress are recognised.
bool hasTemporaryFiles(const juce::File& folder)
{
    return !folder.findChildFiles(juce::File::findFiles, false, "*_temp*").isEmpty();
}
} // namespace

// Checks that the output format follows the file name's extension and the --bits option, and that
// pipes, FIFOs and devices are written into directly rather than replaced.
TEST(RendererOutput, WritesTheFormatTheNameAsksForAndStreamsInPlace)
{
    RendererFolders folders;
    const juce::File work = folders.work();
    const juce::File in = work.getChildFile("in.wav"), reference = work.getChildFile("reference.wav");
    writeWav(in, DemoClip::make(48000.0, 0.5), 48000.0);
    // A render with no options gives 32-bit WAV, the exact reference that every other format is
    // compared with.
    ASSERT_EQ(teloma({"render", in.getFullPathName(), reference.getFullPathName()}).exitCode, 0);
    const ReadBack exact = readAudio(reference);
    EXPECT_EQ(exact.format, "WAV file");
    EXPECT_EQ(exact.bits, 32);

    struct Case
    {
        const char* name;
        juce::StringArray options;
        const char* format;
        int bits;
    };
    // The extension picks the format regardless of case, as OUT.FLAC shows. AIFF and FLAC default
    // to 24 bits.
    for (const Case& c :
         {Case{"out16.wav", {"--bits", "16"}, "WAV file", 16}, Case{"out.aiff", {}, "AIFF file", 24},
          Case{"out.aif", {"--bits", "16"}, "AIFF file", 16}, Case{"out.flac", {}, "FLAC file", 24},
          Case{"OUT.FLAC", {"--bits", "16"}, "FLAC file", 16}})
    {
        SCOPED_TRACE(c.name);
        const juce::File out = work.getChildFile(c.name);
        juce::StringArray arguments{"render", in.getFullPathName(), out.getFullPathName()};
        arguments.addArray(c.options);
        ASSERT_EQ(teloma(arguments).exitCode, 0);
        const ReadBack back = readAudio(out);
        EXPECT_EQ(back.format, c.format);
        EXPECT_EQ(back.bits, c.bits);
        // The allowed error is one step of the integer format. For 16 bits that is 1/2^15, about
        // 3.05e-5; for 24 bits it is 1/2^23.
        EXPECT_LE(largestDifference(back.audio, exact.audio), 1.0f / static_cast<float>(1 << (c.bits - 1)));
    }

    // Standard output through a pipe and a FIFO get WAV whose header knows its length; the summary
    // goes to standard error, so the stream holds nothing else.
    const juce::File piped = work.getChildFile("piped.wav"), piped16 = work.getChildFile("piped16.wav");
    // Piping through cat makes standard output a pipe rather than a file. Both renders must
    // succeed for the chained command to exit 0.
    ASSERT_EQ(
        shell("\"$0\" render \"$1\" - | cat > \"$2\" && \"$0\" render \"$1\" - --bits 16 | cat > \"$3\"",
              {in.getFullPathName(), piped.getFullPathName(), piped16.getFullPathName()})
            .exitCode,
        0);
    // The piped 32-bit stream matches the reference exactly. The piped 16-bit stream is compared
    // with the 16-bit file from the loop, since both are quantized the same way.
    EXPECT_EQ(largestDifference(readAudio(piped).audio, exact.audio), 0.0f);
    EXPECT_EQ(largestDifference(readAudio(piped16).audio, readAudio(work.getChildFile("out16.wav")).audio),
              0.0f);

    // Standard output appended to the input is the input itself.
    const juce::MemoryBlock original = bytesOf(in);
    // With standard output appended to the input, the renderer must exit 1 and leave the input's
    // bytes untouched.
    EXPECT_EQ(shell("\"$0\" render \"$1\" - >> \"$1\"", {in.getFullPathName()}).exitCode, 1);
    EXPECT_TRUE(bytesOf(in) == original);

    const juce::File fifo = work.getChildFile("fifo.wav"), received = work.getChildFile("received.wav");
    // A named pipe needs a reader before a writer can open it, which is why the shell command
    // below starts cat first.
    ASSERT_EQ(mkfifo(fifo.getFullPathName().toRawUTF8(), 0600), 0);
    // cat drains the FIFO in the background. status=$? keeps the renderer's exit code across wait,
    // so the shell exits with the renderer's status.
    const CliRun throughFifo =
        shell("cat \"$2\" > \"$3\" & \"$0\" render \"$1\" \"$2\"; status=$?; wait; exit $status",
              {in.getFullPathName(), fifo.getFullPathName(), received.getFullPathName()});
    EXPECT_EQ(throughFifo.exitCode, 0) << throughFifo.output;
    EXPECT_EQ(largestDifference(readAudio(received).audio, exact.audio), 0.0f);
    // lstat does not follow links, so if the FIFO had been swapped for a regular file or a link,
    // the S_ISFIFO check would fail.
    struct stat status = {};
    ASSERT_EQ(lstat(fifo.getFullPathName().toRawUTF8(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));

    // A device is written, never replaced.
    const CliRun toNull = teloma({"render", in.getFullPathName(), "/dev/null"});
    EXPECT_EQ(toNull.exitCode, 0) << toNull.output;
    // /dev/null must still be a character device after the render.
    ASSERT_EQ(lstat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    // No side file may be left behind, either in /dev or in the work folder.
    EXPECT_FALSE(hasTemporaryFiles(juce::File("/dev")));
    EXPECT_FALSE(hasTemporaryFiles(work));
}

TEST(RendererOutput, ReplacesAFileKeepingItsLinkOwnerAndPermissions)
{
    RendererFolders folders;
    const juce::File work = folders.work();
    const juce::File in = work.getChildFile("in.wav"), target = work.getChildFile("target.wav");
    const juce::File link = work.getChildFile("link.wav");
    writeWav(in, DemoClip::make(48000.0, 0.3), 48000.0);
    target.replaceWithText("an older render");
    // With 0640, a rewrite that fell back to default permissions would show in the mode check
    // below.
    chmod(target.getFullPathName().toRawUTF8(), 0640);
    // Creates link.wav pointing at target.wav. The render is then given the link's path.
    ASSERT_TRUE(target.createSymbolicLink(link, true));

    const CliRun run = teloma({"render", in.getFullPathName(), link.getFullPathName()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(link.isSymbolicLink());
    EXPECT_EQ(link.getLinkedTarget(), target);
    // 0.3 s at 48 kHz is 14400 samples, so the audio reached the target through the link.
    EXPECT_EQ(readAudio(target).audio.getNumSamples(), 14400);
    struct stat status = {};
    ASSERT_EQ(stat(target.getFullPathName().toRawUTF8(), &status), 0);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    // A saved state is replaced without asking; anything else only with --force.
    const juce::File state = work.getChildFile("saved.state"), song = work.getChildFile("song.wav");
    ASSERT_EQ(teloma({"state", "save", state.getFullPathName()}).exitCode, 0);
    // A second save over an existing state succeeds without --force.
    EXPECT_EQ(teloma({"state", "save", state.getFullPathName(), "--preset", "HARD"}).exitCode, 0);
    writeWav(song, DemoClip::make(48000.0, 0.1), 48000.0);
    // An audio file at the target path is refused (exit 1) unless --force is given.
    EXPECT_EQ(teloma({"state", "save", song.getFullPathName()}).exitCode, 1);
    EXPECT_EQ(teloma({"state", "save", song.getFullPathName(), "--force"}).exitCode, 0);
    juce::MemoryBlock blob;
    ASSERT_TRUE(song.loadFileAsData(blob));
    // Parsing the file as XML with a "Parameters" root shows that the forced save did write a
    // state over the audio.
    const auto xml = SafeText::xmlFromBinary(blob.getData(), static_cast<int>(blob.getSize()));
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getTagName(), "Parameters");
    EXPECT_FALSE(hasTemporaryFiles(work));
}

TEST(RendererOutput, AnInterruptedRenderLeavesTheOutputAsItWasAndNothingBeside)
{
    RendererFolders folders;
    const juce::File work = folders.work();
    const juce::File in = work.getChildFile("long.wav"), out = work.getChildFile("out.wav");
    writeWav(in, DemoClip::make(48000.0, 20.0), 48000.0);
    out.replaceWithText("the user's earlier render");
    const juce::MemoryBlock before = bytesOf(out);

    // The expected exit statuses are 128 plus the signal number: SIGINT is 2, giving 130, and
    // SIGTERM is 15, giving 143.
    for (const auto& [sent, status] : {std::pair{SIGINT, 130}, {SIGTERM, 143}})
    {
        SCOPED_TRACE(sent);
        // One-frame blocks make the render take seconds.
        const pid_t pid =
            spawnTeloma({"render", in.getFullPathName(), out.getFullPathName(), "--block", "1"});
        ASSERT_GT(pid, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Polls for up to 20 seconds until a side file appears, so the signal lands in the middle
        // of the render rather than before it starts writing.
        while (!hasTemporaryFiles(work) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(hasTemporaryFiles(work)) << "the render writes beside its output";
        // The extra 100 ms lets some audio be written before the interruption.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(pid, sent);
        int result = 0;
        ASSERT_EQ(waitpid(pid, &result, 0), pid);
        // The renderer must handle the signal and exit on its own. Being killed by the signal
        // would make WIFEXITED false.
        ASSERT_TRUE(WIFEXITED(result));
        EXPECT_EQ(WEXITSTATUS(result), status);
        EXPECT_FALSE(hasTemporaryFiles(work));
        // The earlier contents of the output must be unchanged, byte for byte.
        EXPECT_TRUE(bytesOf(out) == before);
    }
}

TEST(RendererOutput, RepairsWhatItCanAndCountsWhatItClips)
{
    RendererFolders folders;
    const juce::File work = folders.work();
    const juce::AudioBuffer<float> clip = DemoClip::make(48000.0, 0.2);

    // Non-finite input samples become silence: a dry mix carries none into the output.
    juce::AudioBuffer<float> broken(clip);
    broken.setSample(0, 100, std::numeric_limits<float>::quiet_NaN());
    broken.setSample(1, 200, -std::numeric_limits<float>::infinity());
    const juce::File nan = work.getChildFile("nan.wav"), repaired = work.getChildFile("repaired.wav");
    writeWav(nan, broken, 48000.0);
    // With half the dry signal in the mix, any NaN or infinity left in the input would reach the
    // written samples checked below.
    const CliRun run =
        teloma({"render", nan.getFullPathName(), repaired.getFullPathName(), "--set", "DryWet=50"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.output.contains("2 non-finite samples")) << run.output;
    // The level summary must not report an infinite level.
    EXPECT_FALSE(run.output.contains("inf dBFS")) << run.output;
    const juce::AudioBuffer<float> written = readAudio(repaired).audio;
    ASSERT_EQ(written.getNumSamples(), clip.getNumSamples());
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < written.getNumSamples(); ++i)
            ASSERT_TRUE(std::isfinite(written.getSample(c, i))) << c << " " << i;

    // A truncated file renders what it holds when asked to.
    const juce::File cut = work.getChildFile("cut.wav"), rest = work.getChildFile("rest.wav");
    writeWav(cut, clip, 48000.0);
    juce::MemoryBlock bytes;
    ASSERT_TRUE(cut.loadFileAsData(bytes));
    // 4 bytes per sample × 2 channels × 4800 frames is 38400 bytes, which is 0.1 s at 48 kHz in
    // 32-bit stereo.
    cut.replaceWithData(bytes.getData(), bytes.getSize() - 4 * 2 * 4800); // the last 0.1 s gone
    ASSERT_EQ(teloma({"render", cut.getFullPathName(), rest.getFullPathName(), "--allow-truncated"}).exitCode,
              0);
    // The output holds exactly the frames that remain: the clip length minus the 4800 frames that
    // were cut.
    EXPECT_EQ(readAudio(rest).audio.getNumSamples(), clip.getNumSamples() - 4800);

    // The clipped count is the number of samples beyond full scale in the unclipped render.
    juce::AudioBuffer<float> loud(clip);
    // A gain of 8 (about +18 dB), plus OutputGain at 12 with hard clipping off, pushes many
    // samples past full scale.
    loud.applyGain(8.0f);
    const juce::File in = work.getChildFile("loud.wav");
    writeWav(in, loud, 48000.0);
    const juce::File wide = work.getChildFile("wide.wav"), narrow = work.getChildFile("narrow.wav");
    const juce::StringArray settings{"--set", "HardClipState=Off", "--set", "OutputGain=12"};
    juce::StringArray floatRender{"render", in.getFullPathName(), wide.getFullPathName()};
    floatRender.addArray(settings);
    const CliRun unclipped = teloma(floatRender);
    ASSERT_EQ(unclipped.exitCode, 0);
    // The default 32-bit float output keeps values above 1.0, so no clipping is reported.
    EXPECT_FALSE(unclipped.output.contains("clipped")) << "32-bit floating point keeps every sample";
    juce::StringArray integerRender{"render", in.getFullPathName(), narrow.getFullPathName(), "--bits", "24"};
    integerRender.addArray(settings);
    const CliRun clipped = teloma(integerRender);
    ASSERT_EQ(clipped.exitCode, 0);
    // Counts the samples beyond 1.0 in the float render. The 24-bit render's warning must quote
    // exactly this count.
    int beyond = 0;
    const juce::AudioBuffer<float> full = readAudio(wide).audio;
    for (int c = 0; c < full.getNumChannels(); ++c)
        for (int i = 0; i < full.getNumSamples(); ++i)
            beyond += std::abs(full.getSample(c, i)) > 1.0f ? 1 : 0;
    ASSERT_GT(beyond, 0);
    EXPECT_TRUE(clipped.output.contains("warning: " + juce::String(beyond) + " output samples beyond 0 dBFS"))
        << clipped.output;
}

TEST(RendererOutput, SettingsStatesAndListedNamesGiveTheSameSound)
{
    RendererFolders folders;
    const juce::File work = folders.work();
    const juce::File in = work.getChildFile("in.wav"), state = work.getChildFile("hard.state");
    writeWav(in, DemoClip::make(48000.0, 1.0), 48000.0);
    // Renders the input with the given options into the named file and returns the decoded audio.
    // A failed run is reported, but the file is still read.
    const auto render = [&](const juce::String& name, const juce::StringArray& settings)
    {
        const juce::File out = work.getChildFile(name);
        juce::StringArray arguments{"render", in.getFullPathName(), out.getFullPathName()};
        arguments.addArray(settings);
        const CliRun run = teloma(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return readAudio(out).audio;
    };

    // A value set from text lands on the host's steps: the saved state sounds the same.
    ASSERT_EQ(teloma({"state", "save", state.getFullPathName(), "--preset", "HARD", "--set",
                      "Filter1State=Pre", "--set", "Filter2State=Post"})
                  .exitCode,
              0);
    const juce::AudioBuffer<float> fromState = render("state.wav", {"--state", state.getFullPathName()});
    const juce::AudioBuffer<float> fromSettings =
        render("set.wav", {"--preset", "HARD", "--set", "Filter1State=Pre", "--set", "Filter2State=Post"});
    // The render from the saved state and the render from the same settings must be bit-identical.
    EXPECT_EQ(largestDifference(fromState, fromSettings), 0.0f);

    // The names the listings print, in any case, are the names the settings take.
    const juce::AudioBuffer<float> listed =
        render("listed.wav", {"--preset", "factory/warmer", "--table", "basics/soft clip 2"});
    const juce::AudioBuffer<float> plain =
        render("plain.wav", {"--preset", "WARMER", "--table", "Basics/Soft Clip 2"});
    EXPECT_EQ(largestDifference(listed, plain), 0.0f);
    // Rules out both renders being silent, which would also make them match.
    EXPECT_GT(listed.getMagnitude(0, listed.getNumSamples()), 0.01f);
}

TEST(RendererOutput, HelpAndVersionGoToStandardOutput)
{
    // Only standard output is captured here, so the help text is seen only if it is written there.
    const CliRun help = teloma({"--help"}, juce::ChildProcess::wantStdOut);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.output.startsWith("usage: teloma")) << help.output;
    const CliRun version = teloma({"--version"}, juce::ChildProcess::wantStdOut);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.trim(), juce::String("teloma ") + JucePlugin_VersionString);

    // Each command's --help prints that command's usage (then its options), whatever else is on the line.
    for (const char* command :
         {"render", "demo", "presets", "tables", "params", "state", "gallery", "screenshot"})
        for (const juce::StringArray& rest : {juce::StringArray{"--help"}, juce::StringArray{"x.wav", "-h"}})
        {
            juce::StringArray arguments{command};
            arguments.addArray(rest);
            SCOPED_TRACE(arguments.joinIntoString(" "));
            const CliRun own = teloma(arguments, juce::ChildProcess::wantStdOut);
            EXPECT_EQ(own.exitCode, 0);
            // The output must begin with "usage: teloma" followed by the command name and a space.
            EXPECT_TRUE(own.output.startsWith(juce::String("usage: teloma ") + command + " ")) << own.output;
            // The command's usage paragraph, up to the first blank line, must also appear in the
            // top-level help.
            EXPECT_TRUE(help.output.contains(own.output.fromFirstOccurrenceOf("usage: teloma ", false, false)
                                                 .upToFirstOccurrenceOf("\n\n", false, false)))
                << own.output;
        }
}
