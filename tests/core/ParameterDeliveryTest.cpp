#include "Common/Math/Pitch.h"
#include "TestKernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

namespace
{
constexpr size_t gainSlot = TestParameterList::gain, frequencySlot = TestParameterList::frequency,
                 choiceSlot = TestParameterList::choice, toggleSlot = TestParameterList::toggle;
constexpr std::array<size_t, 3> rampedSlots{gainSlot, frequencySlot, choiceSlot};

// A ramped parameter's range in processing units, and so the largest step a ramp may take.
struct Range
{
    float low, high;
};

// The processing value the kernel lands on for a user value of one of the ramped parameters.
float processingValue(const Parameter& p, float user)
{
    if (!p.values.empty())
        return p.values[static_cast<size_t>(std::clamp(static_cast<int>(std::round(user)), 0, 2))];
    if (p.isNoteFrequency())
        return std::clamp(Pitch::frequencyToNote(user), Pitch::frequencyToNote(p.minimum),
                          Pitch::frequencyToNote(p.maximum));
    return std::clamp(user * p.dspFactor, p.minimum * p.dspFactor, p.maximum * p.dspFactor);
}
} // namespace

// One thread changes parameters (ramped ones, and one that jumps) while the processing thread renders
// them in short calls, as a host's message or automation thread races its audio thread. Every change
// must arrive whole: no sample-to-sample step beyond a ramp's own step, no change lost (checkpoints
// wait until their value is reached) and each parameter ending exactly on its last target.
TEST(ParameterDelivery, ChangesFromAnotherThreadArriveWholeAndNoneIsLost)
{
    TestKernel kernel;
    kernel.init(2, 48000.0);
    const auto ramp = static_cast<float>(kernel.getRampLength());
    ParameterList& list = *kernel.getParameters();
    std::array<Range, 3> ranges{};
    for (size_t k = 0; k < rampedSlots.size(); ++k)
    {
        const Parameter& p = *list.getDSPParameter(static_cast<int>(rampedSlots[k]));
        ranges[k] = {processingValue(p, p.minimum), processingValue(p, p.maximum)};
    }

    constexpr int changeCount = 120000, checkpointEvery = 2000;
    std::atomic<bool> writerDone{false}, stop{false};
    std::atomic<uint64_t> calls{0};
    std::atomic<float> steadyGain{std::nanf("")};
    std::array<float, TestParameterList::slotCount> lastTarget{};
    int lostCheckpoints = 0;

    std::thread writer(
        [&]
        {
            std::mt19937 random(24);
            std::uniform_real_distribution<float> unit(0.0f, 1.0f);
            for (int i = 1; i <= changeCount; ++i)
            {
                if (i % checkpointEvery == 0)
                {
                    // A checkpoint: this change must reach the sound, however the others race it.
                    const float target = static_cast<float>(i / checkpointEvery % 40) - 11.0f;
                    kernel.setParameter(gainSlot, target);
                    lastTarget[gainSlot] = target;
                    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                    while (steadyGain.load() != target && std::chrono::steady_clock::now() < deadline)
                        std::this_thread::yield();
                    lostCheckpoints += steadyGain.load() != target ? 1 : 0;
                    continue;
                }
                const auto which = static_cast<size_t>(i % 4);
                const size_t slot = which < 3 ? rampedSlots[which] : toggleSlot;
                const Parameter& p = *list.getDSPParameter(static_cast<int>(slot));
                float v = p.minimum + unit(random) * (p.maximum - p.minimum);
                if (p.unit == Integer || p.unit == OnOff)
                    v = std::round(v);
                if (i % 7 == 0)
                    kernel.startRamp(slot, v, static_cast<size_t>(2.0f * ramp)); // a longer ramp
                else
                    kernel.setParameter(slot, v);
                lastTarget[slot] = v;
                // Now and then, let the processing thread start a call, so that changes land in all its
                // phases without a hand-over for each one.
                if (i % 16 == 0)
                {
                    const uint64_t seen = calls.load();
                    for (int spin = 0; calls.load() == seen; ++spin)
                        if (spin > 1000)
                            std::this_thread::yield();
                }
            }
            writerDone = true;
        });

    std::array<float, 3> previous{};
    std::array<float, 3> worstStep{};
    std::array<int, 3> tornSteps{};
    bool first = true;
    ParameterBufferList buffers(TestParameterList::slotCount);
    std::thread processing(
        [&]
        {
            uint64_t settleCalls = 0;
            for (uint64_t call = 0; !stop; ++call)
            {
                const size_t frames = 16 + call % 3 * 8;
                kernel.process(frames, 0, 0);
                list.checkOutBuffers(frames, buffers);
                for (size_t k = 0; k < rampedSlots.size(); ++k)
                {
                    const float* b = buffers[rampedSlots[k]];
                    const float bound = (ranges[k].high - ranges[k].low) / ramp + 1e-3f;
                    for (size_t i = 0; i < frames; ++i)
                    {
                        const float step = std::fabs(b[i] - (first && i == 0 ? b[0] : previous[k]));
                        if (step > bound)
                        {
                            ++tornSteps[k];
                            worstStep[k] = std::max(worstStep[k], step);
                        }
                        previous[k] = b[i];
                    }
                }
                first = false;
                steadyGain = buffers.isSteady(gainSlot) ? buffers[gainSlot][frames - 1] : std::nanf("");
                calls = call + 1;
                // Once the writer is done, render until every ramp, the longest included, has ended.
                if (writerDone && ++settleCalls * 16 > static_cast<uint64_t>(4.0f * ramp))
                    stop = true;
            }
        });
    writer.join();
    processing.join();

    EXPECT_EQ(lostCheckpoints, 0);
    for (size_t k = 0; k < rampedSlots.size(); ++k)
    {
        const Parameter& p = *list.getDSPParameter(static_cast<int>(rampedSlots[k]));
        EXPECT_EQ(tornSteps[k], 0) << p.name << ": worst step " << worstStep[k] << ", a ramp's own at most "
                                   << (ranges[k].high - ranges[k].low) / ramp;
        EXPECT_EQ(previous[k], processingValue(p, lastTarget[rampedSlots[k]])) << p.name;
    }
    ASSERT_FALSE(kernel.updates.empty());
    EXPECT_EQ(kernel.updates.back(), (std::pair<size_t, float>{toggleSlot, lastTarget[toggleSlot]}));
}
