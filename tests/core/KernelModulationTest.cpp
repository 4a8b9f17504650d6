/*
 * Drives the full Brantor2 kernel through KernelRig to check how the modulators act on their
 * destinations: the two LFOs, the step sequencer and the envelope follower. Parameters are set by
 * name and prepare() fixes the rate. After a render, results are read back from the parameter
 * buffers, which hold each sample's modulated value, and from the feedback slots published for an
 * open editor. The tests cover the order of modulators within one call, clamping to parameter
 * ranges, modulators left off, and tempo-synced sequencer steps. They also sweep random patches
 * and LFO settings, where every output sample must stay finite and within ±1.
 */
#include "Common/Math/Pitch.h"
#include "KernelRig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace
{
// Positions in LFO 1's destination list, as its Destination parameters expect them; only the two
// used here are named.
enum Lfo1List
{
    ToDryWet = 5,
    ToFilter1Freq = 6,
};
// Position in LFO 2's destination list that targets LFO 1's free rate.
constexpr int lfo2ToLfo1FreeRate = 14;

} // namespace

TEST(KernelModulation, LaterModulatorsSeeEarlierModulationInTheSameCall)
{
    // Builds the same patch with LFO 2 on or off and returns two readings: LFO 1's rate at the
    // last sample of the first call, and LFO 1's meter after a second call.
    auto lfo1MeterAfterTwoCalls = [](bool lfo2On)
    {
        KernelRig rig;
        rig.set("Lfo1State", 1);
        rig.set("Lfo1Waveform", 2); // saw: the meter shows the phase
        rig.set("Lfo2State", lfo2On ? 1.0f : 0.0f);
        rig.set("Lfo2Waveform", 4); // square: +1 for the first half cycle
        rig.set("Lfo2Destination1", lfo2ToLfo1FreeRate);
        rig.set("Lfo2Amount1", 100); // the whole normalised range: 1 Hz becomes 40 Hz
        rig.prepare(48000);
        rig.kernel.editorOpen = true; // the meters are published for an editor only
        rig.renderMono(std::vector<float>(512, 0.0f));
        // Lfo1FreeRate as LFO 1 read it
        const float rate = rig.kernel.getParameterBuffers()[ParameterId::Lfo1FreeRate][511];
        rig.renderMono(std::vector<float>(512, 0.0f));
        return std::pair{rate, rig.kernel.getFeedback(ParameterId::Lfo1Meter)[0].load()};
    };
    const auto [rateOff, meterOff] = lfo1MeterAfterTwoCalls(false);
    const auto [rateOn, meterOn] = lfo1MeterAfterTwoCalls(true);
    // With LFO 2 off, the rate stays at the set 1 Hz; with it on, its +1 square at full amount has
    // moved the rate to 40 Hz by sample 511.
    EXPECT_FLOAT_EQ(rateOff, 1.0f);
    EXPECT_NEAR(rateOn, 40.0f, 1e-3f);
    // LFO 1 ran near 40 Hz in the very first call (LFO 2's de-click filter rounds its first
    // millisecond): 512 samples advance its phase by about 0.42 instead of 0.01.
    EXPECT_NEAR(meterOff, -0.98f, 0.02f);
    // At 40 Hz: 2 × 512 × 40 / 48000 − 1 ≈ −0.573; the wider tolerance absorbs the slower first
    // millisecond.
    EXPECT_NEAR(meterOn, 2.0f * 512.0f * 40.0f / 48000.0f - 1.0f, 0.06f);

    // LFO 1 runs last: its list offers no LFO 2 parameter to reach back into.
    Brantor2ParameterList list;
    for (const auto& d : list.getDestinationGroup(EModulator::Lfo1)->destinations)
        EXPECT_EQ(d.name.rfind("Lfo2", 0), std::string::npos);
}

TEST(KernelModulation, ModulatedValuesStayInsideTheirRanges)
{
    KernelRig rig;
    rig.set("Filter1Freq", 10000);
    rig.set("DryWet", 90);
    rig.set("Lfo1State", 1);
    rig.set("Lfo1Waveform", 4); // square, +1 at the start
    rig.set("Lfo1Destination1", ToFilter1Freq);
    rig.set("Lfo1Amount1", 100);
    rig.set("Lfo1Destination2", ToDryWet);
    // The square's +1 at full amount pushes Filter1Freq from 10 kHz past 20 kHz and adds 50 points
    // to a DryWet of 90, so both must be clamped.
    rig.set("Lfo1Amount2", 50);
    rig.prepare(48000);
    rig.renderMono(std::vector<float>(256, 0.0f));
    ParameterBufferList& buffers = rig.kernel.getParameterBuffers();
    // Filter1Freq is carried as a note number, so its ceiling is the note of 20 kHz.
    const float top = Pitch::frequencyToNote(20000);
    for (size_t i = 0; i < 256; ++i)
    {
        EXPECT_LE(buffers[ParameterId::Filter1Freq][i], top + 1e-3f);
        EXPECT_LE(buffers[ParameterId::DryWet][i], 100.0f);
    }
    // By sample 200 both values sit exactly on their ceilings, not merely below them.
    EXPECT_NEAR(buffers[ParameterId::Filter1Freq][200], top, 1e-3f);
    EXPECT_EQ(buffers[ParameterId::DryWet][200], 100.0f);
}

TEST(KernelModulation, SwitchedOffModulatorsMoveNothing)
{
    KernelRig rig;
    rig.set("OutputGain", -6);
    // All three modulators aim at OutputGain at full amount, but none has its State set.
    rig.set("Lfo1Destination1", 4); // OutputGain
    rig.set("Lfo1Amount1", 100);
    rig.set("SequencerDestination1", 4);
    rig.set("SequencerAmount1", 100);
    rig.set("EnvelopeFollowerDestination1", 4);
    rig.set("EnvelopeFollowerAmount1", 100);
    rig.prepare(48000);
    rig.kernel.editorOpen = true;
    // A playing transport and loud noise give the sequencer and the envelope follower something to
    // react to if they ran.
    rig.kernel.transportState.isPlaying = true;
    rig.renderMono(KernelRig::noise(512, 0.9f, 4));
    for (size_t i = 0; i < 512; ++i)
        ASSERT_EQ(rig.kernel.getParameterBuffers()[ParameterId::OutputGain][i], -6.0f);
    EXPECT_EQ(rig.kernel.getFeedback(ParameterId::Lfo1Meter)[0].load(), 0.0f); // LFO 1 meter
}

TEST(KernelModulation, SequencerDrivesItsDestinationInTimeAndPublishesItsPosition)
{
    KernelRig rig;
    rig.set("SequencerState", 1);
    rig.set("SequencerLength", 4);
    rig.set("SequencerStep01Value", 1.0f);
    rig.set("SequencerStep01Curve", 0);
    rig.set("SequencerStep02Value", 0.0f);
    rig.set("SequencerStep02Curve", 0);
    rig.set("SequencerDestination1", 5); // DryWet
    rig.set("SequencerAmount1", -50);
    rig.prepare(48000);
    rig.kernel.editorOpen = true;
    // At 120 BPM and 48 kHz a quarter note lasts 24000 samples; the phase expected below, 512 /
    // 24000, shows one step spanning a quarter note here.
    rig.kernel.musicalContext.tempo = 120;
    rig.kernel.musicalContext.ppqPosition = 0.0;
    rig.kernel.transportState.isPlaying = true;
    rig.renderMono(std::vector<float>(512, 0.0f));
    // step 1: +1 x -50 points
    EXPECT_FLOAT_EQ(rig.kernel.getParameterBuffers()[ParameterId::DryWet][100], 50.0f);
    // step 0 and its phase
    EXPECT_NEAR(rig.kernel.getFeedback(ParameterId::SequencerFeedback)[0].load(), 512.0f / 24000.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rig.kernel.getFeedback(ParameterId::SequencerFeedback)[1].load(), 1.0f);

    // Moving the host position to beat 1 puts the sequencer on its second step, whose value 0
    // pushes DryWet the other way.
    rig.kernel.musicalContext.ppqPosition = 1.0; // the second quarter note
    rig.renderMono(std::vector<float>(512, 0.0f));
    // step 2: -1 x -50, clipped
    EXPECT_FLOAT_EQ(rig.kernel.getParameterBuffers()[ParameterId::DryWet][100], 100.0f);
}

TEST(KernelModulation, RandomPatchesStayFiniteAndBounded)
{
    // One noise block serves every seed and feeds both channels.
    const auto in = KernelRig::noise(4096, 1.0f, 9);
    // Besides the patch, each seed sets the rate (44100 or 96000), a tempo of 60 to 259 BPM and
    // the host position. It also stops the transport on every third seed, and it is printed on
    // failure.
    for (unsigned seed = 1; seed <= 300; ++seed)
    {
        std::srand(seed);
        KernelRig rig;
        const auto table = KernelRig::linearTable(4);
        rig.kernel.loadTableSamples(table.data(), table.size());
        rig.prepare(seed % 2 == 0 ? 44100 : 96000);
        for (const auto& [p, v] : rig.kernel.randomize())
        {
            // As the host would: values land inside each parameter's range.
            rig.kernel.setParameter(static_cast<size_t>(p->index), std::clamp(v, p->minimum, p->maximum));
        }
        rig.kernel.musicalContext.tempo = 60.0 + seed % 200;
        rig.kernel.musicalContext.ppqPosition = seed * 0.37;
        rig.kernel.transportState.isPlaying = seed % 3 != 0;
        // Every sample of every output channel must be finite and within ±1.
        const auto out = rig.render(in, in, 256);
        for (const auto& channel : out)
            for (float v : channel)
            {
                ASSERT_TRUE(std::isfinite(v)) << "seed " << seed;
                ASSERT_LE(std::fabs(v), 1.0f) << "seed " << seed;
            }
    }
}

TEST(KernelModulation, EveryLfoSettingKeepsTheOutputInRange)
{
    const auto in = KernelRig::noise(2048, 1.0f, 11);
    // 6 waveforms × 3 sync modes × 3 time shapes make 54 patches, each on a fresh rig.
    for (int waveform = 0; waveform <= 5; ++waveform)
        for (int mode = 0; mode <= 2; ++mode)
            for (float shape : {-0.95f, 0.0f, 0.95f})
            {
                KernelRig rig;
                const auto table = KernelRig::linearTable();
                rig.kernel.loadTableSamples(table.data(), table.size());
                // The input is driven up 12 dB while a 40 Hz LFO swings OutputGain and
                // WaveshaperFold in opposite directions at full amount.
                rig.set("InputGain", 12);
                rig.set("Lfo1State", 1);
                rig.set("Lfo1Waveform", static_cast<float>(waveform));
                rig.set("Lfo1SyncMode", static_cast<float>(mode));
                rig.set("Lfo1TimeShape", shape);
                rig.set("Lfo1FreeRate", 40);
                rig.set("Lfo1SyncRate", 20);
                rig.set("Lfo1Smooth", 5);
                rig.set("Lfo1Destination1", 4); // OutputGain
                rig.set("Lfo1Amount1", 100);
                rig.set("Lfo1Destination2", 3); // WaveshaperFold
                rig.set("Lfo1Amount2", -100);
                rig.prepare(48000);
                rig.kernel.transportState.isPlaying = true;
                // The loop values are printed when a sample exceeds ±1.
                for (float v : rig.renderMono(in, 128))
                    ASSERT_LE(std::fabs(v), 1.0f) << waveform << " " << mode << " " << shape;
            }
}
