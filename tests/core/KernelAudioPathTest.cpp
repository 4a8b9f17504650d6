/*
 * Tests the plugin kernel's audio path from end to end through KernelRig: tables load as runs of
 * 2048-sample frames, parameters are set by name, and the rig is prepared at a sample rate before
 * rendering. The tests cover the shaper, dry path, DC blocker, clip, fold, frame position,
 * filters, meters, block-size independence, recovery from non-finite input, the envelope follower
 * and randomisation. Feedback such as meters is published only while editorOpen is set. The table
 * display is computed only when refreshTableDisplay asks for it, and never by rendering.
 */
#include "KernelRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace
{
double db(double ratio)
{
    // A ratio of 2 gives about 6.02 dB, and a ratio of 0.5 about -6.02 dB.
    return 20.0 * std::log10(ratio);
}
} // namespace

TEST(KernelAudioPath, StraightLineTableReproducesTheClampedInput)
{
    // Loaded, and as the shaper starts before any table is loaded (so a missing library never silences).
    for (bool load : {true, false})
    {
        KernelRig rig;
        rig.neutral();
        const auto table = KernelRig::linearTable();
        if (load)
            rig.kernel.loadTableSamples(table.data(), table.size());
        rig.prepare(48000);
        // With a straight-line table, values inside [-1, 1] come back unchanged; -3 comes back as
        // -1 and 2.5 as 1.
        const std::vector<float> in{-3.0f, -1.0f, -0.5f, 0.0f, 0.3f, 0.999f, 1.0f, 2.5f};
        const auto out = rig.renderMono(in);
        for (size_t i = 0; i < in.size(); ++i)
            EXPECT_NEAR(out[i], std::clamp(in[i], -1.0f, 1.0f), 1e-5f)
                << in[i] << (load ? " loaded" : " initial");
    }
}

TEST(KernelAudioPath, FullyDryGivesTheInputBitExact)
{
    KernelRig rig;
    rig.neutral();
    rig.set("DryWet", 0);
    rig.set("InputGain", 20);
    rig.set("Filter1State", 1);
    rig.prepare(44100);
    // Noise up to amplitude 2 comes back unclipped and to the bit, so neither the 20 dB input gain
    // nor filter 1 reaches the dry signal after neutral().
    const auto in = KernelRig::noise(4096, 2.0f);
    EXPECT_EQ(rig.renderMono(in, 256), in);
}

TEST(KernelAudioPath, DCBlockerAndClipActOnTheDrySignalToo)
{
    KernelRig rig;
    // Without neutral() the default settings apply, and the next checks show that the DC blocker
    // and clip are both active.
    rig.set("DryWet", 0);
    rig.prepare(44100);
    const std::vector<float> dc(4096, 1.5f);
    const auto out = rig.renderMono(dc);
    EXPECT_LE(out[0], 1.0f);                                         // clipped
    // 1.5 × 0.999^4095 ≈ 0.025, the decay of a one-pole DC blocker whose coefficient is 0.999 per
    // sample.
    EXPECT_NEAR(out[4095], 1.5f * std::pow(0.999f, 4095.0f), 1e-3f); // decaying towards 0
}

TEST(KernelAudioPath, ClipBoundsTheOutputWhateverTheGains)
{
    for (bool clip : {true, false})
    {
        KernelRig rig;
        const auto table = KernelRig::linearTable();
        rig.kernel.loadTableSamples(table.data(), table.size());
        // The DC blocker is off so that only the clip setting decides the peak.
        rig.set("DCBlockerState", 0);
        rig.set("HardClipState", clip ? 1.0f : 0.0f);
        rig.set("InputGain", 36);
        rig.set("OutputGain", 12);
        rig.prepare(48000);
        float peak = 0;
        for (float v : rig.renderMono(KernelRig::noise(4096, 1.0f)))
            peak = std::max(peak, std::fabs(v));
        if (clip)
            EXPECT_LE(peak, 1.0f);
        else
            EXPECT_GT(peak, 3.0f); // +12 dB after a full-scale table
    }
}

TEST(KernelAudioPath, FoldMappings)
{
    struct Case
    {
        float foldMode, input, expected;
    };
    // With fold at 100, mode 0 maps ±0.5 to ±0.01. Mode 1 moves 0 to -0.98 while the ends -1 and 1
    // stay where they are.
    for (const Case& c : {Case{0, 0.5f, 0.01f}, Case{0, -0.5f, -0.01f}, Case{1, 0.0f, -0.98f},
                          Case{1, -1.0f, -1.0f}, Case{1, 1.0f, 1.0f}})
    {
        KernelRig rig;
        rig.neutral();
        const auto table = KernelRig::linearTable();
        rig.kernel.loadTableSamples(table.data(), table.size());
        rig.set("FoldMode", c.foldMode);
        rig.set("WaveshaperFold", 100);
        rig.prepare(48000);
        EXPECT_NEAR(rig.renderMono({c.input})[0], c.expected, 2e-4f) << c.foldMode << " " << c.input;
    }
}

TEST(KernelAudioPath, PositionCrossfadesNeighbouringFrames)
{
    std::vector<float> table;
    for (float level : {0.1f, 0.2f, 0.3f})
        table.insert(table.end(), 2048, level);
    // The frames are flat at 0.1, 0.2 and 0.3, so the 0.3 input does not matter. Position 0 reads
    // the first frame, 100 the last, 50 the middle, and 25 lies halfway between the first two:
    // 0.15.
    for (auto [position, expected] : {std::pair{50.0f, 0.2f}, {25.0f, 0.15f}, {0.0f, 0.1f}, {100.0f, 0.3f}})
    {
        KernelRig rig;
        rig.neutral();
        rig.kernel.loadTableSamples(table.data(), table.size());
        rig.set("WaveshaperPosition", position);
        rig.prepare(48000);
        EXPECT_NEAR(rig.renderMono({0.3f})[0], expected, 1e-6f) << position;
    }
}

namespace
{
// Output level of a sine through filter 1 or 2 set Pre, in dB relative to the input.
double filterGain(int filter, int type, float frequency, float resonance, float gain, double probe,
                  double rate)
{
    KernelRig rig;
    rig.neutral();
    const auto table = KernelRig::linearTable();
    rig.kernel.loadTableSamples(table.data(), table.size());
    const std::string f = filter == 1 ? "Filter1" : "Filter2";
    rig.set(f + "State", 1);
    rig.set(f + "Type", static_cast<float>(type));
    rig.set(f + "Freq", frequency);
    rig.set(f + "Res", resonance);
    rig.set(f + "Gain", gain);
    rig.prepare(rate);
    // A 0.05 amplitude keeps the straight-line table clear of its clamp.
    const auto in = KernelRig::sine(probe, rate, static_cast<size_t>(rate / 2), 0.05f);
    const auto out = rig.renderMono(in);
    // RMS is taken over the second half only, skipping the first quarter second while the filter
    // settles.
    return db(KernelRig::rms(out, in.size() / 2) / KernelRig::rms(in, in.size() / 2));
}
} // namespace

TEST(KernelAudioPath, FilterResponses)
{
    EXPECT_NEAR(filterGain(1, 1, 1000, 0, 6, 1000, 48000), 12.0, 0.1); // a Bell of two sections
    EXPECT_NEAR(filterGain(2, 1, 1000, 0, -6, 1000, 48000), -12.0, 0.1);
    // Three and four octaves below a 2 kHz high-pass, one octave apart, differ by 24 dB, which is
    // a 24 dB-per-octave slope. The low-pass check mirrors this at three and four octaves above
    // 250 Hz.
    const double hp = filterGain(1, 0, 2000, -3, 0, 250, 96000) - filterGain(1, 0, 2000, -3, 0, 125, 96000);
    EXPECT_NEAR(hp, 24.0, 0.5);
    const double lp = filterGain(2, 0, 250, -3, 0, 2000, 96000) - filterGain(2, 0, 250, -3, 0, 4000, 96000);
    EXPECT_NEAR(lp, 24.0, 0.5);
    EXPECT_LT(filterGain(2, 2, 1000, 0, 0, 1000, 48000), -40.0); // notch
}

TEST(KernelAudioPath, MetersReadPeakLevelsOnTheirScale)
{
    // The meter reads 100 plus the peak in dBFS: 0.5 gives 100 - 6.02 = 93.98.
    for (auto [amplitude, reading] : {std::pair{1.0f, 100.0f}, {0.5f, 93.98f}})
    {
        KernelRig rig;
        rig.prepare(48000);
        rig.kernel.editorOpen = true;
        rig.renderMono(KernelRig::sine(1000, 48000, 4096, amplitude));
        EXPECT_NEAR(rig.kernel.getFeedback(ParameterId::InputMeter)[0].load(), reading, 0.05f) << amplitude;
        EXPECT_NEAR(rig.kernel.getFeedback(ParameterId::InputMeter)[1].load(), reading, 0.05f);
        EXPECT_NEAR(rig.kernel.getFeedback(ParameterId::OutputMeter)[0].load(), reading,
                    0.3f); // the initial straight-line table
    }
}

TEST(KernelAudioPath, OutputDoesNotDependOnTheHostBlockSize)
{
    const auto in = KernelRig::noise(16384, 0.8f, 7);
    std::vector<float> table;
    // Eight frames of tanh with drives from 1 to 8.
    for (int f = 0; f < 8; ++f)
        for (int i = 0; i < 2048; ++i)
            table.push_back(
                std::tanh((1.0f + static_cast<float>(f)) * (-1.0f + 2.0f * static_cast<float>(i) / 2047.0f)));
    std::vector<float> reference;
    // The first pass, in blocks of 4096, is the reference. A block of 1000 leaves a last partial
    // block of 384 of the 16384 samples.
    for (size_t block : {4096u, 1u, 64u, 512u, 1000u})
    {
        KernelRig rig;
        rig.kernel.loadTableSamples(table.data(), table.size());
        rig.set("Filter1State", 1);
        rig.set("Filter1Freq", 300);
        rig.set("Filter2State", 2);
        rig.set("Filter2Res", 6);
        rig.set("WaveshaperPosition", 30);
        rig.set("WaveshaperFold", 40);
        rig.prepare(48000);
        const auto out = rig.renderMono(in, block);
        if (reference.empty())
            reference = out;
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], reference[i], 1e-5f) << "block " << block << " sample " << i;
    }
}

TEST(KernelAudioPath, EveryFilterSettingStaysFiniteAtEverySampleRate)
{
    const auto in = KernelRig::noise(1024, 1.0f, 3);
    // This runs 384 settings, each over four renders. At 22050 Hz, 11025 Hz is exactly half the
    // rate and 20000 Hz is above it.
    for (double rate : {22050.0, 44100.0, 96000.0, 192000.0})
        for (int filter : {1, 2})
            for (int type : {0, 1, 2})
                for (float frequency : {20.0f, 1000.0f, 11025.0f, 20000.0f})
                    for (float resonance : {-24.0f, 24.0f})
                        for (float gain : {-24.0f, 24.0f})
                        {
                            KernelRig rig;
                            rig.neutral();
                            const auto table = KernelRig::linearTable();
                            rig.kernel.loadTableSamples(table.data(), table.size());
                            const std::string f = filter == 1 ? "Filter1" : "Filter2";
                            rig.set(f + "State", 2);
                            rig.set(f + "Type", static_cast<float>(type));
                            rig.set(f + "Freq", frequency);
                            rig.set(f + "Res", resonance);
                            rig.set(f + "Gain", gain);
                            rig.prepare(rate);
                            for (int round = 0; round < 4; ++round)
                                for (float v : rig.renderMono(in))
                                    ASSERT_TRUE(std::isfinite(v))
                                        << rate << " " << f << " " << type << " " << frequency << " "
                                        << resonance << " " << gain;
                        }
}

TEST(KernelAudioPath, RecoversFromNonFiniteInputWithinOneBlock)
{
    KernelRig rig;
    const auto table = KernelRig::linearTable();
    rig.kernel.loadTableSamples(table.data(), table.size());
    rig.set("Filter1State", 1);
    rig.set("Filter2State", 2);
    // DryWet at 60 mixes dry and wet, so the bad samples pass through both paths.
    rig.set("DryWet", 60);
    rig.prepare(48000);
    auto bad = KernelRig::noise(512, 0.5f);
    // The NaN and the two infinities sit at samples 10, 20 and 30 of the first block.
    bad[10] = std::numeric_limits<float>::quiet_NaN();
    bad[20] = std::numeric_limits<float>::infinity();
    bad[30] = -std::numeric_limits<float>::infinity();
    rig.renderMono(bad);
    const auto good = KernelRig::noise(512, 0.5f, 2);
    rig.renderMono(good); // the block after: may still settle
    // Only the third block must be entirely finite.
    for (float v : rig.renderMono(good))
        ASSERT_TRUE(std::isfinite(v));
}

TEST(KernelAudioPath, EnvelopeFollowerListensToTheLeftChannelOnly)
{
    // Returns the right channel's output. The follower's first destination is set to the dry/wet
    // mix.
    auto outputWith = [](const std::vector<float>& left, const std::vector<float>& right, bool envelope)
    {
        KernelRig rig;
        rig.neutral();
        rig.set("DryWet", 0);
        rig.set("EnvelopeFollowerState", envelope ? 1.0f : 0.0f);
        rig.set("EnvelopeFollowerDestination1", 5); // DryWet
        rig.set("EnvelopeFollowerAmount1", 100);
        const auto table = KernelRig::linearTable();
        for (auto& v : const_cast<std::vector<float>&>(table))
            v *= 0.5f;
        rig.kernel.loadTableSamples(table.data(), table.size());
        // With the table halved, the wet signal is half the dry level, so any move of the mix
        // changes the output.
        rig.prepare(48000);
        return rig.render(left, right, 512)[1];
    };
    const auto loud = KernelRig::sine(200, 48000, 8192, 0.8f);
    const std::vector<float> silent(8192, 0.0f);
    // A loud right channel with a silent left one must leave the output unchanged to the bit.
    EXPECT_EQ(outputWith(silent, loud, true), outputWith(silent, loud, false)); // right only: no reaction
    EXPECT_NE(outputWith(loud, loud, true), outputWith(loud, loud, false));     // left drives the mix
}

TEST(KernelAudioPath, RandomisationRules)
{
    KernelRig rig;
    rig.prepare(48000);
    // 200 rounds check every randomised value against its rule: a sequencer length of 2, 4, 8 or
    // 16, the DC blocker and clip left on, DryWet between 30 and 100, InputGain at 0, and
    // Filter2Freq between 800 and 15800.
    for (int round = 0; round < 200; ++round)
        for (const auto& [p, v] : rig.kernel.randomize())
        {
            const std::string& name = p->name;
            if (name == "SequencerLength")
                EXPECT_TRUE(v == 2 || v == 4 || v == 8 || v == 16) << v;
            if (name == "DCBlockerState" || name == "HardClipState")
                EXPECT_EQ(v, 1.0f);
            if (name == "DryWet")
                EXPECT_TRUE(v >= 30 && v <= 100) << v;
            if (name == "InputGain")
                EXPECT_EQ(v, 0.0f);
            if (name == "Filter2Freq")
                EXPECT_TRUE(v >= 800 && v <= 15800) << v;
        }
}

// The display of a frame is computed when the editor asks for it, for the table, fold and fold mode of
// that moment, and again only once one of them changed; frames nobody asks for are never computed.
TEST(KernelAudioPath, TableDisplayIsComputedForTheAskedFramesOnlyWhenTheirInputsChanged)
{
    KernelRig rig;
    Brantor2DSPKernel& kernel = rig.kernel;
    std::vector<float> table(4 * 2048);
    // Frame f is a straight line scaled by 0.25 × (f + 1), so frame 1 is 0.5 × line and frame 2 is
    // 0.75 × line.
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = 0.25f * static_cast<float>(i / 2048 + 1) *
                   (-1.0f + 2.0f * static_cast<float>(i % 2048) / 2047.0f);
    kernel.loadTableSamples(table.data(), table.size());
    EXPECT_EQ(kernel.getTableFrameCount(), 4);

    // Returns true when it computed something; asking again with unchanged inputs returns false.
    EXPECT_TRUE(kernel.refreshTableDisplay({1, 2}));
    for (size_t i : {0u, 100u, 399u})
    {
        // The display holds 400 points per frame at index 400f + i, and point i reads table
        // position 0.0025 × i × 2048. For i = 100 this gives an input of about -0.49976.
        const float line = -1.0f + 2.0f * 0.0025f * static_cast<float>(i) * 2048.0f / 2047.0f;
        EXPECT_NEAR(kernel.getTableDisplay(400 + i), 0.5f * line, 1e-4f);
        EXPECT_NEAR(kernel.getTableDisplay(800 + i), 0.75f * line, 1e-4f);
        EXPECT_EQ(kernel.getTableDisplay(i), 0.0f) << "frame 0 was not asked for";
        EXPECT_EQ(kernel.getTableDisplay(1200 + i), 0.0f) << "frame 3 was not asked for";
    }
    EXPECT_FALSE(kernel.refreshTableDisplay({1, 2}));

    // Index 500 is point 100 of frame 1.
    const float unfolded = kernel.getTableDisplay(500);
    rig.set("WaveshaperFold", 80);
    EXPECT_TRUE(kernel.refreshTableDisplay({1}));
    const float folded = kernel.getTableDisplay(500);
    EXPECT_GT(std::fabs(folded - unfolded), 0.05f);
    EXPECT_FALSE(kernel.refreshTableDisplay({1}));

    rig.set("FoldMode", 1);
    // The test applies pending updates after changing FoldMode before it refreshes, which it does
    // not do after changing the fold.
    kernel.applyPendingUpdates();
    EXPECT_TRUE(kernel.refreshTableDisplay({1}));
    EXPECT_NE(kernel.getTableDisplay(500), folded);
    // Frames 7 and -1 are outside a 4-frame table, and frame 1 is already current, so nothing is
    // computed.
    EXPECT_FALSE(kernel.refreshTableDisplay({1, 7, -1})) << "frames the table does not have are skipped";

    kernel.loadTableSamples(table.data(), table.size());
    // Reloading the same samples still counts as a new table.
    EXPECT_TRUE(kernel.refreshTableDisplay({1})) << "a new table";
}

// The audio thread leaves the display to the editor's thread: a new mode or a moving fold change it
// only when the message thread asks for it again.
TEST(KernelAudioPath, AudioThreadNeverRecomputesTheTableDisplay)
{
    KernelRig rig;
    const auto table = KernelRig::linearTable();
    rig.kernel.loadTableSamples(table.data(), table.size());
    rig.kernel.refreshTableDisplay({0});
    const float unfolded = rig.kernel.getTableDisplay(100);
    rig.set("FoldMode", 1);
    rig.set("WaveshaperFold", 80);
    rig.prepare(48000);
    rig.kernel.editorOpen = true;
    // The final state is mode 0 with fold 80, which differs from the display computed before these
    // changes.
    rig.set("FoldMode", 0);
    rig.renderMono(KernelRig::noise(4096, 0.5f));
    EXPECT_EQ(rig.kernel.getTableDisplay(100), unfolded);

    EXPECT_TRUE(rig.kernel.refreshTableDisplay({0})); // as the table view asks at the editor's tick
    // The refresh sees fold 80 and pulls point 100 in by more than 0.1.
    EXPECT_LT(std::fabs(rig.kernel.getTableDisplay(100)), std::fabs(unfolded) - 0.1f);
}

// While a modulator drives the fold, the display shows the fold the audio thread last published: the
// same display as an unmodulated fold set to that value.
TEST(KernelAudioPath, TableDisplayShowsTheModulatedFoldTheAudioThreadPublished)
{
    const auto table = KernelRig::linearTable();
    KernelRig modulated;
    Parameter* selector = modulated.kernel.getProductParameters().findParameter("Lfo1Destination1");
    const auto& destinations = selector->destinationGroup->destinations;
    const auto fold = std::find_if(destinations.begin(), destinations.end(),
                                   [](const ModulationDestination& d) { return d.name == "WaveshaperFold"; });
    ASSERT_NE(fold, destinations.end());
    modulated.kernel.loadTableSamples(table.data(), table.size());
    modulated.set("Lfo1State", 1);
    // The selector's value is the index of WaveshaperFold within LFO 1's destination list.
    modulated.set("Lfo1Destination1", static_cast<float>(fold - destinations.begin()));
    modulated.set("Lfo1Amount1", 60);
    modulated.prepare(48000);
    modulated.kernel.editorOpen = true;
    modulated.renderMono(KernelRig::noise(7000, 0.5f));
    ASSERT_TRUE(modulated.kernel.isModulated(ParameterId::WaveshaperFold));
    const float published = modulated.kernel.getFeedback(ParameterId::WaveshaperFold)[0].load();
    // Published fold feedback runs from 0 to 1 with 0.5 at no fold.
    ASSERT_GT(std::fabs(published - 0.5f), 0.01f) << "the LFO moved the fold away from its setting";
    modulated.kernel.refreshTableDisplay({0});

    KernelRig still;
    still.kernel.loadTableSamples(table.data(), table.size());
    // Maps the published value back to the fold's range of -100 to 100: 0.6, for example, becomes
    // a fold of 20.
    still.set("WaveshaperFold", -100.0f + published * 200.0f);
    still.kernel.refreshTableDisplay({0});
    for (size_t i = 0; i < 400; i += 7)
        EXPECT_NEAR(modulated.kernel.getTableDisplay(i), still.kernel.getTableDisplay(i), 1e-5f) << i;
}

TEST(KernelAudioPath, WithoutAnEditorNothingIsPublished)
{
    using namespace ParameterId;
    KernelRig rig;
    rig.set("Lfo1State", 1);
    rig.set("SequencerState", 1);
    rig.prepare(48000);
    rig.kernel.transportState.isPlaying = true;
    // Meters, the LFO meter, sequencer feedback and a parameter slot all stay untouched while the
    // LFO and sequencer run with the transport playing.
    const std::vector<Index> slots{InputMeter,        OutputMeter,           Lfo1Meter,
                                   SequencerFeedback, EnvelopeFollowerMeter, InputGain};
    std::vector<float> before;
    for (Index slot : slots)
        before.push_back(rig.kernel.getFeedback(slot)[0].load());
    rig.renderMono(KernelRig::sine(1000, 48000, 4096, 0.5f));
    for (size_t k = 0; k < slots.size(); ++k)
        EXPECT_EQ(rig.kernel.getFeedback(slots[k])[0].load(), before[k]) << ParameterId::identifier(slots[k]);

    // An editor that opens later sees meters of what it was open for.
    rig.kernel.editorOpen = true;
    rig.renderMono(KernelRig::sine(1000, 48000, 512, 0.25f));
    // 100 + 20·log10(0.25) ≈ 87.96, which is the level of the block rendered after the editor
    // opened.
    EXPECT_NEAR(rig.kernel.getFeedback(InputMeter)[0].load(), 100.0f + 20.0f * std::log10(0.25f), 0.05f);
}

TEST(KernelAudioPath, EnvelopeMeterStartsWhereSilenceLeavesIt)
{
    KernelRig rig;
    rig.set("EnvelopeFollowerState", 1);
    rig.prepare(48000);
    const float fresh = rig.kernel.getFeedback(ParameterId::EnvelopeFollowerMeter)[0].load();
    rig.kernel.editorOpen = true;
    rig.renderMono(std::vector<float>(4096, 0.0f));
    // Exact equality: 4096 silent samples must leave the envelope meter at the value it had after
    // prepare.
    EXPECT_EQ(fresh, rig.kernel.getFeedback(ParameterId::EnvelopeFollowerMeter)[0].load());
}

TEST(KernelAudioPath, StereoRendersEachChannelAsMonoWould)
{
    auto render = [](int channels, const std::vector<float>& x)
    {
        KernelRig rig;
        const auto table = KernelRig::linearTable();
        rig.kernel.loadTableSamples(table.data(), table.size());
        rig.set("Filter1State", 1);
        rig.set("Filter1Type", 1);
        rig.set("Filter1Gain", 9);
        rig.set("Filter2State", 2);
        rig.set("Filter2Freq", 3000);
        rig.prepare(48000, channels);
        // Returns the left channel, with noise of another seed on the right in blocks of 300. Mono
        // and stereo must agree to the bit.
        return rig.render(x, KernelRig::noise(x.size(), 0.3f, 8), 300)[0];
    };
    const auto x = KernelRig::noise(4096, 0.8f, 6);
    EXPECT_EQ(render(1, x), render(2, x));
}
