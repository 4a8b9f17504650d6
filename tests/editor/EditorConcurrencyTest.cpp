// The editor open while the audio thread plays the full patch and a host thread automates parameters,
// every page shown in turn: run under ThreadSanitizer, this finds any value handed between the threads
// without an atomic.

#include "../common/FullPatch.h"
#include "../plugin/Fixtures.h"
#include "Brantor2Editor.h"
#include "UI/PluginHeader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

TEST(EditorConcurrency, EveryPageOpenWhileTheFullPatchPlaysAndTheHostAutomates)
{
    // TemporaryFolders is declared before the processor, so it is destroyed after it and outlives
    // anything the processor opens in it.
    TemporaryFolders folders;
    // The variable is set before the processor is constructed, so it is already in place for
    // anything the processor reads while it is built. The final 1 replaces any value already set.
    setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
    Brantor2Processor processor;
    // This is asserted before either thread starts. A failure returns from the test without
    // leaving a joinable std::thread, whose destruction would call std::terminate.
    ASSERT_TRUE(FullPatch::apply(processor));
    // Two inputs and two outputs at 48 kHz with 256-sample blocks, matching the 2 x 256 buffer the
    // audio thread passes to processBlock.
    processor.setPlayConfigDetails(2, 2, 48000.0, 256);
    processor.prepareToPlay(48000.0, 256);
    std::unique_ptr<Brantor2Editor> editor(dynamic_cast<Brantor2Editor*>(processor.createEditor()));
    ASSERT_NE(editor, nullptr);

    // stop is written here and polled by both workers, and blocks is counted on the audio thread
    // and read at the end. Both are atomic so that ThreadSanitizer reports only races inside the
    // code under test.
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio(
        [&]
        {
            // The buffer and MIDI buffer are allocated once, outside the loop. The MIDI buffer
            // stays empty throughout.
            juce::AudioBuffer<float> buffer(2, 256);
            juce::MidiBuffer midi;
            // The fixed seed gives the same noise on every run. Each sample is 0.5 x (nextFloat x
            // 2 - 1), which lies in [-0.5, 0.5).
            juce::Random random(5);
            while (!stop)
            {
                // The buffer is refilled before every block because processBlock writes its output
                // into it in place.
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < 256; ++i)
                        buffer.setSample(c, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));
                processor.processBlock(buffer, midi);
                ++blocks;
            }
        });
    std::thread host(
        [&]
        {
            juce::Random random(11);
            // These ids mix continuous, switch and choice parameters from several modules. An id
            // the tree does not know returns null from getParameter and is skipped.
            const char* automated[] = {"InputGain",       "WaveshaperPosition",   "WaveshaperFold",
                                       "FoldMode",        "Lfo1SyncMode",         "Lfo1State",
                                       "Filter1Type",     "Filter2State",         "Lfo2TimeShape",
                                       "SequencerLength", "SequencerStep03Value", "Filter1Freq"};
            while (!stop)
            {
                for (const char* id : automated)
                    if (auto* parameter = processor.getTreeState().getParameter(id))
                        parameter->setValueNotifyingHost(random.nextFloat());
                // Each round sets all twelve parameters and then pauses 2 ms, so the host writes
                // arrive in bursts while the editor ticks.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });

    const auto& pages = editor->getDesign().uiStack;
    for (int tick = 0; tick < 240; ++tick)
    {
        // Every 30 ticks the page (tick / 30) % pages.size() is selected. Ticks 0 to 210 make
        // eight selections; with five pages, tick 180 gives 6 % 5 = 1. sendNotificationSync runs
        // the selection handlers on this thread before the call returns.
        if (tick % 30 == 0)
            editor->getPageSelector()
                .getButton(static_cast<size_t>(tick / 30) % pages.size())
                .setToggleState(true, juce::sendNotificationSync);
        // At tick 100 a preset is loaded mid-run while both workers keep going.
        if (tick == 100)
            processor.getPresetManager().setPreset("WUB WUB WUB", true);
        // At tick 150 table 3 is selected.
        if (tick == 150)
            processor.selectTable(3);
        // No message loop runs here, so the editor's timer is driven by hand, one call per tick.
        editor->timerCallback();
        // Every tenth tick the whole editor is painted into a cleared ARGB image of its own size.
        // This makes the painting code read state the other threads are changing.
        if (tick % 10 == 0)
        {
            juce::Image image(juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
            juce::Graphics g(image);
            editor->paintEntireComponent(g, true);
        }
        // 240 ticks of at least 4 ms each keep the threads overlapping for roughly a second or
        // more.
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    stop = true;
    audio.join();
    host.join();
    // More than ten blocks shows the audio thread really ran alongside the editor.
    EXPECT_GT(blocks.load(), 10);
}

// Editors opened and closed one after another while the host automates every parameter and the audio
// thread plays: the parameter tree calls into each editor from the host's thread from the moment it
// listens, so an editor must not listen before everything those calls touch is built.
TEST(EditorConcurrency, EditorsOpenAndCloseWhileTheHostAutomatesEveryParameter)
{
    TemporaryFolders folders;
    setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
    Brantor2Processor processor;
    processor.setPlayConfigDetails(2, 2, 48000.0, 256);
    processor.prepareToPlay(48000.0, 256);

    std::atomic<bool> stop{false};
    // changes counts every parameter write the host makes.
    std::atomic<int> blocks{0}, changes{0};
    std::thread audio(
        [&]
        {
            juce::AudioBuffer<float> buffer(2, 256);
            juce::MidiBuffer midi;
            while (!stop)
            {
                // The input is cleared so that each block processes silence.
                buffer.clear();
                processor.processBlock(buffer, midi);
                ++blocks;
                // The 1 ms pause keeps the audio thread from monopolising the processor while
                // editors are being built.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    std::thread host(
        [&]
        {
            juce::Random random(13);
            // The qualified name calls juce::AudioProcessor's getParameters. The pointer list is
            // copied once, before the loop.
            const auto parameters = processor.juce::AudioProcessor::getParameters();
            // This loop has no pause, so writes arrive as fast as the thread can make them. stop
            // is checked only between full passes over every parameter.
            while (!stop)
                for (auto* parameter : parameters)
                {
                    parameter->setValueNotifyingHost(random.nextFloat());
                    ++changes;
                }
        });

    // Forty editors are built and destroyed in turn. Each construction overlaps the host's writes,
    // so a listener that registers before the controls it updates exist would be called into
    // half-built state.
    for (int opening = 0; opening < 40; ++opening)
    {
        // The editor is destroyed at the end of each pass, so tearing down its listeners also
        // overlaps the host's writes.
        std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditor());
        ASSERT_NE(editor, nullptr);
        dynamic_cast<Brantor2Editor&>(*editor).timerCallback();
    }
    stop = true;
    audio.join();
    host.join();
    EXPECT_GT(blocks.load(), 10);
    // More than a thousand changes shows the host kept writing throughout the openings.
    EXPECT_GT(changes.load(), 1000);
}
