// Tables loaded on one thread while another renders: the audio thread never reads a table that
// is being written (run under ThreadSanitizer by the test command's sanitizer build).

#include "KernelRig.h"
#include "SharedTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

TEST(TableSwap, LoadingWhileRenderingNeverTearsATable)
{
    KernelRig rig;
    rig.neutral();
    rig.prepare(48000);
    // Every table is one constant level, each sample reading another place of it.
    std::vector<std::vector<float>> tables;
    for (int k = 1; k <= 4; ++k)
        tables.emplace_back(2048 * 8, 0.1f * static_cast<float>(k));
    rig.kernel.loadTableSamples(tables[0].data(), tables[0].size());

    std::atomic<bool> done{false};
    std::thread loader(
        [&]
        {
            for (int round = 0; round < 400; ++round)
            {
                const auto& t = tables[static_cast<size_t>(round) % tables.size()];
                rig.kernel.loadTableSamples(t.data(), t.size());
            }
            done = true;
        });
    std::vector<float> in(64);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = -1.0f + 2.0f * static_cast<float>(i) / 63.0f;
    int blocks = 0;
    while (!done || blocks < 10)
    {
        // A new table fades in over a few milliseconds, moving the output by a small step per sample; a
        // table read while half written would jump by at least one level (0.1) between neighbours.
        const auto out = rig.renderMono(in, 64);
        for (size_t i = 0; i < out.size(); ++i)
        {
            ASSERT_TRUE(out[i] >= 0.1f - 1e-6f && out[i] <= 0.4f + 1e-6f) << out[i];
            if (i > 0)
                ASSERT_LT(std::abs(out[i] - out[i - 1]), 0.01f) << i;
        }
        ++blocks;
    }
    loader.join();
}

TEST(TableSwap, KernelsLoadingTheSameSamplesShareOneCopy)
{
    const std::vector<float> a(2048 * 4, 0.25f), b(2048 * 4, 0.5f);
    const size_t before = SharedTables::count();
    {
        KernelRig one, two;
        for (KernelRig* rig : {&one, &two})
        {
            rig->neutral();
            rig->prepare(48000);
        }
        const size_t base = SharedTables::count();
        one.kernel.loadTableSamples(a.data(), a.size());
        two.kernel.loadTableSamples(a.data(), a.size());
        EXPECT_EQ(SharedTables::count(), base + 1);
        two.kernel.loadTableSamples(b.data(), b.size());
        EXPECT_EQ(SharedTables::count(), base + 2);
        const std::vector<float> in(64, 0.3f);
        EXPECT_NEAR(one.renderMono(in, 64)[0], 0.25f, 1e-6f);
        EXPECT_NEAR(two.renderMono(in, 64)[0], 0.5f, 1e-6f);
    }
    EXPECT_EQ(SharedTables::count(), before) << "a table lives as long as a kernel holds it";
}

// A table replaced under a steady sine (by the selector, an undo or a drawing while it is dragged) fades
// from the old curve to the new over a few milliseconds, in every quality: the largest step from one
// sample to the next around the change stays within the steady signal's own (a swap at once steps by the
// difference of the curves, here about 0.3).
TEST(TableSwap, AChangeOfTableFadesWithoutAClick)
{
    const auto soft = KernelRig::linearTable();
    std::vector<float> hard(2048);
    for (size_t k = 0; k < hard.size(); ++k)
        hard[k] = std::clamp(2.5f * soft[k], -1.0f, 1.0f);
    for (int quality = 0; quality <= OversampledStages::highestQuality; ++quality)
    {
        SCOPED_TRACE(quality);
        KernelRig rig;
        rig.neutral();
        rig.kernel.loadTableSamples(soft.data(), soft.size());
        rig.kernel.setQuality(quality);
        rig.prepare(48000);
        const auto in = KernelRig::sine(441.0, 48000, 256 * 188, 0.8f);
        std::vector<float> out;
        for (size_t start = 0; start < in.size(); start += 256)
        {
            if (start == 24064)
                rig.kernel.loadTableSamples(hard.data(), hard.size());
            const std::vector<float> part(in.begin() + static_cast<long>(start),
                                          in.begin() + static_cast<long>(start + 256));
            const auto rendered = rig.renderMono(part, 256);
            out.insert(out.end(), rendered.begin(), rendered.end());
        }
        const auto largestStep = [&](size_t from, size_t to)
        {
            double step = 0.0;
            for (size_t i = from + 1; i < to; ++i)
                step = std::max(step, std::abs(static_cast<double>(out[i]) - out[i - 1]));
            return step;
        };
        // The steady steps of each curve, away from the change.
        const double steady = std::max(largestStep(4000, 20000), largestStep(30000, 46000));
        EXPECT_LE(largestStep(23000, 30000), steady * 1.05) << "steady " << steady;
    }
}
