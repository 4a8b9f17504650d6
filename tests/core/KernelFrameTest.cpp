/*
 * Checks the parameter handling of a kernel through TestKernel and TestParameterList. It covers
 * how set values become ramps whose length follows the sample rate, and how frequencies and list
 * entries turn into the values processing reads from the buffers. It also covers which work waits
 * for the next process() call, namely product updates and clears. The remaining tests check that
 * non-finite values are dropped, that randomize() keeps its exclusions and ranges, that feedback
 * is written only with the editor open, and that broken construction aborts or throws.
 */
#include "Common/Math/Pitch.h"
#include "TestKernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Short aliases for TestParameterList's slot indices, used as parameter indices throughout the
// tests.
constexpr size_t gainSlot = TestParameterList::gain, frequencySlot = TestParameterList::frequency,
                 toggleSlot = TestParameterList::toggle, choiceSlot = TestParameterList::choice;
} // namespace

TEST(KernelFrame, RampLengthFollowsTheSampleRate)
{
    TestKernel k;
    Parameter* gain = k.getParameters()->getDSPParameter(gainSlot);
    k.setParameter(gainSlot, 6.0f); // before init: jumps
    // A published ramp of 0 frames means the new value applies at once.
    EXPECT_EQ(gain->value->published().frames, 0u);

    // Each expected length is one frame short of 20 ms at that rate: 44100 × 0.02 = 882, so 881,
    // then 959 at 48000 and 1919 at 96000.
    for (auto [rate, frames] : {std::pair{44100.0, 881u}, {48000.0, 959u}, {96000.0, 1919u}})
    {
        k.init(2, rate);
        EXPECT_EQ(k.getRampLength(), frames);
        // Each init() at a new rate must resize later ramps, so every set after it is checked
        // against that rate's length.
        k.setParameter(gainSlot, 1.0f);
        EXPECT_EQ(gain->value->published().frames, frames);
    }
    // An explicit frame count overrides the length derived from the rate.
    k.startRamp(gainSlot, 2.0f, 2000);
    EXPECT_EQ(gain->value->published().frames, 2000u);
}

TEST(KernelFrame, FrequenciesRampAsNoteNumbers)
{
    TestKernel k; // not initialised: the ramp length is still 0, so changes land at once
    k.startRamp(frequencySlot, 440.0f, 0);
    // getParameter gives back the value in Hz as it was set.
    EXPECT_NEAR(k.getParameter(frequencySlot), 440.0f, 0.01f);
    ParameterBufferList buffers(TestParameterList::slotCount);
    k.process(16, 0, 0);
    k.getParameters()->checkOutBuffers(16, buffers);
    // The buffer holds the note number instead: 440 Hz is note 69.
    EXPECT_NEAR(buffers[frequencySlot][0], 69.0f, 1e-4f);
}

TEST(KernelFrame, NotRampedParametersReachTheProductAtTheNextBlock)
{
    TestKernel k;
    ASSERT_EQ(k.updates.size(), 1u); // the default, announced by initParameters
    k.init(2, 48000);
    k.setParameter(toggleSlot, 1.0f);
    EXPECT_EQ(k.getParameter(toggleSlot), 1.0f); // the value is there at once
    EXPECT_EQ(k.updates.size(), 1u);             // the product hears of it on the processing thread
    k.setParameter(toggleSlot, 0.0f);
    // Two changes before one block are merged, so process() delivers a single update carrying the
    // last value.
    k.setParameter(toggleSlot, 1.0f);
    k.process(16, 0, 0);
    ASSERT_EQ(k.updates.size(), 2u); // once, with the latest value
    EXPECT_EQ(k.updates.back(), (std::pair<size_t, float>{toggleSlot, 1.0f}));
    // A further block with no change delivers nothing.
    k.process(16, 0, 0);
    EXPECT_EQ(k.updates.size(), 2u);
}

TEST(KernelFrame, NonFiniteValuesNeverReachTheParameters)
{
    TestKernel k;
    k.init(2, 48000);
    // NaN, +inf and -inf are each tried on a ramped parameter (gain) and a non-ramped one
    // (toggle), and both keep their default of 0.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()})
    {
        k.setParameter(gainSlot, bad);
        k.setParameter(toggleSlot, bad);
        EXPECT_EQ(k.getParameter(gainSlot), 0.0f);
        EXPECT_EQ(k.getParameter(toggleSlot), 0.0f);
    }
    // The list still holds only the entry made at construction.
    EXPECT_EQ(k.updates.size(), 1u);
}

TEST(KernelFrame, ListParametersCarryTheListEntry)
{
    TestKernel k;
    k.setParameter(choiceSlot, 2.2f);
    // A list parameter snaps to a whole index, so 2.2 reads back as 2.
    EXPECT_FLOAT_EQ(k.getParameter(choiceSlot), 2.0f);
    ParameterBufferList buffers(TestParameterList::slotCount);
    k.startRamp(choiceSlot, 2.0f, 0);
    k.getParameters()->checkOutBuffers(8, buffers);
    // The buffer carries the entry stored at index 2 (4.0), not the index itself; sample 7 is the
    // last of the 8 checked-out frames.
    EXPECT_EQ(buffers[choiceSlot][7], 4.0f);
}

TEST(KernelFrame, ClearRequestRunsAtTheNextBlock)
{
    TestKernel k;
    k.init(2, 48000);
    // The request is only flagged here; clear() runs inside the next process() and only once.
    k.requestClear();
    EXPECT_EQ(k.clears, 0);
    k.process(8, 0, 0);
    EXPECT_EQ(k.clears, 1);
    k.process(8, 0, 0);
    EXPECT_EQ(k.clears, 1);
}

TEST(KernelFrame, RandomizeSkipsUnrandomizableAndRequestsClear)
{
    auto* list = new TestParameterList();
    // The gain slot is marked unrandomizable, so randomize() must leave it out of every result.
    list->unrandomizable = {gainSlot};
    TestKernel k(list);
    k.init(2, 48000);
    for (int round = 0; round < 20; ++round)
    {
        // Each round must return exactly three parameter/value pairs, none of them for gain, each
        // within its range, and whole numbers for OnOff and Integer units.
        const auto values = k.randomize();
        ASSERT_EQ(values.size(), 3u);
        for (const auto& [p, v] : values)
        {
            EXPECT_NE(p->index, static_cast<int>(gainSlot));
            EXPECT_GE(v, p->minimum);
            EXPECT_LE(v, p->maximum);
            if (p->unit == OnOff || p->unit == Integer)
            {
                EXPECT_EQ(v, std::round(v));
            }
        }
    }
    // Twenty randomize() calls still yield only one clear at the next block.
    k.process(8, 0, 0);
    EXPECT_EQ(k.clears, 1);
}

TEST(KernelFrame, FeedbackIsWrittenOnlyWhileTheEditorIsOpen)
{
    TestKernel k;
    ParameterBufferList buffers(TestParameterList::slotCount);
    k.startRamp(gainSlot, 12.0f, 0);
    k.process(8, 0, 0);
    k.getParameters()->checkOutBuffers(8, buffers);
    const std::vector<ParameterElement> elements{{gainSlot, false}};

    // With the editor closed, fillModulationFeedbacks writes nothing and the feedback slot keeps
    // its 0.
    k.editorOpen = false;
    k.fillModulationFeedbacks(buffers, elements);
    EXPECT_EQ(k.getFeedback(gainSlot)[0].load(), 0.0f);

    k.editorOpen = true;
    k.fillModulationFeedbacks(buffers, elements);
    EXPECT_FLOAT_EQ(k.getFeedback(gainSlot)[0].load(), 0.5f); // (12 + 12) / 48
}

TEST(KernelFrameDeathTest, ConstructionContracts)
{
    struct Holey : ParameterList
    {
        // Declares two slots but fills only slot 0, so building a kernel on it must abort.
        Holey() : ParameterList(2) { add(0, "A", 0, 1, 0, Plain, {}, 1.0f); }
        std::vector<size_t> getFavourites() override { return {}; }
    };
    struct Unfinished : FilterDSPKernel
    {
        void clear() override {}
        void updateParameter(size_t, float) override {}
    };
    EXPECT_DEATH(TestKernel(new Holey()), "Parameter not setted\\.");
    EXPECT_DEATH(Unfinished().init(2, 44100),
                 "You should call allocParameters\\(\\) at the beginning of child "
                 "constructor and initParameters\\(\\) at the end of child constructor\\.");
    // A name containing ':' aborts; any message is accepted.
    EXPECT_DEATH(TestParameterList().add(1, "A:B", 0, 1, 0, Plain, {}, 1.0f), "");
}

TEST(KernelFrame, OutOfRangeIndicesThrow)
{
    TestKernel k;
    // Index 99 lies past the kernel's slots and 7 lies past TestParameterList's slots, so both
    // throw rather than abort.
    EXPECT_THROW(k.setParameter(99, 1.0f), std::out_of_range);
    EXPECT_THROW(TestParameterList().add(7, "X", 0, 1, 0, Plain, {}, 1.0f), std::out_of_range);
}
