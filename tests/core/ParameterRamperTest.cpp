/*
 * Tests ParameterRamper's stepping through ramps block by block, and ParameterValue's hand-over of
 * a published target to its ramper. startRamp sets a goal and a length. getAndStep fills the next
 * frames and reports through its flag whether the buffer changed. publish stores a value and a
 * length together, and only takeTarget moves them into the ramper.
 */
#include "Common/Parameters/ParameterValue.h"

#include <gtest/gtest.h>

TEST(ParameterRamper, RampReachesGoalAfterExactlyTheRampLength)
{
    ParameterRamper r;
    // 5 over 100 frames from 0 is a step of 0.05 per frame.
    r.startRamp(5.0f, 100, false);
    bool changed = false;
    float* b = r.getAndStep(64, changed);
    EXPECT_TRUE(changed);
    for (int i = 0; i < 64; ++i)
        EXPECT_NEAR(b[i], 0.05f * static_cast<float>(i), 1e-5f) << i;

    // The second call resumes at 64 * 0.05 = 3.2, ramps the 36 frames left and then holds the
    // goal.
    b = r.getAndStep(64, changed);
    for (int i = 0; i < 36; ++i)
        EXPECT_NEAR(b[i], 3.2f + 0.05f * static_cast<float>(i), 1e-5f) << i;
    for (int i = 36; i < 64; ++i)
        EXPECT_EQ(b[i], 5.0f) << i;
}

TEST(ParameterRamper, NewRampContinuesFromCurrentPosition)
{
    ParameterRamper r;
    r.startRamp(1.0f, 100, false);
    bool changed = false;
    const float last = r.getAndStep(50, changed)[49];
    // The last frame written was 0.49 but the ramper has already advanced to 0.5, and the new ramp
    // starts from there toward -1.
    r.startRamp(-1.0f, 100, false);
    const float* b = r.getAndStep(10, changed);
    EXPECT_NEAR(b[0], 0.5f, 1e-5f);
    EXPECT_NEAR(b[0] - last, 0.01f, 1e-5f); // one more step, no jump
    EXPECT_LT(b[1], b[0]);
}

TEST(ParameterRamper, IdleBufferIsFilledOnceForBlocksOfAnyLength)
{
    ParameterRamper r;
    r.startRamp(2.0f, 0, false);
    bool changed = false;
    r.getAndStep(64, changed);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(r.wasSteady());
    changed = false;
    // The steady buffer was filled by the first call, so a call of full capacity reports no change
    // yet reads the goal at its end.
    const float* b = r.getAndStep(ParameterRamper::bufferCapacity, changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(b[ParameterRamper::bufferCapacity - 1], 2.0f);
}

TEST(ParameterRamper, RoundingRampsToTheIntegerButKeepsTheTarget)
{
    ParameterValue value(true, true);
    // publish alone leaves the ramper's goal at its initial 0 until takeTarget.
    value.publish(2.6f, 100);
    EXPECT_EQ(value.ramper->getGoal(), 0.0f); // published, not taken yet
    value.takeTarget();
    // With this value's flags the goal is rounded from 2.6 to 3, while getTarget still returns
    // 2.6.
    EXPECT_EQ(value.ramper->getGoal(), 3.0f);
    EXPECT_EQ(value.ramper->getSamplesRemaining(), 100u);
    EXPECT_FLOAT_EQ(value.getTarget(), 2.6f);
}

TEST(ParameterRamper, PublishedTargetTravelsWholeInOneWord)
{
    ParameterValue value(true, false);
    // Negative, negative zero, very large values and lengths from 0 to 4096 must all come back
    // unchanged from published().
    for (auto [v, frames] : {std::pair{-1500.0f, size_t{0}}, {69.25f, 959}, {-0.0f, 4096}, {3.0e38f, 1}})
    {
        value.publish(v, frames);
        EXPECT_EQ(value.published().value, v);
        EXPECT_EQ(value.published().frames, frames);
    }
    value.publish(1.0f, 50);
    value.takeTarget(true); // jumps whatever the published length
    bool changed = false;
    EXPECT_EQ(value.ramper->getAndStep(4, changed)[3], 1.0f);
    EXPECT_TRUE(value.ramper->wasSteady());
}

TEST(ParameterRamper, ZeroFramesJumps)
{
    ParameterRamper r;
    // A length of zero sets every frame to the goal at once.
    r.startRamp(4.0f, 0, false);
    bool changed = false;
    const float* b = r.getAndStep(8, changed);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(b[i], 4.0f);
}
