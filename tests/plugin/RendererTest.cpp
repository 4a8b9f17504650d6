/*
 * Exercises the command-line renderer end to end through RendererRig. Each test writes inputs into
 * temporary folders, runs the binary, and checks its exit code, the text it prints and what it
 * left on disk. Where the result can be computed here, a Brantor2Processor is set up the same way
 * and rendered with OfflineRender, and the file the renderer wrote must match that render.
 * RendererFolders points the child process at the build's factory tables through an inherited
 * environment variable. One test swaps that variable per case for an empty folder so that the
 * tables are missing.
 */
#include "Brantor2Processor.h"
#include "DemoClip.h"
#include "OfflineRender.h"
#include "Processors/ParameterText.h"
#include "RendererRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unistd.h>

using namespace RendererRig;

namespace
{
// Factory tables from the build, temporary user folders.
struct RendererFolders : TemporaryFolders
{
    // The variable is process-wide and overwritten (third argument 1), so each test sets it again
    // whatever an earlier test left there.
    RendererFolders() { setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1); }
};

// Keeps only the samples; an unreadable file gives an empty buffer, which the size assertions then
// catch.
juce::AudioBuffer<float> readWav(const juce::File& file)
{
    return readAudio(file).audio;
}
} // namespace

// The renderer's file must equal an in-process render with the same preset, table, settings, tempo
// and block size: exactly for 32-bit float, and within one quantisation step for 16-bit.
TEST(Renderer, WritesWhatTheProcessorRendersInProcess)
{
    RendererFolders folders;
    const juce::AudioBuffer<float> stereo = DemoClip::make(44100.0, 1.5);
    juce::AudioBuffer<float> mono(1, stereo.getNumSamples());
    // The mono input is the stereo clip's left channel.
    mono.copyFrom(0, 0, stereo, 0, 0, stereo.getNumSamples());

    struct Case
    {
        const juce::AudioBuffer<float>* input;
        int bits;
    };
    // Float stereo, float mono and 16-bit stereo; the input is always written at the default 32
    // bits, so c.bits only sets the output depth.
    for (const Case& c : {Case{&stereo, 32}, Case{&mono, 32}, Case{&stereo, 16}})
    {
        SCOPED_TRACE(juce::String(c.input->getNumChannels()) + " channels, " + juce::String(c.bits) +
                     " bits");
        const juce::File in = folders.root.getChildFile("in.wav"), out = folders.root.getChildFile("out.wav");
        writeWav(in, *c.input, 44100.0);
        // The preset is given in lower case here but as "WUB WUB WUB" to the processor below, and
        // the files still match, so the renderer found the preset regardless of case.
        const CliRun run = teloma(
            {"render", in.getFullPathName(), out.getFullPathName(), "--preset", "wub wub wub", "--table",
             "Spectral/Sine Fold", "--set", "Filter1State=Pre", "--set", "Filter1Freq=440", "--set",
             "Lfo1SyncRate=1/16", "--tempo", "100", "--block", "300", "--bits", juce::String(c.bits)});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(run.output.contains("realtime")) << run.output;

        Brantor2Processor processor;
        ASSERT_TRUE(processor.getPresetManager().setPreset("WUB WUB WUB", true));
        processor.getProductPresetManager().loadTableNamed("Sine Fold", "Spectral");
        auto& list = *processor.getProductKernel().getParameters();
        // ParameterText::set returns an error text, so an empty string means the value was
        // accepted.
        for (const auto& [id, value] :
             {std::pair{"Filter1State", "Pre"}, {"Filter1Freq", "440"}, {"Lfo1SyncRate", "1/16"}})
            ASSERT_EQ(ParameterText::set(processor.getTreeState(), list, id, value), "");
        // Rendered in place on a copy, so c.input stays intact for the comparison and the next
        // case.
        juce::AudioBuffer<float> expected(*c.input);
        // The same rate, block size and tempo as the renderer was given; a different block or
        // tempo would change the result.
        ASSERT_TRUE(OfflineRender::render(processor, expected, {44100.0, 300, 100.0}));

        const juce::AudioBuffer<float> written = readWav(out);
        ASSERT_EQ(written.getNumChannels(), expected.getNumChannels());
        ASSERT_EQ(written.getNumSamples(), expected.getNumSamples());
        // One 16-bit step is 1/32767, about 3.05e-5 of full scale; float output must match bit for
        // bit.
        const float tolerance = c.bits == 32 ? 0.0f : 1.0f / 32767.0f;
        float worst = 0.0f;
        for (int ch = 0; ch < written.getNumChannels(); ++ch)
            for (int i = 0; i < written.getNumSamples(); ++i)
                worst = std::max(worst, std::abs(written.getSample(ch, i) - expected.getSample(ch, i)));
        EXPECT_LE(worst, tolerance);
    }
}

// Every way a render or a state save can go wrong: the reason and the exit code, and no harm done.
// A refusal changes nothing in the folder (no file written, replaced or left behind); a render that
// goes ahead with a warning changes nothing but its output.
TEST(Renderer, RefusesOrWarnsWithAReasonAndHarmsNoFile)
{
    RendererFolders folders;
    const juce::File work = folders.root.getChildFile("work");
    // Gives a path inside work for use as an argument, whether or not the file exists.
    const auto at = [&](const char* name) { return work.getChildFile(name).getFullPathName(); };
    // A folder given where a file is expected, both as an output and as an input.
    work.getChildFile("folder").createDirectory();
    const juce::File in = work.getChildFile("in.wav");
    writeWav(in, DemoClip::make(48000.0, 0.2), 48000.0);
    work.getChildFile("text.wav").replaceWithText("not audio");
    // Three channels of silence, for the refusal of anything but mono and stereo.
    juce::AudioBuffer<float> three(3, 4800);
    three.clear();
    writeWav(work.getChildFile("three.wav"), three, 48000.0);
    // link.wav is a symbolic link to in.wav, and alias links to work itself. Together with the
    // hard link hard.wav, several paths name the one input file, and each must be recognised as
    // that file.
    in.createSymbolicLink(work.getChildFile("link.wav"), true);
    work.createSymbolicLink(work.getChildFile("alias"), true);
    ASSERT_EQ(link(in.getFullPathName().toRawUTF8(), at("hard.wav").toRawUTF8()), 0);

    // Files in encodings that are not read, cut short, or holding samples that cannot be kept.
    const char silence[960] = {};
    // Format tag 6 is A-law and tag 3 IEEE float, here at 64 bits. Both carry the same 960 zero
    // bytes, so only the header's encoding decides the refusal.
    writeRawWav(work.getChildFile("alaw.wav"), 6, 8, 1, 8000, silence, sizeof(silence));
    writeRawWav(work.getChildFile("double.wav"), 3, 64, 1, 48000, silence, sizeof(silence));
    writeAifc(work.getChildFile("ulaw.aifc"), "ulaw", 800);
    // 0.1 s at 48000 Hz is 4800 frames per channel.
    const juce::AudioBuffer<float> tenth = DemoClip::make(48000.0, 0.1);
    std::vector<float> interleaved;
    for (int i = 0; i < tenth.getNumSamples(); ++i)
        for (int c = 0; c < 2; ++c)
            interleaved.push_back(tenth.getSample(c, i));
    // The 4800 stereo float frames take 38400 bytes (0.10 s), while the header declares 4.9 s; the
    // expected message quotes both durations.
    writeRawWav(work.getChildFile("cut.wav"), 3, 32, 2, 48000, interleaved.data(), interleaved.size() * 4,
                static_cast<long>(4.9 * 48000) * 8);
    // Index 2 * frame + channel. NaN goes at frame 2400 on the left (2400 / 48000 = 0.050 s,
    // channel 1) and infinity at frame 2500 on the right: two non-finite samples. cut.wav was
    // already written, so only nan.wav holds them.
    interleaved[2 * 2400] = std::numeric_limits<float>::quiet_NaN();
    interleaved[2 * 2500 + 1] = std::numeric_limits<float>::infinity();
    writeRawWav(work.getChildFile("nan.wav"), 3, 32, 2, 48000, interleaved.data(), interleaved.size() * 4);
    juce::FlacAudioFormat flac;
    writeAudio(flac, work.getChildFile("whole.flac"), DemoClip::make(48000.0, 1.0), 48000.0, 16);
    juce::MemoryBlock flacBytes;
    work.getChildFile("whole.flac").loadFileAsData(flacBytes);
    // Half the bytes of a 1.00 s FLAC file, whose header still announces the full second.
    work.getChildFile("cut.flac").replaceWithData(flacBytes.getData(), flacBytes.getSize() / 2);
    juce::AiffAudioFormat aiff;
    writeAudio(aiff, work.getChildFile("whole.aiff"), DemoClip::make(48000.0, 1.0), 48000.0, 16);
    const juce::MemoryBlock aiffBytes = bytesOf(work.getChildFile("whole.aiff"));
    // A quarter of the AIFF bytes; with little of the file being header, what remains is read as
    // about 0.25 s of the announced 1.00 s.
    work.getChildFile("cut.aiff").replaceWithData(aiffBytes.getData(), aiffBytes.getSize() / 4);
    juce::AudioBuffer<float> loud = DemoClip::make(48000.0, 0.2);
    loud.applyGain(8.0f); // peaks near +6 dBFS
    // Written as 32-bit float so samples beyond full scale survive in the input.
    writeWav(work.getChildFile("loud.wav"), loud, 48000.0);

    // A user's files: a song, a read-only file, states (one of them named like audio).
    writeWav(work.getChildFile("song.wav"), tenth, 48000.0);
    writeWav(work.getChildFile("readonly.wav"), tenth, 48000.0);
    // Mode 0444 leaves no write bit, so the file must be refused as an output even with --force.
    chmod(at("readonly.wav").toRawUTF8(), 0444);
    // settings.wav is a saved state with an audio name; it is used both as the output and as the
    // --state input.
    ASSERT_EQ(teloma({"state", "save", at("settings.wav")}).exitCode, 0);
    // The user table exists only while mine.state is saved; deleting it afterwards makes that
    // state name a table that is missing.
    writeTable(folders.userTable("Mine"), 2048, softClip);
    ASSERT_EQ(teloma({"state", "save", at("mine.state"), "--table", "User/Mine"}).exitCode, 0);
    folders.userTable("Mine").deleteFile();
    // Cases marked withoutTables point the factory folder here, where there are no tables.
    const juce::File noTables = folders.root.getChildFile("no-tables");
    noTables.createDirectory();

    const juce::String i = in.getFullPathName(), o = at("out.wav");
    struct Case
    {
        juce::StringArray arguments;
        const char* message;
        int exitCode;
        // Each message is a piece of text the output must contain; withoutTables swaps the factory
        // folder for that run only.
        bool withoutTables = false;
    };
    const std::vector<Case> cases{
        // The output is the input, or another file the user has.
        {{"render", i, i}, "is the input file", 1},
        {{"render", i, at("alias/in.wav")}, "is the input file", 1},
        {{"render", i, at("link.wav")}, "is the input file", 1},
        {{"render", at("link.wav"), at("hard.wav")}, "is the input file", 1},
        {{"render", i, at("settings.wav"), "--state", at("settings.wav")}, "is the state file", 1},
        {{"render", i, at("readonly.wav")}, "the file is read-only", 1},
        {{"state", "save", at("readonly.wav"), "--force"}, "the file is read-only", 1},
        {{"state", "save", at("song.wav")}, "is not a saved state: give --force to replace it", 1},
        {{"render", i, at("folder")}, "it is a folder", 1},
        {{"render", i, at("no/such/folder/out.wav")}, "no such folder", 1},
        // Output formats.
        {{"render", i, at("out.mp3")}, "unknown output format \".mp3\"", 2},
        {{"render", i, at("out")}, "has no extension: name it .wav, .aiff or .flac", 2},
        {{"render", i, at("out.flac"), "--bits", "32"}, "FLAC holds 16 or 24 bits", 2},
        {{"render", i, at("out.aiff"), "--bits", "32"}, "AIFF holds 16 or 24 bits", 2},
        {{"render", i, o, "--bits", "20"}, "16, 24 or 32", 2},
        {{"render", i, o, "--quality", "16x"}, "--quality takes off, 2x, 4x or 8x, not \"16x\"", 2},
        {{"state", "save", at("q.state"), "--quality", "high"}, "--quality takes off, 2x, 4x or 8x", 2},
        // Inputs that cannot be read, and why.
        {{"render", at("missing.wav"), o}, "no such input file", 1},
        {{"render", at("folder"), o}, "it is a folder, not an audio file", 1},
        {{"render", at("text.wav"), o}, "not a WAV, AIFF or FLAC file", 1},
        {{"render", at("alaw.wav"), o}, "a WAV file of A-law samples, an encoding that is not supported", 1},
        {{"render", at("double.wav"), o}, "a WAV file of 64-bit floating point samples, an encoding that", 1},
        {{"render", at("ulaw.aifc"), o}, "an AIFF-C file of mu-law samples, an encoding that is not", 1},
        {{"render", at("three.wav"), o}, "only mono and stereo", 1},
        {{"render", at("cut.wav"), o},
         "is truncated: its header announces 4.90 s of audio but the file holds 0.10 s (--allow-truncated",
         1},
        {{"render", at("cut.flac"), o}, "is truncated: its header announces 1.00 s of audio", 1},
        {{"render", at("cut.aiff"), o},
         "is truncated: its header announces 1.00 s of audio but the file holds 0.25 s",
         1},
        // Renders that go ahead, saying what had to change.
        {{"render", at("cut.wav"), o, "--allow-truncated"}, "holds 0.10 s: rendering what is there", 0},
        {{"render", at("nan.wav"), o, "--set", "DryWet=50"},
         "2 non-finite samples (NaN or infinity), the first at 0.050 s on channel 1: they were rendered as "
         "silence",
         0},
        {{"render", at("loud.wav"), o, "--bits", "16", "--set", "HardClipState=Off", "--set",
          "OutputGain=12"},
         "output samples beyond 0 dBFS (peak ",
         0},
        // Tables that are missing.
        {{"render", i, o},
         "the preset DEFAULT uses the table Basics/Soft Clip 1, which is missing; tables are "
         "looked for in",
         1,
         true},
        {{"render", i, o, "--preset", "hard"},
         "the preset HARD uses the table Basics/Hard Clip, which is missing",
         1,
         true},
        {{"render", i, o, "--state", at("mine.state")}, "uses the table User/Mine, which is missing", 1},
        {{"tables"}, "no waveshaper tables found; tables are looked for in", 1, true},
        // Names, settings and commands.
        {{"render", i, o, "--preset", "WUB WUB"}, "did you mean FACTORY/WUB WUB WUB", 1},
        {{"render", i, o, "--preset", "factory/warmr"}, "did you mean FACTORY/WARMER", 1},
        {{"render", i, o, "--table", "basics/soft clp 2"}, "did you mean Basics/Soft Clip 2", 1},
        {{"render", i, o, "--table", "Basics/Soft Clip 3"}, "did you mean Basics/Soft Clip 1", 1},
        {{"render", i, o, "--set", "Filter1Frq=440"}, "did you mean Filter1Freq", 1},
        {{"render", i, o, "--set", "Filter1Freq=1e6"}, "outside 20 .. 20000", 1},
        {{"render", i, o, "--set", "InputGain=loud"}, "is not a number", 1},
        {{"render", i, o, "--set", "Filter1State=Sideways"}, "is not one of: Off, Pre, Post", 1},
        {{"render", i, o, "--set", "InputGain"}, "takes ID=VALUE", 2},
        {{"render", i, o, "--state", at("none.state")}, "cannot read state", 1},
        {{"render", i, o, "--state", i}, "not a saved state", 1},
        {{"render", i, o, "--tempo", "fast"}, "--tempo takes a number", 2},
        {{"render", i, o, "--loud", "1"}, "unknown option --loud", 2},
        {{"render", i}, "missing output file", 2},
        {{"presets", "--category", "loud"},
         "unknown category \"loud\" (the categories are: experimental, hard, rythmic, sequence, soft, "
         "textured, "
         "utils)",
         2},
        {{"frobnicate"}, "unknown command \"frobnicate\"", 2},
        {{}, "usage: teloma", 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments.joinIntoString(" "));
        // Set in this process before every run and inherited by the child, so a case without
        // tables does not carry over to the next.
        setenv("TELOMA_FACTORY_FOLDER",
               c.withoutTables ? noTables.getFullPathName().toRawUTF8() : TELOMA_GENERATED_RESOURCES, 1);
        const Snapshot before(work);
        const CliRun run = teloma(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.output.contains(c.message)) << run.output;
        const Snapshot after(work);
        // A refusal must leave every entry as it was, down to modes, link targets and contents. A
        // run that goes ahead may only add or change entries whose names start with "out".
        if (c.exitCode != 0)
            EXPECT_TRUE(after == before) << "before:\n"
                                         << before.describe() << "after:\n"
                                         << after.describe();
        else
            EXPECT_TRUE(after.without("out") == before.without("out")) << after.describe();
        // Any entry whose name contains "_temp" counts as left behind, whether the run succeeded
        // or not.
        for (const auto& [name, what] : after.entries)
            EXPECT_FALSE(name.contains("_temp")) << name;
        // Each case starts without out.wav, so no case is judged against a file that an earlier
        // render wrote.
        work.getChildFile("out.wav").deleteFile();
    }
}

TEST(Renderer, ListsPresetsTablesAndParameters)
{
    RendererFolders folders;
    // The sequence category must hold these three presets and not BELL BOOM.
    const CliRun presets = teloma({"presets", "--category", "sequence"});
    EXPECT_EQ(presets.exitCode, 0);
    for (const char* name : {"FACTORY/DISTO RYTHM", "FACTORY/NOISY STEP", "FACTORY/RYTHMIC FILTER"})
        EXPECT_TRUE(presets.output.contains(name)) << presets.output;
    EXPECT_FALSE(presets.output.contains("BELL BOOM"));
    // The lower-case text finds an upper-case name, so the search ignores case.
    EXPECT_TRUE(teloma({"presets", "--search", "kick"}).output.contains("RUMBLE KICK 2"));

    const CliRun tables = teloma({"tables"});
    EXPECT_TRUE(tables.output.contains("Basics/Soft Clip 1")) << tables.output;
    EXPECT_TRUE(tables.output.contains("Vocal/Vowels"));

    const CliRun params = teloma({"params"});
    EXPECT_TRUE(params.output.contains("Filter1Freq")) << params.output;
    // Ranges are printed with their unit, and choice parameters list their choices.
    EXPECT_TRUE(params.output.contains("20 .. 20000 Hz"));
    EXPECT_TRUE(params.output.contains("(Off, Pre, Post)"));
    // Defaults as a host holds them: a curved knob's default on the host's 0.001 steps.
    EXPECT_TRUE(params.output.contains("20 .. 20000 Hz          default 7980.49")) << params.output;
    // One line per host parameter and nothing else: the plug-in itself prints nothing.
    EXPECT_EQ(juce::StringArray::fromLines(params.output.trimEnd()).size(), 96) << params.output;
    EXPECT_EQ(juce::StringArray::fromLines(teloma({"presets"}).output.trimEnd()).size(), 38);
}

// Names of tables and presets resolve the same way in the renderer (render, state save) and in the
// plug-in (a state's or a preset's table): the exact name first, one that differs only by case where it
// is the only such, else a refusal naming the candidates.
TEST(Renderer, NamesResolveAsThePluginResolvesThem)
{
    RendererFolders folders;
    const juce::File tables = folders.user().getChildFile("Tables");
    // Two tables in Drawn whose names differ only by case. The second negates its input, so a
    // render shows which one was chosen; this needs a case-sensitive file system.
    writeTable(tables.getChildFile("Drawn").getChildFile("My Curve 1.wav"), 2048, softClip);
    writeTable(tables.getChildFile("Drawn").getChildFile("my curve 1.wav"), 2048,
               [](float x, size_t) { return -x; });
    // Bright Edge has no case variant, so a case-only match on it is unique.
    writeTable(tables.getChildFile("Drawn").getChildFile("Bright Edge.wav"), 2048, softClip);
    // A user table sharing the name of the factory Basics/Soft Clip 2, for a bare name that is
    // found in two folders.
    writeTable(tables.getChildFile("Soft Clip 2.wav"), 2048, [](float x, size_t) { return 0.5f * x; });
    const juce::File presets = folders.user().getChildFile("Presets");
    presets.createDirectory();
    for (const char* name : {"Mine", "Warmer"}) // the second from before factory names were refused
        presets.getChildFile(juce::String(name) + ".tlprs").replaceWithText("<plist><dict/></plist>");

    struct Case
    {
        const char* option;
        const char* name;
        const char* found;   // "Folder/Name" of the table (PresetName of the preset), empty: refused
        const char* message; // in the renderer's output
    };
    // An exact name wins even when another differs from it only by case. A bare name found in two
    // folders resolves to the factory one, with a note. A case-only match is accepted only when it
    // is the sole one; otherwise the refusal lists every candidate.
    const std::vector<Case> cases{
        {"--table", "Drawn/My Curve 1", "Drawn/My Curve 1", ""},
        {"--table", "Drawn/my curve 1", "Drawn/my curve 1", ""}, // differs from another by case alone
        {"--table", "my curve 1", "Drawn/my curve 1", ""},
        {"--table", "drawn/bright edge", "Drawn/Bright Edge", ""}, // the only one that differs by case
        {"--table", "Drawn/MY CURVE 1", "",
         "table \"Drawn/MY CURVE 1\" is ambiguous: it differs only by case from Drawn/My Curve 1, Drawn/my "
         "curve 1"},
        {"--table", "User/Soft Clip 2", "User/Soft Clip 2", ""},
        {"--table", "Basics/Soft Clip 2", "Basics/Soft Clip 2", ""},
        {"--table", "Soft Clip 2", "Basics/Soft Clip 2",
         "the table name is also User/Soft Clip 2; using Basics/Soft Clip 2"},
        {"--table", "Drawn/No Such", "", "unknown table \"Drawn/No Such\""},
        {"--preset", "user/mine", "MINE", ""},
        {"--preset", "Warmer", "WARMER", "the preset name is also USER/WARMER; using FACTORY/WARMER"},
    };
    const juce::File saved = folders.root.getChildFile("saved.state");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.option) + " " + c.name);
        // Deleted first, so a refusal can be checked by the file's absence.
        saved.deleteFile();
        const CliRun run = teloma({"state", "save", saved.getFullPathName(), c.option, c.name});
        // An empty message is contained in any output, so accepted cases need not print anything
        // in particular.
        EXPECT_TRUE(run.output.contains(c.message)) << run.output;
        const bool isTable = juce::String(c.option) == "--table";
        if (juce::String(c.found).isEmpty())
        {
            EXPECT_EQ(run.exitCode, 1) << run.output;
            EXPECT_FALSE(saved.exists());
        }
        else
        {
            ASSERT_EQ(run.exitCode, 0) << run.output;
            juce::MemoryBlock blob;
            saved.loadFileAsData(blob);
            // The state file holds XML in the binary form JUCE's copyXmlToBinary writes; Wavetable
            // holds "Folder/Name" and PresetName holds the preset's name.
            const auto xml =
                juce::AudioProcessor::getXmlFromBinary(blob.getData(), static_cast<int>(blob.getSize()));
            ASSERT_NE(xml, nullptr);
            EXPECT_EQ(xml->getStringAttribute(isTable ? "Wavetable" : "PresetName"), c.found);
        }
        // Presets are checked only through the renderer; the plug-in's side of the comparison is
        // for tables.
        if (!isTable)
            continue;
        // The plug-in given the same name in a state: the same table, or the one it had.
        Brantor2Processor processor;
        juce::MemoryBlock state;
        // A state holding nothing but the Wavetable attribute, as a host would hand it back.
        juce::AudioProcessor::copyXmlToBinary(
            juce::XmlElement(*juce::parseXML("<Parameters Wavetable=\"" + juce::String(c.name) + "\"/>")),
            state);
        processor.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
        const TableData& t = *processor.getProductKernel().currentTable;
        // Where the renderer refuses, the plug-in keeps the table it starts with, Basics/Soft Clip
        // 1.
        EXPECT_EQ(juce::String(t.folder + "/" + t.name), juce::String(c.found).isEmpty()
                                                             ? juce::String("Basics/Soft Clip 1")
                                                             : juce::String(c.found));
    }

    // What is heard: the render plays the table the name chose, as the plug-in does.
    const juce::File in = folders.root.getChildFile("in.wav"), out = folders.root.getChildFile("out.wav");
    const juce::AudioBuffer<float> clip = DemoClip::make(48000.0, 0.3);
    writeWav(in, clip, 48000.0);
    ASSERT_EQ(teloma({"render", in.getFullPathName(), out.getFullPathName(), "--table", "Drawn/my curve 1"})
                  .exitCode,
              0);
    Brantor2Processor processor;
    processor.getProductPresetManager().loadTableNamed("my curve 1", "Drawn");
    juce::AudioBuffer<float> expected(clip);
    // 512 and 120 are the renderer's defaults, as its help states, since the render above gives no
    // --block or --tempo.
    ASSERT_TRUE(OfflineRender::render(processor, expected, {48000.0, 512, 120.0}));
    const juce::AudioBuffer<float> written = readWav(out);
    ASSERT_EQ(written.getNumSamples(), expected.getNumSamples());
    // Every 97th left-channel sample is compared exactly (the output is float by default); the
    // negating twin table would fail at the first sample that is not zero.
    for (int i = 0; i < written.getNumSamples(); i += 97)
        ASSERT_EQ(written.getSample(0, i), expected.getSample(0, i)) << i;
}

// Each command's help explains its own options, beyond the usage line.
TEST(Renderer, EachCommandsHelpExplainsItsOptions)
{
    struct Case
    {
        const char* command;
        std::vector<const char*> explained;
    };
    // Each text is a fragment that must appear somewhere in that command's help.
    for (const Case& c :
         {Case{"render",
               {"Filter1State=Pre", "the order state, preset, table, --set", "20 to 999 (default 120)",
                "(default 512)", "32 is floating point", "a VST3 state as a",
                "off, 2x, 4x or 8x, in any case", "instead of refusing it", "differs only by case"}},
          Case{"state", {"replace FILE even when it is not a saved state", "Filter1State=Pre"}},
          Case{"presets", {"only presets of this category", "whose name holds the text"}},
          Case{"screenshot", {"from 0.8 to 1.5", "Filter1State=Pre"}},
          Case{"tables", {"frames the plug-in uses"}}})
    {
        SCOPED_TRACE(c.command);
        // Help after a command must succeed and begin with that command's own usage, not the
        // general one.
        const CliRun run = teloma({c.command, "--help"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.output.startsWith(juce::String("usage: teloma ") + c.command)) << run.output;
        for (const char* text : c.explained)
            EXPECT_TRUE(run.output.contains(text)) << text << " in\n" << run.output;
    }
}
