// The checks a strict plug-in validator makes, on the built VST3 and LV2: lifetime, rates and block
// sizes, layouts, automation from another thread, hostile input, state and transport.

#include "../plugin/Fixtures.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cfloat>
#include <cmath>
#include <thread>

using HostedPlugin::Format;

namespace
{
const char* formatLabel(const ::testing::TestParamInfo<Format>& info)
{
    return HostedPlugin::formatName(info.param);
}

// What one rendered stretch looked like.
struct Check
{
    // Stays true until any sample is NaN or infinite; once false, nothing later can set it back.
    bool finite = true;
    // Turns true for any nonzero sample smaller in magnitude than FLT_MIN: 1e-39f counts, an exact
    // 0 does not.
    bool denormal = false;
    // The largest magnitude seen. std::max(peak, NaN) keeps peak, since every comparison with NaN
    // is false, so a NaN shows only in `finite`; an infinity does raise peak and fails the `<= 1`
    // checks too.
    float peak = 0.0f;

    // Scans every channel and sample of a processed block; the flags only accumulate, so one bad
    // sample anywhere marks the whole stretch.
    void add(const juce::AudioBuffer<float>& b)
    {
        for (int c = 0; c < b.getNumChannels(); ++c)
            for (int i = 0; i < b.getNumSamples(); ++i)
            {
                const float v = b.getSample(c, i);
                finite = finite && std::isfinite(v);
                denormal = denormal || (v != 0.0f && std::abs(v) < FLT_MIN);
                peak = std::max(peak, std::abs(v));
            }
    }

    // Folds per-block results together the same way add folds samples, so a loop of one-block runs
    // ends with the verdict of all of them.
    void merge(const Check& other)
    {
        finite = finite && other.finite;
        denormal = denormal || other.denormal;
        peak = std::max(peak, other.peak);
    }
};

// Each sample is uniform in [-gain, gain), since nextFloat gives [0, 1); the default gives ±0.5,
// leaving headroom below the 1.0 ceiling checked later.
void fillNoise(juce::AudioBuffer<float>& b, juce::Random& random, float gain = 0.5f)
{
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample(c, i, gain * (2.0f * random.nextFloat() - 1.0f));
}

// Refills the buffer before every block because processBlock works in place: without it the
// previous output would be fed back in. Only outputs reach the Check, and the MIDI stays empty.
Check run(juce::AudioPluginInstance& plugin, int channels, int blockSize, int blocks, juce::Random& random)
{
    Check check;
    juce::AudioBuffer<float> buffer(channels, blockSize);
    juce::MidiBuffer midi;
    for (int b = 0; b < blocks; ++b)
    {
        fillNoise(buffer, random);
        plugin.processBlock(buffer, midi);
        check.add(buffer);
    }
    return check;
}

// Looks the parameter up by its hosted name; an identifier that is not found is skipped without
// failing the test.
void set(juce::AudioPluginInstance& plugin, const char* id, float normalised)
{
    if (auto* p = HostedPlugin::findParameter(plugin, id))
        p->setValueNotifyingHost(normalised);
}

class Validation : public ::testing::TestWithParam<Format>
{
protected:
    // Set in the constructor, so the variable is in place before a test body loads any instance.
    Validation() { setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1); }

    // Uses EXPECT because gtest's ASSERT cannot return from a function with a value; each caller
    // asserts on null itself.
    std::unique_ptr<juce::AudioPluginInstance> load(double rate = 48000, int block = 512)
    {
        juce::String error;
        auto plugin = HostedPlugin::load(GetParam(), rate, block, error);
        EXPECT_NE(plugin, nullptr) << error;
        return plugin;
    }

    TemporaryFolders folders;
    // A fixed seed, so every run feeds the same noise.
    juce::Random random{1234};
};
} // namespace

TEST_P(Validation, OpensAndClosesFiftyTimesAlsoBesideARunningInstance)
{
    // One instance keeps processing on its own thread while 50 others are created and destroyed on
    // this one.
    auto running = load();
    ASSERT_NE(running, nullptr);
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    Check check;
    std::thread audio(
        [&]
        {
            // A generator of the thread's own, so it never shares the fixture's `random` with this
            // thread.
            juce::Random r(9);
            while (!stop)
            {
                check.merge(run(*running, 2, 256, 1, r));
                ++blocks;
            }
        });
    for (int i = 0; i < 50; ++i)
    {
        auto plugin = load(44100, 256);
        ASSERT_NE(plugin, nullptr);
        // Every tenth instance (i = 0, 10, 20, 30, 40) also renders two blocks before it is
        // destroyed.
        if (i % 10 == 0)
            run(*plugin, 2, 256, 2, random);
    }
    stop = true;
    audio.join();
    EXPECT_TRUE(check.finite);
    // Shows the audio thread really ran at least one block while the instances came and went.
    EXPECT_GT(blocks.load(), 0);
}

TEST_P(Validation, RunsAtEveryRateAndBlockSize)
{
    for (double rate : {22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0})
    {
        // Prepared for 8192, the largest block the loops below pass.
        auto plugin = load(rate, 8192);
        ASSERT_NE(plugin, nullptr);
        HostedPlugin::setAllModulatorsOn(*plugin);
        for (int block : {1, 2, 17, 64, 512, 4096, 8192})
        {
            SCOPED_TRACE(juce::String(rate) + " Hz, blocks of " + juce::String(block));
            // About 20 ms of audio per size, at least one block: 48 kHz gives 960 samples, so 15
            // blocks of 64 but 960 / 4096 = 0, raised to 1.
            const Check c =
                run(*plugin, 2, block, std::max(1, static_cast<int>(rate * 0.02) / block), random);
            EXPECT_TRUE(c.finite);
            EXPECT_LE(c.peak, 1.0f);
        }
        // A block size that changes from call to call.
        Check varying;
        juce::MidiBuffer midi;
        for (int b = 0; b < 60; ++b)
        {
            // nextInt(8192) gives 0 to 8191, so sizes run from 1 to 8192 and never exceed the
            // prepared maximum.
            juce::AudioBuffer<float> buffer(2, 1 + random.nextInt(8192));
            fillNoise(buffer, random);
            plugin->processBlock(buffer, midi);
            varying.add(buffer);
        }
        EXPECT_TRUE(varying.finite);
    }

    // prepareToPlay again without releaseResources, then a rate change in the middle of the stream.
    auto plugin = load(48000, 512);
    ASSERT_NE(plugin, nullptr);
    run(*plugin, 2, 512, 4, random);
    plugin->prepareToPlay(48000, 512);
    EXPECT_TRUE(run(*plugin, 2, 512, 4, random).finite);
    // Doubles both rate and block size mid-stream; a peak above zero shows the instance still
    // passes sound afterwards.
    plugin->prepareToPlay(96000, 1024);
    const Check after = run(*plugin, 2, 1024, 8, random);
    EXPECT_TRUE(after.finite);
    EXPECT_GT(after.peak, 0.0f);
}

TEST_P(Validation, TakesMonoAndStereoAndRefusesOtherLayouts)
{
    auto plugin = load();
    ASSERT_NE(plugin, nullptr);
    // One input bus and one output bus, each with the given channel set.
    const auto layout = [](juce::AudioChannelSet in, juce::AudioChannelSet out)
    {
        juce::AudioProcessor::BusesLayout l;
        l.inputBuses.add(in);
        l.outputBuses.add(out);
        return l;
    };
    const auto stereo = juce::AudioChannelSet::stereo(), mono = juce::AudioChannelSet::mono();
    EXPECT_TRUE(plugin->checkBusesLayoutSupported(layout(stereo, stereo)));
    EXPECT_FALSE(plugin->setBusesLayout(
        layout(juce::AudioChannelSet::create5point1(), juce::AudioChannelSet::create5point1())));
    EXPECT_FALSE(plugin->setBusesLayout(layout(mono, stereo)));
    // The skip comes after the refusals, so LV2 still has to refuse 5.1 and mono-in/stereo-out.
    if (GetParam() == Format::lv2)
        GTEST_SKIP() << "an LV2 bundle has fixed ports: stereo only";
    // Resources are released before the layout changes and prepared again after it; the run then
    // passes a one-channel buffer.
    plugin->releaseResources();
    ASSERT_TRUE(plugin->setBusesLayout(layout(mono, mono)));
    plugin->prepareToPlay(48000, 512);
    const Check c = run(*plugin, 1, 512, 8, random);
    EXPECT_TRUE(c.finite);
    EXPECT_GT(c.peak, 0.0f);
}

TEST_P(Validation, AutomationFromAnotherThreadKeepsTheOutputClean)
{
    auto plugin = load();
    ASSERT_NE(plugin, nullptr);
    HostedPlugin::setAllModulatorsOn(*plugin);
    // The clip and the modulators stay on; every other parameter moves at random.
    const juce::StringArray fixed{"HardClipState", "Lfo1State", "Lfo2State", "EnvelopeFollowerState",
                                  "SequencerState"};
    std::vector<juce::AudioProcessorParameter*> moving;
    // Names are compared as the host reports them, truncated to 100 characters.
    for (auto* p : plugin->getParameters())
        if (!fixed.contains(p->getName(100)))
            moving.push_back(p);
    EXPECT_GE(moving.size(), 90u);

    std::atomic<bool> stop{false};
    // Writes a random normalised value to every moving parameter, over and over, for as long as
    // the 300 blocks below take (300 × 512 samples, 3.2 s of audio at 48 kHz).
    std::thread automation(
        [&]
        {
            juce::Random r(77);
            while (!stop)
                for (auto* p : moving)
                    p->setValueNotifyingHost(r.nextFloat());
        });
    const Check first = run(*plugin, 2, 512, 1, random); // denormals may only show in the first block
    Check all;
    for (int b = 0; b < 300; ++b)
    {
        all.merge(run(*plugin, 2, 512, 1, random));
    }
    stop = true;
    automation.join();
    EXPECT_TRUE(first.finite);
    EXPECT_TRUE(all.finite);
    // Denormals are judged on `all` only, which leaves out the first block.
    EXPECT_FALSE(all.denormal);
    EXPECT_LE(all.peak, 1.0f);
}

TEST_P(Validation, SurvivesHostileInputAndRecovers)
{
    auto plugin = load();
    ASSERT_NE(plugin, nullptr);
    HostedPlugin::setAllModulatorsOn(*plugin);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Each input is a function of the sample's index across all 20 blocks; the impulse therefore
    // fires once, at the start of the first block, the NaN burst hits every seventh sample over a
    // 0.1 floor, and the infinities alternate sign.
    const std::vector<std::pair<const char*, std::function<float(int)>>> inputs{
        {"silence", [](int) { return 0.0f; }},
        {"full-scale noise", [this](int) { return 2.0f * random.nextFloat() - 1.0f; }},
        {"DC", [](int) { return 0.7f; }},
        {"impulse", [](int i) { return i == 0 ? 1.0f : 0.0f; }},
        {"+40 dBFS", [this](int) { return 100.0f * (2.0f * random.nextFloat() - 1.0f); }},
        {"NaN burst", [nan](int i) { return i % 7 == 0 ? nan : 0.1f; }},
        {"inf burst", [inf](int i) { return i % 2 == 0 ? inf : -inf; }},
    };
    juce::MidiBuffer midi;
    for (const auto& [name, signal] : inputs)
    {
        SCOPED_TRACE(name);
        juce::AudioBuffer<float> buffer(2, 512);
        for (int b = 0; b < 20; ++b)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample(c, i, signal(b * 512 + i));
            plugin->processBlock(buffer, midi);
        }
        // Twenty blocks of ordinary noise are discarded before ten more are checked; a peak above
        // zero there shows the output did not stay silent after the bad input.
        run(*plugin, 2, 512, 20, random); // back to ordinary audio
        const Check after = run(*plugin, 2, 512, 10, random);
        EXPECT_TRUE(after.finite);
        EXPECT_LE(after.peak, 1.0f);
        EXPECT_GT(after.peak, 0.0f) << "recovered";
    }
}

TEST_P(Validation, StateRoundTripsByteForByteAndSurvivesRestoresWhileProcessing)
{
    auto plugin = load();
    ASSERT_NE(plugin, nullptr);
    HostedPlugin::setAllModulatorsOn(*plugin);
    set(*plugin, "DryWet", 0.7f);
    run(*plugin, 2, 512, 1, random); // the parameter changes arrive with a block
    juce::MemoryBlock first, second;
    plugin->getStateInformation(first);
    auto fresh = load();
    ASSERT_NE(fresh, nullptr);
    fresh->setStateInformation(first.getData(), static_cast<int>(first.getSize()));
    run(*fresh, 2, 512, 1, random);
    fresh->getStateInformation(second);
    // `first` comes from the original instance, `second` from one restored from it; both were
    // taken after one block.
    EXPECT_TRUE(first == second) << first.getSize() << " vs " << second.getSize();

    // Restores from the message thread while the audio thread runs.
    std::atomic<bool> stop{false};
    Check during;
    std::thread audio(
        [&]
        {
            juce::Random r(3);
            while (!stop)
            {
                during.merge(run(*fresh, 2, 256, 1, r));
            }
        });
    juce::MemoryBlock defaults;
    // The state of a freshly loaded instance, which is destroyed at the end of this statement.
    load()->getStateInformation(defaults);
    for (int i = 0; i < 40; ++i)
    {
        // Alternates between the default state and the saved one, 40 restores 2 ms apart, while
        // the audio thread keeps processing.
        const auto& blob = i % 2 == 0 ? defaults : first;
        fresh->setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
        juce::Thread::sleep(2);
    }
    stop = true;
    audio.join();
    EXPECT_TRUE(during.finite);
    EXPECT_LE(during.peak, 1.0f);
}

TEST_P(Validation, FollowsEveryTransport)
{
    // Reports a 4/4 position derived from `ppq` and `bpm` at 48 kHz: ppq 4 at 120 BPM gives 4 /
    // 120 × 60 × 48000 = 96000 samples, and ppq 5.3 gives a bar start of 4.
    struct Transport : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setIsPlaying(playing);
            info.setBpm(bpm);
            info.setTimeSignature(TimeSignature{4, 4});
            info.setTimeInSamples(static_cast<int64_t>(ppq / bpm * 60.0 * 48000.0));
            info.setPpqPosition(ppq);
            info.setPpqPositionOfLastBarStart(std::floor(ppq / 4.0) * 4.0);
            info.setIsLooping(looping);
            info.setLoopPoints(LoopPoints{4.0, 8.0});
            return info;
        }
        bool playing = false, looping = false;
        double bpm = 120.0, ppq = 0.0;
    } transport;

    auto plugin = load();
    ASSERT_NE(plugin, nullptr);
    HostedPlugin::setAllModulatorsOn(*plugin);
    set(*plugin, "Lfo1SyncMode", 0.5f);
    set(*plugin, "Lfo2SyncMode", 1.0f);
    plugin->setPlayHead(&transport);
    const auto advance = [&](int blocks)
    {
        Check c;
        for (int b = 0; b < blocks; ++b)
        {
            c.merge(run(*plugin, 2, 512, 1, random));
            if (transport.playing)
                transport.ppq += 512.0 / 48000.0 * transport.bpm / 60.0;
            // Only while looping, reaching the loop end of 8 sends the position back to its start,
            // 4.
            if (transport.looping && transport.ppq >= 8.0)
                transport.ppq = 4.0;
        }
        return c;
    };
    // The steps accumulate: the jump back happens while playing, both tempos run while looping,
    // and "no play head" leaves the plug-in with no transport at all.
    std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"stopped", [&] { transport.playing = false; }},
        {"playing", [&] { transport.playing = true; }},
        {"jump back", [&] { transport.ppq = 1.0; }},
        {"looping", [&] { transport.looping = true; }},
        {"20 BPM", [&] { transport.bpm = 20.0; }},
        {"999 BPM", [&] { transport.bpm = 999.0; }},
        {"no play head", [&] { plugin->setPlayHead(nullptr); }},
    };
    for (const auto& [name, change] : steps)
    {
        SCOPED_TRACE(name);
        change();
        // 40 blocks per step; at 999 BPM each block advances about 0.18 quarter notes, so the
        // 4-to-8 loop wraps repeatedly.
        const Check c = advance(40);
        EXPECT_TRUE(c.finite);
        EXPECT_LE(c.peak, 1.0f);
        EXPECT_GT(c.peak, 0.0f);
    }
}

// Every test above runs once for each format, named by formatLabel.
INSTANTIATE_TEST_SUITE_P(Formats, Validation, ::testing::Values(Format::vst3, Format::lv2), formatLabel);
