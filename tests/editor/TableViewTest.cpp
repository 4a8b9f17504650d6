// The waveshaper table view: the drawn curve against the kernel's display, the drag, the stacked view.

#include "UI/Controls/Waveshaper/TableWaveshaperViewContainer.h"
#include "ViewFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A table whose frame k bends harder the larger k is.
std::vector<float> bentTable(int frames)
{
    std::vector<float> samples;
    for (int k = 0; k < frames; ++k)
        for (int i = 0; i < 2048; ++i)
        {
            const float x = -1.0f + 2.0f * static_cast<float>(i) / 2047.0f;
            samples.push_back(std::tanh((1.0f + static_cast<float>(k)) * x) /
                              std::tanh(1.0f + static_cast<float>(k)));
        }
    return samples;
}

struct TableView
{
    explicit TableView(ProcessorRig& rig)
        : container(rig.parameter("WaveshaperPosition"), rig.parameter("WaveshaperFold"),
                    rig.parameter("FoldMode"), "Position")
    {
        Brantor2DSPKernel& k = rig.kernel();
        container.setTableData(k.getTableDisplayPoints(), k.getTableFrameCountSource(), &k.tableChanged,
                               &k.tableViewFlag, &k.foldDisplayChanged);
        container.attach(rig.tree());
        container.setBounds(0, 0, 700, 380);
    }
    TableWaveshaperWindow& window() { return container.getWindow(); }
    TableWaveshaperViewContainer container;
};

void load(ProcessorRig& rig, int frames)
{
    const auto table = bentTable(frames);
    rig.kernel().loadTableSamples(table.data(), table.size());
}
} // namespace

TEST(TableView, CurveIsTheKernelsDisplayAtThePositionAndFold)
{
    struct Case
    {
        float position, fold; // user values (percent)
        int foldMode;
    };
    for (const auto& c : {Case{50, 40, 0}, Case{25, -60, 0}, Case{80, 70, 1}})
    {
        ProcessorRig rig;
        load(rig, 3);
        TableView view(rig);
        rig.run(4096);
        view.container.update();
        snapshot(view.container); // the drawing of the default settings, cached
        std::vector<float> unfolded;
        for (int i = 0; i < 3 * 400; ++i)
            unfolded.push_back(rig.kernel().getTableDisplay(static_cast<size_t>(i)));

        rig.set("WaveshaperPosition", c.position);
        rig.set("WaveshaperFold", c.fold);
        rig.set("FoldMode", static_cast<float>(c.foldMode));
        rig.run(4096);
        rig.kernel().convertWavetableForUI(false, true); // the editor's part, on its own thread
        view.container.update();
        snapshot(view.container);

        const auto points = pointsOf(view.window().getCurrentPath());
        ASSERT_EQ(points.size(), 400u);
        const float w = static_cast<float>(view.window().getWidth());
        const float h = static_cast<float>(view.window().getHeight());
        const float f = c.position / 100.0f * 2.0f;
        const auto lo = static_cast<int>(std::floor(f));
        const int hi = std::min(lo + 1, 2);
        const float a = f - static_cast<float>(lo);
        float bent = 0.0f;
        for (int i = 0; i < 400; ++i)
        {
            const auto display = [&](int frame)
            { return rig.kernel().getTableDisplay(static_cast<size_t>(400 * frame + i)); };
            const float value = display(lo) * (1.0f - a) + display(hi) * a;
            EXPECT_NEAR(points[static_cast<size_t>(i)].x, w * static_cast<float>(i) / 400.0f, 1e-3f);
            EXPECT_NEAR(points[static_cast<size_t>(i)].y, (0.5f - 0.45f * value) * h, 0.01f) << "point " << i;
            bent = std::max(bent, std::abs(display(lo) - unfolded[static_cast<size_t>(400 * lo + i)]));
        }
        EXPECT_GT(bent, 0.05f) << "the fold bends the display";
    }
}

TEST(TableView, DragSetsPositionVerticallyAndFoldHorizontally)
{
    ProcessorRig rig;
    TableView view(rig);
    auto& window = view.window();
    const float w = static_cast<float>(window.getWidth()), h = static_cast<float>(window.getHeight());
    struct Case
    {
        juce::Point<float> at;
        float position, fold;
    };
    const Case cases[] = {{{0.25f * w, 0.2f * h}, 80, -50}, {{w, 0}, 100, 100}, {{0, h}, 0, -100}};
    for (const auto& c : cases)
    {
        drag(window, {{0.5f * w, 0.5f * h}, c.at});
        rig.settle();
        EXPECT_NEAR(rig.get("WaveshaperPosition"), c.position, 0.05f);
        EXPECT_NEAR(rig.get("WaveshaperFold"), c.fold, 0.1f);
    }
    for (int k = 1; k >= 0; --k)
    {
        rig.undoStep();
        EXPECT_NEAR(rig.get("WaveshaperPosition"), cases[k].position, 0.05f);
        EXPECT_NEAR(rig.get("WaveshaperFold"), cases[k].fold, 0.1f);
    }
}

TEST(TableView, StackedViewDrawsAtMostFiveFramesAndKeepsTheChoice)
{
    struct Case
    {
        int frames, waves;
    };
    for (const auto& c : {Case{12, 5}, Case{1, 1}, Case{3, 3}})
    {
        ProcessorRig rig;
        load(rig, c.frames);
        TableView view(rig);
        view.container.getViewToggle().triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        view.container.update();
        ASSERT_TRUE(view.window().isStacked());
        EXPECT_TRUE(rig.kernel().tableViewFlag);

        const auto& path = view.window().getTablePath();
        int waves = 0;
        for (juce::Path::Iterator it(path); it.next();)
            waves += it.elementType == juce::Path::Iterator::startNewSubPath;
        EXPECT_EQ(waves, c.waves) << c.frames << " frames";
        if (c.frames == 1)
        {
            const float h = static_cast<float>(view.window().getHeight());
            const float y = rig.kernel().getTableDisplay(0);
            EXPECT_NEAR(pointsOf(path).front().y, (-0.38f * y + 1.5f / 3.0f) * h, 0.01f);
        }

        TableView reopened(rig);
        EXPECT_TRUE(reopened.window().isStacked());
        EXPECT_TRUE(reopened.container.getViewToggle().getToggleState());
    }
}
