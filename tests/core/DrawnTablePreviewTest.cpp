// A table heard while it is drawn: replaced at most 30 times a second, and never heard half-written.

#include "DrawnTablePreview.h"
#include "KernelRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
// One flat keyframe at `level`: every input reads that level.
DrawnTable flat(float level)
{
    return DrawnTable(DrawnCurve({{-1.0f, level, 0.0f}, {1.0f, level, 0.0f}}, false));
}
} // namespace

TEST(DrawnTablePreview, ReplacesTheTableAtMostThirtyTimesASecondAndKeepsTheLastDrawing)
{
    KernelRig rig;
    rig.neutral();
    rig.prepare(48000);
    DrawnTablePreview preview(rig.kernel);
    EXPECT_FALSE(preview.flush(0.0)) << "nothing drawn yet";
    // A drag that changes the drawing at every tick of a 60 Hz clock, for two seconds.
    int swaps = 0;
    for (int tick = 0; tick < 120; ++tick)
    {
        preview.setTable(flat(0.001f * static_cast<float>(tick)));
        swaps += preview.flush(tick / 60.0) ? 1 : 0;
    }
    EXPECT_LE(swaps, 61);
    EXPECT_GE(swaps, 40);
    EXPECT_EQ(swaps, preview.getSwapCount());
    // The drag's last drawing is played once its interval has passed.
    const double end = 119 / 60.0;
    if (preview.isPending())
    {
        EXPECT_FALSE(preview.flush(end + 0.001));
        EXPECT_TRUE(preview.flush(end + DrawnTablePreview::minimumInterval));
    }
    EXPECT_FALSE(preview.isPending());
    const auto out = rig.renderMono(std::vector<float>(64, 0.3f), 64);
    EXPECT_NEAR(out[0], 0.119f, 1e-6f);
}

TEST(DrawnTablePreview, TheAudioThreadNeverHearsAMixtureOfTwoDrawings)
{
    KernelRig rig;
    rig.neutral();
    rig.prepare(48000);
    DrawnTablePreview preview(rig.kernel);
    preview.setTable(flat(1.0f / 64.0f));
    preview.flush(0.0);
    // Each drawing is one level k / 64 and has 1 to 8 keyframes (1 to 113 frames).
    std::atomic<bool> done{false};
    std::thread drawing(
        [&]
        {
            for (int k = 2; k < 300; ++k)
            {
                DrawnTable table = flat(static_cast<float>(k % 64) / 64.0f);
                for (int extra = 0; extra < k % 8; ++extra)
                    table.duplicateKeyframe(0);
                preview.setTable(table);
                preview.flush(k * 0.034); // a drawing every 34 ms, each one played
            }
            done = true;
        });
    std::vector<float> in(64);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = -1.0f + 2.0f * static_cast<float>(i) / 63.0f;
    int blocks = 0;
    while (!done || blocks < 10)
    {
        // A new drawing fades in over a few milliseconds, moving the output by a small step per sample;
        // a table read while half written would jump by at least one level (1/64) between neighbours.
        const auto out = rig.renderMono(in, 64);
        for (size_t i = 0; i < out.size(); ++i)
        {
            ASSERT_TRUE(out[i] >= 0.0f && out[i] <= 1.0f) << out[i];
            if (i > 0)
                ASSERT_LT(std::abs(out[i] - out[i - 1]), 0.005f) << i;
        }
        ++blocks;
    }
    drawing.join();
    EXPECT_EQ(preview.getSwapCount(), 299);
}
