#include "../common/FullPatch.h"
#include "../host/HostWindow.h"
#include "../host/HostedPlugin.h"
#include "../plugin/Fixtures.h"
#include "AudioThreadWatch.h"
#include "Brantor2Processor.h"
#include "DrawnTablePreview.h"
#include "OfflineRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace
{
void setHost(PluginProcessor& p, const char* id, float value)
{
    auto* parameter = p.getTreeState().getParameter(id);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}
} // namespace

TEST(AudioThreadWatch, SeesAllocationsLocksAndSystemCalls)
{
    std::mutex m;
    static int* volatile kept = nullptr; // volatile: the compiler may not drop the allocation
    AudioThreadWatch::begin();
    kept = new int(3);
    const auto allocated = AudioThreadWatch::end();
    delete kept;
    AudioThreadWatch::begin();
    {
        const std::lock_guard<std::mutex> held(m);
    }
    const auto locked = AudioThreadWatch::end();
    AudioThreadWatch::begin();
    juce::Thread::sleep(1);
    const auto slept = AudioThreadWatch::end();

    EXPECT_EQ(allocated.allocations, 1);
    EXPECT_EQ(allocated.first, "operator new");
    EXPECT_EQ(locked.locks, 1);
    EXPECT_GE(slept.systemCalls, 1);
}

namespace
{
// The counts of a run of blocks: the first offence, the fewest and most locks a block took, and the
// allocations and system calls of all blocks with the first of them.
struct Counted
{
    AudioThreadWatch::Counts worst;
    int fewestLocks = 1 << 30, mostLocks = 0;
    int allocations = 0, systemCalls = 0;
    std::string firstAllocationOrCall;

    void add(const AudioThreadWatch::Counts& counts)
    {
        fewestLocks = std::min(fewestLocks, counts.locks);
        mostLocks = std::max(mostLocks, counts.locks);
        if (counts.allocations + counts.locks + counts.systemCalls > 0 && worst.first.empty())
            worst = counts;
        if (counts.allocations + counts.systemCalls > 0 && firstAllocationOrCall.empty())
            firstAllocationOrCall = counts.first;
        allocations += counts.allocations;
        systemCalls += counts.systemCalls;
    }
};

void fillNoise(juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample(c, i, random.nextFloat() - 0.5f);
}
} // namespace

// After prepareToPlay, a block allocates nothing, takes no lock and calls nothing in the system: all
// four modulators on, both filters moving, automation arriving, the quality settings changing every few
// blocks (the quality through every pair of qualities, the render quality with them) and the host going
// offline and back, as the plug-in wrappers tell it before every block (watched too), with the editor
// flag set and clear. The output stays finite.
class Realtime : public ::testing::TestWithParam<bool>
{
};

TEST_P(Realtime, ProcessBlockNeverAllocatesLocksOrCallsTheSystem)
{
    TemporaryFolders folders;
    setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
    Brantor2Processor processor;
    ASSERT_TRUE(FullPatch::apply(processor));
    setHost(processor, "Lfo1SyncMode", 1.0f);
    processor.getKernel().editorOpen = GetParam();

    OfflineRender::PlayingTransport transport(48000.0, 128.0);
    processor.setPlayHead(&transport);
    processor.prepareToPlay(48000.0, 512);
    processor.getPresetManager().handlePendingWork();

    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    auto* cutoff = processor.getTreeState().getParameter("Filter1Freq");
    const juce::String driveId = "InputGain";
    auto* drive = processor.getTreeState().getParameter(driveId);
    juce::Random random(5);
    Counted counted, listener, wrapperCall;
    // Every ordered pair of the five qualities follows one another in this cycle.
    const int qualities[] = {0, 4, 3, 4, 2, 4, 1, 4, 0, 3, 2, 3, 1, 3, 0, 2, 1, 2, 0, 1};
    constexpr int steps = sizeof(qualities) / sizeof(qualities[0]);
    bool finite = true;
    for (int block = 0; block < 5 * steps * 4; ++block)
    {
        fillNoise(buffer, random);
        if (block % 5 == 0) // from the message thread, in a host
        {
            const int step = block / 5;
            processor.setQualities(Qualities::at<Quality>(qualities[step % steps]),
                                   Qualities::at<RenderQuality>(qualities[(step * 7 + 3) % steps]));
        }
        AudioThreadWatch::begin();
        processor.setNonRealtime(block % 15 >= 10);
        wrapperCall.add(AudioThreadWatch::end());
        const int frames = 1 + (block * 97) % 512; // the host's block size varies
        juce::AudioBuffer<float> part(buffer.getArrayOfWritePointers(), 2, 0, frames);

        // Automation from the host, on the audio thread, as the plug-in wrappers deliver it. JUCE's
        // parameters lock their listener lists around the notification; the processor's own listener,
        // which runs inside it, is watched alone.
        cutoff->setValueNotifyingHost(random.nextFloat());
        AudioThreadWatch::begin();
        processor.parameterChanged(driveId, drive->convertFrom0to1(random.nextFloat()));
        listener.add(AudioThreadWatch::end());

        AudioThreadWatch::begin();
        processor.processBlock(part, midi);
        counted.add(AudioThreadWatch::end());
        transport.position += frames;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < frames; ++i)
                finite = finite && std::isfinite(part.getSample(c, i));
    }
    EXPECT_TRUE(finite);
    for (const auto* c : {&counted, &listener, &wrapperCall})
    {
        EXPECT_EQ(c->worst.allocations, 0) << c->worst.first;
        EXPECT_EQ(c->worst.locks, 0) << c->worst.first;
        EXPECT_EQ(c->worst.systemCalls, 0) << c->worst.first;
    }
    processor.setPlayHead(nullptr);
}

INSTANTIATE_TEST_SUITE_P(EditorFlag, Realtime, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "EditorOpen" : "NoEditor"; });

// Drawing while the full patch plays: another thread (the editor's) replaces the table with the
// drawing 30 times a second for a second and a half while blocks are rendered at the pace of a
// 48 kHz device; the audio thread still allocates nothing, takes no lock and calls nothing in the system.
TEST(Realtime, DrawingATableWhileTheFullPatchPlaysStaysRealtimeSafe)
{
    TemporaryFolders folders;
    setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
    Brantor2Processor processor;
    ASSERT_TRUE(FullPatch::apply(processor));
    processor.getKernel().editorOpen = true;
    OfflineRender::PlayingTransport transport(48000.0, 128.0);
    processor.setPlayHead(&transport);
    processor.prepareToPlay(48000.0, 256);
    processor.getPresetManager().handlePendingWork();

    DrawnTablePreview preview(processor.getProductKernel());
    std::atomic<bool> playing{true};
    using SteadyClock = std::chrono::steady_clock;
    const auto start = SteadyClock::now();
    const auto seconds = [start]
    { return std::chrono::duration<double>(SteadyClock::now() - start).count(); };
    std::thread drawing(
        [&]
        {
            // A drag: one point moves on every tick of a 120 Hz clock; keyframes make the table 113 frames.
            DrawnTable table(
                DrawnCurve({{-1.0f, -1.0f, 0.3f}, {0.0f, 0.0f, -0.5f}, {1.0f, 1.0f, 0.0f}}, false));
            for (int k = 0; k < 7; ++k)
                table.duplicateKeyframe(0);
            for (int tick = 0; playing; ++tick)
            {
                table.getKeyframe(static_cast<size_t>(tick) % 8).movePoint(1, 0.0f, std::sin(0.05f * tick));
                preview.setTable(table);
                preview.flush(seconds());
                std::this_thread::sleep_for(std::chrono::microseconds(8333));
            }
        });

    juce::AudioBuffer<float> buffer(2, 256);
    juce::MidiBuffer midi;
    juce::Random random(7);
    Counted counted;
    for (int block = 0; block < 282; ++block) // 1.5 s of 256-frame blocks
    {
        fillNoise(buffer, random);
        AudioThreadWatch::begin();
        processor.processBlock(buffer, midi);
        counted.add(AudioThreadWatch::end());
        transport.position += 256;
        std::this_thread::sleep_until(start + std::chrono::microseconds((block + 1) * 5333));
    }
    playing = false;
    drawing.join();
    const double elapsed = seconds();
    EXPECT_EQ(counted.worst.allocations, 0) << counted.worst.first;
    EXPECT_EQ(counted.worst.locks, 0) << counted.worst.first;
    EXPECT_EQ(counted.worst.systemCalls, 0) << counted.worst.first;
    const double rate = preview.getSwapCount() / elapsed;
    std::cout << "table replaced " << preview.getSwapCount() << " times in " << elapsed << " s (" << rate
              << " per second)\n";
    EXPECT_LE(rate, 30.5);
    EXPECT_GE(rate, 20.0) << "the drawing is heard while it changes";
    processor.setPlayHead(nullptr);
}

// The built VST3 and LV2 as a host runs them (through JUCE's hosting, in this process): every block's
// call into the plug-in binary, wrapper included, with the host's automation arriving. Nothing may
// allocate or call the system. Locks are taken, by JUCE: the VST3 host around its call, the wrappers
// around processBlock (the processor's callback lock) and JUCE's parameters around the notification of
// an automated value, all uncontended; so every block takes the same number of them, whatever the
// plug-in does, and with every modulator on exactly as many as with the defaults.
class ThroughTheWrapper : public ::testing::TestWithParam<HostedPlugin::Format>
{
protected:
    Counted run(bool allModulators)
    {
        juce::String error;
        auto plugin = HostedPlugin::load(GetParam(), 48000.0, 512, error);
        EXPECT_NE(plugin, nullptr) << error;
        if (plugin == nullptr)
            return {};
        if (allModulators)
            HostedPlugin::setAllModulatorsOn(*plugin);
        OfflineRender::PlayingTransport transport(48000.0, 128.0);
        plugin->setPlayHead(&transport);
        auto* cutoff = HostedPlugin::findParameter(*plugin, "Filter1Freq");
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        juce::Random random(6);
        Counted counted;
        for (int block = 0; block < 200; ++block)
        {
            fillNoise(buffer, random);
            cutoff->setValueNotifyingHost(block % 2 == 0 ? 0.3f
                                                         : 0.7f); // reaches the plug-in with the next call
            AudioThreadWatch::begin();
            plugin->processBlock(buffer, midi);
            const auto counts = AudioThreadWatch::end();
            if (block >= 2) // the first calls settle the host's and the wrapper's own buffers
                counted.add(counts);
            transport.position += buffer.getNumSamples();
        }
        plugin->setPlayHead(nullptr);
        return counted;
    }

    TemporaryFolders folders;
};

TEST_P(ThroughTheWrapper, ProcessNeverAllocatesOrCallsTheSystemAndTakesOnlyJucesLocks)
{
    setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
    const Counted defaults = run(false), full = run(true);
    for (const auto* c : {&defaults, &full})
    {
        EXPECT_EQ(c->worst.allocations, 0) << c->worst.first;
        EXPECT_EQ(c->worst.systemCalls, 0) << c->worst.first;
    }
    EXPECT_EQ(defaults.fewestLocks, defaults.mostLocks);
    EXPECT_EQ(full.fewestLocks, defaults.fewestLocks);
    EXPECT_EQ(full.mostLocks, defaults.mostLocks);
}

INSTANTIATE_TEST_SUITE_P(Formats, ThroughTheWrapper,
                         ::testing::Values(HostedPlugin::Format::vst3, HostedPlugin::Format::lv2),
                         [](const auto& p) { return HostedPlugin::formatName(p.param); });

// The editor open in a window on the display, on each page in turn, while the host automates every
// parameter inside each process call, as the VST3 and LV2 wrappers deliver automation: the parameter
// tree calls the editor's listeners on the audio thread. Nothing may allocate or call the system there,
// and the locks are JUCE's own: no more than with the editor closed.
class WithTheEditorOpen : public ::testing::TestWithParam<HostedPlugin::Format>
{
protected:
    // Plays on an audio thread, every parameter moved before each block, while the message thread runs
    // the editor (if any) and clicks through its pages.
    Counted run(bool withEditor)
    {
        juce::String error;
        auto plugin = HostedPlugin::load(GetParam(), 48000.0, 256, error);
        EXPECT_NE(plugin, nullptr) << error;
        if (plugin == nullptr)
            return {};
        HostedPlugin::setAllModulatorsOn(*plugin);
        std::unique_ptr<juce::AudioProcessorEditor> editor(withEditor ? plugin->createEditor() : nullptr);
        std::unique_ptr<HostWindow> window(editor != nullptr ? new HostWindow(editor.get(), true) : nullptr);
        runMessageLoop(400);

        Counted counted;
        std::atomic<bool> done{false};
        std::thread audio(
            [&]
            {
                const auto parameters = plugin->getParameters();
                juce::AudioBuffer<float> buffer(2, 256);
                juce::MidiBuffer midi;
                juce::Random random(8);
                for (int block = 0; block < 1500; ++block)
                {
                    fillNoise(buffer, random);
                    // Queued by the host for the next call, which delivers them to the plug-in. The VST3
                    // wrapper's program-change parameter is not automation: it loads a preset (on the
                    // message thread), which moves every parameter at a time the host does not control.
                    for (int k = 0; k < parameters.size(); ++k)
                        if (parameters[k]->getName(100) != "Program")
                            parameters[k]->setValueNotifyingHost((block + k) % 2 == 0 ? 0.3f : 0.7f);
                    AudioThreadWatch::begin();
                    plugin->processBlock(buffer, midi);
                    const auto counts = AudioThreadWatch::end();
                    if (block >= 2) // the first calls settle the host's and the wrapper's own buffers
                        counted.add(counts);
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                done = true;
            });
        for (int page = 0; !done; page = (page + 1) % 4)
        {
            if (editor != nullptr)
            {
                // The page tabs sit below the header, four across the width.
                const int tabY =
                    juce::roundToInt(static_cast<float>(editor->getHeight()) * (35.0f + 12.5f) / 360.0f);
                const int tabX = juce::roundToInt((static_cast<float>(page) + 0.5f) *
                                                  static_cast<float>(editor->getWidth()) / 4.0f);
                const juce::String click =
                    "xdotool mousemove " + juce::String(tabX) + " " + juce::String(tabY) + " click 1";
                EXPECT_EQ(std::system(click.toRawUTF8()), 0) << click;
            }
            runMessageLoop(250);
        }
        audio.join();
        if (editor != nullptr)
            EXPECT_EQ(releaseEmbeddedWindows(*editor), 1);
        window.reset();
        editor.reset();
        return counted;
    }

    TemporaryFolders folders;
};

TEST_P(WithTheEditorOpen, AutomationOfEveryParameterNeitherAllocatesNorCallsTheSystemNorAddsLocks)
{
    if (std::getenv("DISPLAY") == nullptr)
    {
        if (std::getenv("TELOMA_REQUIRE_DISPLAY") != nullptr)
            FAIL() << "no display, though TELOMA_REQUIRE_DISPLAY is set";
        GTEST_SKIP() << "no display";
    }
    setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
    const Counted closed = run(false), open = run(true);
    for (const auto* c : {&closed, &open})
    {
        EXPECT_EQ(c->allocations, 0) << c->firstAllocationOrCall;
        EXPECT_EQ(c->systemCalls, 0) << c->firstAllocationOrCall;
    }
    // JUCE locks each delivered change's listener list; how many changes a block delivers varies with the
    // host's timing, so the blocks that deliver them all bound the count. The editor's listeners add none.
    EXPECT_LE(open.mostLocks, closed.mostLocks);
}

INSTANTIATE_TEST_SUITE_P(Formats, WithTheEditorOpen,
                         ::testing::Values(HostedPlugin::Format::vst3, HostedPlugin::Format::lv2),
                         [](const auto& p) { return HostedPlugin::formatName(p.param); });
