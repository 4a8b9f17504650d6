/*
 * Drives a CurveSequencerStage with a transport playing at 120 BPM, block by block, and checks its
 * output against step values, curves, smoothing, length and the on/off state. The Playing helper
 * sets the stage on with a given length and zero smoothing. It then advances the ppq position by
 * each block's duration before processing that block. Step values from 0 to 1 come out as the
 * bipolar 2 * value - 1.
 */
#include "Brantor2ParameterIds.h"
#include "Common/Stages/CurveSequencerStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The stage at 120 BPM, one quarter note per step, following a playing transport block by block.
struct Playing
{
    explicit Playing(double rate = 48000.0, int length = 4, float resolution = 1.0f) : sampleRate(rate)
    {
        // init runs first, before any parameter reaches the stage.
        stage.init(rate);
        stage.handleParameter(ParameterId::SequencerState, 1.0f); // on
        stage.setParameterMap(ParameterId::SequencerState, ParameterId::SequencerLength);
        // State is handled once more after the map is set, with the same value as before.
        stage.handleParameter(ParameterId::SequencerState, 1.0f);
        stage.handleParameter(ParameterId::SequencerLength, static_cast<float>(length));
        // Zero smoothing makes step changes immediate unless a test sets a duration.
        stage.setSmoothDuration(0.0f);
        // 4096 entries, so any block of up to 4096 frames can read its resolution and randomness.
        resolutionBuffer.assign(4096, resolution);
        randomness.assign(4096, 0.0f);
    }

    std::vector<float> play(double fromPpq, size_t frames, size_t block = 512)
    {
        std::vector<float> out;
        std::vector<float> piece(block);
        double ppq = fromPpq;
        // Whole blocks are always rendered, so the output can be longer than asked, rounded up to
        // the block.
        for (size_t done = 0; done < frames; done += block)
        {
            MusicalContextStruct context;
            context.tempo = 120.0;
            context.ppqPosition = ppq;
            TransportStateStruct transport;
            transport.isPlaying = true;
            stage.updateContext(context, transport);
            stage.process(piece.data(), block, 0, resolutionBuffer.data(),
                          BlockParameter::fromBuffer(randomness.data()));
            out.insert(out.end(), piece.begin(), piece.end());
            // 120 BPM is two quarter notes a second: a 512-frame block at 48 kHz advances 512 * 2
            // / 48000 ppq.
            ppq += static_cast<double>(block) * 2.0 / sampleRate;
        }
        return out;
    }

    double sampleRate;
    CurveSequencerStage stage;
    std::vector<float> resolutionBuffer, randomness;
};
} // namespace

TEST(Sequencer, StepsFollowQuarterNotesFromTheStartPosition)
{
    Playing s;
    const float levels[] = {0.1f, 0.3f, 0.6f, 0.9f};
    for (int step = 0; step < 4; ++step)
    {
        s.stage.setStepValue(step, levels[step]);
        s.stage.setStepCurve(step, CurveSequencer::Hold);
    }
    const auto out = s.play(2.0, 48000 * 3); // 3 s = 6 quarter notes from ppq 2
    // Starting at ppq 2 with a length of 4, the first quarter plays step 2, then 3, then wraps to
    // 0.
    const int expected[] = {2, 3, 0, 1, 2, 3};
    for (int quarter = 0; quarter < 6; ++quarter)
    {
        // A quarter note is 24000 samples at 48 kHz; sampling 100 in keeps clear of the step
        // boundary.
        const size_t at = static_cast<size_t>(quarter) * 24000 + 100; // every 0.5 s
        EXPECT_NEAR(out[at], 2.0f * levels[expected[quarter]] - 1.0f, 1e-6f) << quarter;
        EXPECT_NEAR(out[at + 23000], out[at], 1e-6f) << quarter; // held for the whole step
    }
}

TEST(Sequencer, RampCurveSpansTheBipolarRange)
{
    // Length 2, so step 0 ramps from -1 toward step 1's value of +1 over the 24000 samples of a
    // quarter.
    Playing s(48000, 2);
    s.stage.setStepValue(0, 0.0f);
    s.stage.setStepValue(1, 1.0f);
    s.stage.setStepCurve(0, CurveSequencer::RampToNext);
    const auto out = s.play(0.0, 24000);
    EXPECT_NEAR(out[0], -1.0f, 1e-3f);
    EXPECT_NEAR(out[12000], 0.0f, 1e-3f);
    EXPECT_NEAR(out[23999], 1.0f, 1e-3f);
}

TEST(Sequencer, FallingStepAfterARampStartsWithoutAJump)
{
    Playing s(48000, 2);
    s.stage.setStepValue(0, 0.2f);
    s.stage.setStepCurve(0, CurveSequencer::RampToNext);
    s.stage.setStepValue(1, 0.4f);
    s.stage.setStepCurve(1, CurveSequencer::FallFromTop);
    const auto out = s.play(0.0, 48000);
    EXPECT_NEAR(out[23998], 1.0f, 1e-3f);               // the ramp ends at the top
    // FallFromTop begins at the top, which is where the preceding ramp ended.
    EXPECT_NEAR(out[24001], 1.0f, 1e-3f);               // where the falling step starts
    EXPECT_NEAR(out[47990], 2.0f * 0.4f - 1.0f, 1e-3f); // the step ends at its own value
}

TEST(Sequencer, SmoothingBlendsStepChanges)
{
    Playing s(44100, 2);
    s.stage.setStepValue(0, 0.0f);
    s.stage.setStepValue(1, 1.0f);
    s.stage.setStepCurve(0, CurveSequencer::Hold);
    s.stage.setStepCurve(1, CurveSequencer::Hold);
    s.stage.setSmoothDuration(100.0f);
    const auto out = s.play(0.0, 44100);
    const size_t change = 22050; // the second quarter note at 120 BPM
    EXPECT_LT(out[change + 100], 0.9f);
    EXPECT_GT(out[change + 4300], out[change + 100]);
    EXPECT_LT(out[change + 4400], 1.0f);
    // 100 ms at 44.1 kHz is 4410 samples, after which the output holds the step exactly.
    EXPECT_NEAR(out[change + 4415], 1.0f, 1e-6f); // 4410 samples of blend, then the step
}

TEST(Sequencer, ResolutionOffHoldsTheStepWithoutFaulting)
{
    // A resolution of 0 holds step 0 throughout: 2 * 0.75 - 1 = 0.5.
    Playing s(48000, 4, 0.0f);
    s.stage.setStepValue(0, 0.75f);
    s.stage.setStepCurve(0, CurveSequencer::Hold);
    const auto out = s.play(0.0, 48000);
    for (float v : out)
        ASSERT_NEAR(v, 0.5f, 1e-6f);
}

TEST(Sequencer, LengthLimitsThePlayedSteps)
{
    // With a length of 3, only steps 0 to 2 play, all at value 0, so the output never leaves -1.
    Playing s(48000, 3);
    for (int step = 0; step < 16; ++step)
    {
        s.stage.setStepValue(step, step < 3 ? 0.0f : 1.0f);
        s.stage.setStepCurve(step, CurveSequencer::Hold);
    }
    for (float v : s.play(0.0, 48000 * 4))
        ASSERT_EQ(v, -1.0f);
}

TEST(Sequencer, OffOutputsExactlyZero)
{
    Playing s;
    // Turned off after the helper turned it on.
    s.stage.handleParameter(ParameterId::SequencerState, 0.0f);
    for (float v : s.play(0.0, 4096))
        ASSERT_EQ(v, 0.0f);
}
