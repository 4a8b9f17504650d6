/*
 * Tests the processor as a host sees it: the properties it reports, the bus layouts it accepts,
 * host knob curves, how host changes ramp into the kernel, how bad values are kept out, how blocks
 * are split, how the transport is copied and how a state round-trip renders. The helpers look up
 * host parameters by id, build one-in/one-out layouts, record every kernel render call through
 * SpyKernel inside SpyProcessor, and feed a fixed transport through FixedPlayHead. Each test
 * builds its own processor, and every test that calls processBlock calls prepareToPlay first.
 */
#include "Brantor2Processor.h"
#include "DemoClip.h"
#include "Fixtures.h"
#include "OfflineRender.h"
#include "Processors/ParameterText.h"
#include "TestKernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Throwing on an unknown id makes a misspelled id fail the test with the id in the message,
// instead of dereferencing null.
juce::RangedAudioParameter& hostParameter(PluginProcessor& p, const char* id)
{
    auto* parameter = p.getTreeState().getParameter(id);
    if (parameter == nullptr)
        throw std::runtime_error(std::string("no parameter ") + id);
    return *parameter;
}

// Builds a layout with exactly one input bus and one output bus, which is the shape the layout
// test asks about.
juce::AudioProcessor::BusesLayout layout(juce::AudioChannelSet in, juce::AudioChannelSet out)
{
    juce::AudioProcessor::BusesLayout l;
    l.inputBuses.add(in);
    l.outputBuses.add(out);
    return l;
}

// Records every render call the processor makes into the kernel.
class SpyKernel : public TestKernel
{
public:
    // Forwards to TestKernel so audio is still rendered, then appends the call's offset and frame
    // count; busIndex is not recorded.
    void process(size_t frameCount, size_t bufferOffset, long busIndex) override
    {
        TestKernel::process(frameCount, bufferOffset, busIndex);
        calls.emplace_back(bufferOffset, frameCount);
    }
    // Tests clear this between blocks, so its entries are the calls of the last processBlock, in
    // render order.
    std::vector<std::pair<size_t, size_t>> calls; // offset, frames
};

class SpyProcessor : public EffectProcessor
{
public:
    // Delegates so the kernel exists before the base is built: the same pointer goes to
    // EffectProcessor and to the spy reference.
    SpyProcessor() : SpyProcessor(new SpyKernel()) {}
    // Refers to the kernel the base renders with, so tests can read its recorded calls and copied
    // transport after processBlock.
    SpyKernel& spy;
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }

private:
    explicit SpyProcessor(SpyKernel* k)
        : EffectProcessor(BusesProperties()
                              .withInput("Input", juce::AudioChannelSet::stereo(), true)
                              .withOutput("Output", juce::AudioChannelSet::stereo(), true),
                          k, new PresetManager("tlprs", {}, "", new PresetParser()), "spy"),
          spy(*k)
    {
    }
};

// Returns whatever info holds; tests fill it before processBlock, and reset it to model a host
// that reports nothing.
class FixedPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return info; }
    PositionInfo info;
};
} // namespace

TEST(Processor, ReportsWhatTheHostAsks)
{
    Brantor2Processor p;
    EXPECT_EQ(p.getName(), "QUARNE Teloma");
    EXPECT_EQ(p.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE(p.acceptsMidi());
    EXPECT_FALSE(p.producesMidi());
    EXPECT_EQ(p.getNumPrograms(), 38); // DEFAULT and the factory presets
    // Counts every parameter the processor exposes to the host.
    EXPECT_EQ(static_cast<juce::AudioProcessor&>(p).getParameters().size(), 96);
    p.prepareToPlay(44100, 512);
    EXPECT_EQ(p.getLatencySamples(), 0);
}

TEST(Processor, AcceptsOnlyMatchingMonoOrStereoLayouts)
{
    Brantor2Processor p;
    using Set = juce::AudioChannelSet;
    EXPECT_TRUE(p.checkBusesLayoutSupported(layout(Set::stereo(), Set::stereo())));
    EXPECT_TRUE(p.checkBusesLayoutSupported(layout(Set::mono(), Set::mono())));
    EXPECT_FALSE(p.checkBusesLayoutSupported(layout(Set::mono(), Set::stereo())));
    EXPECT_FALSE(p.checkBusesLayoutSupported(layout(Set::stereo(), Set::mono())));
    EXPECT_FALSE(p.checkBusesLayoutSupported(layout(Set::create5point1(), Set::create5point1())));
}

// A normalised knob value is held on 0.001 steps: 440 Hz maps to exactly 0.447, and 0.4474 lands
// within 1e-3 of the 0.447 value.
TEST(Processor, HostKnobCurvesMoveInThousandths)
{
    Brantor2Processor p;
    auto& rate = hostParameter(p, "Lfo1FreeRate");
    EXPECT_FLOAT_EQ(rate.getDefaultValue(), 0.291f);
    auto& freq = hostParameter(p, "Filter1Freq");
    EXPECT_FLOAT_EQ(freq.convertTo0to1(440.0f), 0.447f);
    EXPECT_NEAR(freq.convertFrom0to1(0.4474f), freq.convertFrom0to1(0.447f), 1e-3f);
    auto& gain = hostParameter(p, "InputGain");
    EXPECT_FLOAT_EQ(gain.convertFrom0to1(0.25f), 0.0f); // linear: -12 + 0.25 * 48
}

TEST(Processor, HostChangesRampIntoTheKernel)
{
    Brantor2Processor p;
    p.prepareToPlay(44100, 512);
    Brantor2DSPKernel& kernel = p.getProductKernel();
    Parameter* gain = kernel.getProductParameters().findParameter("OutputGain");
    auto& host = hostParameter(p, "OutputGain");

    host.setValueNotifyingHost(host.convertTo0to1(-12.0f));
    // getParameter already reports the target, while the per-sample buffers carry the 881-frame
    // ramp at 44100 Hz.
    EXPECT_FLOAT_EQ(kernel.getParameter(ParameterId::OutputGain), -12.0f);
    EXPECT_EQ(gain->value->published().frames, 881u);

    juce::AudioBuffer<float> buffer(2, 400);
    juce::MidiBuffer midi;
    buffer.clear();
    p.processBlock(buffer, midi);
    // Retargeting mid-ramp keeps the same ramp length rather than shortening it to the frames
    // left.
    host.setValueNotifyingHost(host.convertTo0to1(6.0f)); // a second change mid-ramp
    EXPECT_EQ(gain->value->published().frames, 881u);
    // Compares the last sample before the retarget with the first sample after it, so a restart
    // from the old start value would show as a jump.
    const float before = kernel.getParameterBuffers()[ParameterId::OutputGain][399];
    p.processBlock(buffer, midi);
    const float after = kernel.getParameterBuffers()[ParameterId::OutputGain][0];
    EXPECT_LT(std::fabs(after - before), 0.1f); // no jump
    // After the second change, 400 + 481 frames cover the 881-frame ramp, so by the next block's
    // last sample (index 480) the value sits at 6 dB.
    buffer.setSize(2, 481);
    p.processBlock(buffer, midi);
    p.processBlock(buffer, midi);
    EXPECT_FLOAT_EQ(kernel.getParameterBuffers()[ParameterId::OutputGain][480], 6.0f);
}

TEST(Processor, NonFiniteHostValuesNeverReachTheKernel)
{
    Brantor2Processor p;
    p.prepareToPlay(48000, 512);
    for (const char* id : {"DryWet", "Filter1Freq", "Lfo1SyncRate", "FoldMode"})
    {
        auto& host = hostParameter(p, id);
        for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        {
            // Both NaN and infinity must leave the kernel value finite and inside the parameter's
            // own minimum and maximum, for each of the four ids.
            host.setValueNotifyingHost(bad);
            const float now = p.getProductKernel().getParameter(
                static_cast<size_t>(p.getProductKernel().getProductParameters().findParameter(id)->index));
            EXPECT_TRUE(std::isfinite(now)) << id;
            Parameter* param = p.getProductKernel().getProductParameters().findParameter(id);
            EXPECT_GE(now, param->minimum) << id;
            EXPECT_LE(now, param->maximum) << id;
        }
    }
}

TEST(Processor, SplitsBlocksAtNoteEventsAndAtTheKernelLimit)
{
    SpyProcessor p;
    p.prepareToPlay(48000, 512);
    juce::AudioBuffer<float> buffer(2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    p.processBlock(buffer, midi);
    ASSERT_EQ(p.spy.calls.size(), 1u);
    EXPECT_EQ(p.spy.calls[0], (std::pair<size_t, size_t>{0, 512}));

    p.spy.calls.clear();
    // Only the note-on at 100 splits the block; the controller at 300 does not, so two calls cover
    // 0–100 and 100–512.
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 0.5f), 100);
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 7, 20), 300);
    p.processBlock(buffer, midi);
    ASSERT_EQ(p.spy.calls.size(), 2u);
    EXPECT_EQ(p.spy.calls[0], (std::pair<size_t, size_t>{0, 100}));
    EXPECT_EQ(p.spy.calls[1], (std::pair<size_t, size_t>{100, 412}));
    EXPECT_TRUE(midi.isEmpty()); // incoming MIDI is not passed through

    p.spy.calls.clear();
    buffer.setSize(2, 10000);
    midi.clear();
    p.processBlock(buffer, midi);
    // With no events, a 10000-frame block is still cut into three kernel calls; the first two
    // cover 8192 frames, leaving 1808 at offset 8192.
    ASSERT_EQ(p.spy.calls.size(), 3u);
    EXPECT_EQ(p.spy.calls[2], (std::pair<size_t, size_t>{8192, 1808}));
}

// One 10000-frame block and ten 1000-frame blocks must give the same samples within 1e-5, so any
// state carried between kernel calls must continue across block boundaries.
TEST(Processor, LongHostBlocksRenderLikeShortOnes)
{
    juce::AudioBuffer<float> input(2, 10000);
    juce::Random random(5);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 10000; ++i)
            input.setSample(c, i, random.nextFloat() - 0.5f);

    auto render = [&](int block)
    {
        Brantor2Processor p;
        // A 2048-point shaping table of sin(3x) for x from -1 to 1: entry 0 holds sin(-3) and
        // entry 2047 holds sin(3).
        std::vector<float> table(2048);
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = std::sin(3.0f * (-1.0f + 2.0f * static_cast<float>(i) / 2047.0f));
        p.getProductKernel().loadTableSamples(table.data(), table.size());
        hostParameter(p, "DryWet").setValueNotifyingHost(0.5f);
        hostParameter(p, "Filter1State").setValueNotifyingHost(0.5f); // Pre
        // Parameters are set before prepareToPlay, so both renders start from identical settings
        // whatever block size is used.
        p.prepareToPlay(48000, block);
        juce::AudioBuffer<float> buffer(input);
        for (int start = 0; start < 10000; start += block)
        {
            // Each piece points into buffer's own channels starting at start, so processing writes
            // in place; the last piece takes min(block, 10000 - start) frames.
            juce::AudioBuffer<float> piece(buffer.getArrayOfWritePointers(), 2, start,
                                           std::min(block, 10000 - start));
            juce::MidiBuffer midi;
            p.processBlock(piece, midi);
        }
        return buffer;
    };
    const auto whole = render(10000);
    const auto pieces = render(1000);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 10000; ++i)
            ASSERT_NEAR(whole.getSample(c, i), pieces.getSample(c, i), 1e-5f) << c << " " << i;
}

TEST(Processor, CopiesTheHostTransport)
{
    SpyProcessor p;
    p.prepareToPlay(48000, 64);
    juce::AudioBuffer<float> buffer(2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    p.processBlock(buffer, midi); // no play head: the defaults stay
    EXPECT_EQ(p.spy.musicalContext.tempo, 120.0);
    EXPECT_EQ(p.spy.musicalContext.timeSignatureNumerator, 4.0);
    EXPECT_EQ(p.spy.musicalContext.timeSignatureDenominator, 4);

    FixedPlayHead head;
    head.info.setBpm(140.0);
    head.info.setTimeSignature(juce::AudioPlayHead::TimeSignature{3, 8});
    // Every field set here is read back below, including loop end from the 1 to 9 loop.
    head.info.setPpqPosition(3.5);
    head.info.setIsPlaying(true);
    head.info.setTimeInSamples(4800);
    head.info.setLoopPoints(juce::AudioPlayHead::LoopPoints{1.0, 9.0});
    p.setPlayHead(&head);
    p.processBlock(buffer, midi);
    EXPECT_EQ(p.spy.musicalContext.tempo, 140.0);
    EXPECT_EQ(p.spy.musicalContext.timeSignatureNumerator, 3.0);
    EXPECT_EQ(p.spy.musicalContext.timeSignatureDenominator, 8);
    EXPECT_EQ(p.spy.musicalContext.ppqPosition, 3.5);
    EXPECT_TRUE(p.spy.transportState.isPlaying);
    EXPECT_EQ(p.spy.transportState.samplePosition, 4800.0);
    EXPECT_EQ(p.spy.transportState.loopEnd, 9.0);

    head.info = {}; // a host that gives nothing keeps the last values
    p.processBlock(buffer, midi);
    EXPECT_EQ(p.spy.musicalContext.tempo, 140.0);
    EXPECT_FALSE(p.spy.transportState.isPlaying);
    // The processor keeps only a pointer to the play head, so it is detached before head goes out
    // of scope.
    p.setPlayHead(nullptr);
}

TEST(Processor, AnInstanceAndOneRestoredFromItsStateRenderTheSame)
{
    TemporaryFolders folders;
    // Points the factory folder at the generated resources, so named factory presets such as
    // "HARD" can be found.
    setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
    {
        // A curved knob's default is held on the host's 0.001 steps, and the kernel starts there.
        Brantor2Processor fresh;
        auto& host = hostParameter(fresh, "Filter2Freq");
        const float held = host.convertFrom0to1(host.getDefaultValue());
        EXPECT_NEAR(held, 7980.5f, 0.5f);
        const Parameter* p = fresh.getProductKernel().getProductParameters().findParameter("Filter2Freq");
        // Exact equality: the kernel starts at the value held on the 0.001 step, not at an
        // unrounded default.
        EXPECT_EQ(fresh.getKernel().getParameter(static_cast<size_t>(p->index)), held);
    }

    struct Case
    {
        const char* preset;
        std::vector<std::pair<const char*, const char*>> settings;
    };
    const juce::AudioBuffer<float> clip = DemoClip::make(48000.0, 1.0);
    for (const Case& c : {Case{"DEFAULT", {{"Filter2State", "Pre"}}}, Case{"HARD", {{"Filter1State", "Pre"}}},
                          Case{"WUB WUB WUB", {{"Filter2State", "Post"}, {"Lfo1FreeRate", "3"}}}})
    {
        SCOPED_TRACE(c.preset);
        Brantor2Processor original;
        ASSERT_TRUE(original.getPresetManager().setPreset(c.preset, true));
        auto& list = *original.getProductKernel().getParameters();
        for (const auto& [id, value] : c.settings)
            ASSERT_EQ(ParameterText::set(original.getTreeState(), list, id, value), "");
        juce::MemoryBlock state;
        original.getStateInformation(state);
        Brantor2Processor restored;
        // Restores into a fresh instance, so every kernel value compared below must come from the
        // saved blob alone.
        restored.setStateInformation(state.getData(), static_cast<int>(state.getSize()));

        for (const Parameter* p : list.getProcessingParameters())
            EXPECT_EQ(original.getKernel().getParameter(static_cast<size_t>(p->index)),
                      restored.getKernel().getParameter(static_cast<size_t>(p->index)))
                << p->name;
        juce::AudioBuffer<float> a(clip), b(clip);
        ASSERT_TRUE(OfflineRender::render(original, a, {48000.0, 512, 120.0}));
        ASSERT_TRUE(OfflineRender::render(restored, b, {48000.0, 512, 120.0}));
        // Counts every sample that differs at all: the two renders must be bit-identical, with no
        // tolerance as in the block-size test.
        int differing = 0;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < clip.getNumSamples(); ++i)
                differing += a.getSample(ch, i) != b.getSample(ch, i) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
}
