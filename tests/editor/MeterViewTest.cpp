// The level and modulator meters against the processor's feedback values.

#include "UI/Controls/Meters/PeakMeterContainer.h"
#include "ViewFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Runs of opaque pixels along row y of an image: (first x, length).
std::vector<std::pair<int, int>> runsInRow(const juce::Image& image, int y, float minAlpha)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.getWidth(); ++x)
        if (image.getPixelAt(x, y).getFloatAlpha() >= minAlpha)
        {
            if (runs.empty() || runs.back().first + runs.back().second != x)
                runs.emplace_back(x, 0);
            ++runs.back().second;
        }
    return runs;
}

// The height of the filled part of the bar whose middle column is x, counted from the bottom.
int filledHeight(const juce::Image& image, int x)
{
    int rows = 0;
    for (int y = image.getHeight() - 1; y >= 0 && image.getPixelAt(x, y).getFloatAlpha() > 0.5f; --y)
        ++rows;
    return rows;
}

struct InputMeter
{
    explicit InputMeter(ProcessorRig& rig) : meter(static_cast<ParameterUI*>(rig.slot("InputMeter")), "")
    {
        meter.setIsStereo(true);
        meter.setIsUp(true);
        meter.setDisplayTitle(false);
        meter.setUseMargins(false, false);
        meter.attach(rig.tree());
        meter.setBounds(0, 0, 60, 200);
    }
    PeakMeterContainer meter;
};
} // namespace

TEST(PeakMeter, LevelMeterFillsOnALinearDecibelScale)
{
    struct Case
    {
        float level; // linear input level, 0 for silence
        float filled;
    };
    const Case cases[] = {{1.0f, 1.0f}, {std::pow(10.0f, -26.7f / 20.0f), 0.5f}, {0.0f, 0.0f}};
    for (const auto& c : cases)
    {
        ProcessorRig rig;
        InputMeter input(rig);
        rig.run(4096, [&](int, int) { return c.level; });
        input.meter.update();
        const juce::Image image = snapshot(input.meter);
        const auto bars = runsInRow(image, image.getHeight() - 1, 0.1f);
        ASSERT_EQ(bars.size(), 2u);
        for (const auto& [x, width] : bars)
            EXPECT_NEAR(filledHeight(image, x + width / 2), c.filled * 200.0f, 1.5f) << c.level;
    }
}

TEST(PeakMeter, MonoBarTakesTheMiddleOfTheWidthAndStereoBarsKeepTwoLineWidthsApart)
{
    for (float scale : {0.8f, 1.0f, 1.5f})
    {
        ProcessorRig rig;
        ScaledWindow window(scale);
        InputMeter input(rig);
        window.addAndMakeVisible(input.meter);
        input.meter.setBounds(0, 0, static_cast<int>(40 * scale), static_cast<int>(150 * scale));
        const float width = static_cast<float>(input.meter.getWidth());
        const float gap = 2.0f * window.metrics.getLineWidth();
        for (bool stereo : {false, true})
        {
            input.meter.setIsStereo(stereo);
            const juce::Image image = snapshot(input.meter);
            const auto runs = runsInRow(image, 0, 0.1f);
            ASSERT_EQ(runs.size(), stereo ? 2u : 1u) << scale;
            const float left = static_cast<float>(runs.front().first);
            const float right = static_cast<float>(runs.back().first + runs.back().second);
            EXPECT_NEAR(right - left, 0.6f * width, 1.5f) << scale;
            EXPECT_NEAR(left + right, width, 1.5f) << scale;
            if (stereo)
                EXPECT_NEAR(static_cast<float>(runs[1].first - (runs[0].first + runs[0].second)), gap, 1.5f)
                    << scale;
        }
    }
}

// Still levels cost no repaint; a new level repaints the rows between the old and the new top of each
// bar, not the part that stays filled.
TEST(PeakMeter, RepaintsOnlyWhereTheLevelChanged)
{
    ProcessorRig rig;
    InputMeter input(rig);
    auto& repaints = countRepaints(input.meter);
    float level = 0.5f;
    rig.run(2048, [&](int, int) { return level; });
    input.meter.update();
    repaints.reset();
    for (int tick = 0; tick < 30; ++tick)
    {
        rig.run(256, [&](int, int) { return level; });
        input.meter.update();
    }
    EXPECT_EQ(repaints.count, 0);
    level = 0.25f; // 6 dB less: the bars' tops drop by 1.5 * 6 / 80 of their height
    rig.run(2048, [&](int, int) { return level; });
    input.meter.update();
    EXPECT_GE(repaints.count, 1);
    const auto area = repaints.area.getBounds();
    EXPECT_NEAR(area.getHeight(), 1.5f * 6.02f / 80.0f * 200.0f, 3.0f);
    EXPECT_FALSE(repaints.area.containsPoint({30, 199})) << "the bottom stays filled";
}
