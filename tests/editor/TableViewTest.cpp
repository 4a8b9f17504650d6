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
            // Frames lie back to back in one vector, 2048 samples each, and every frame is
            // normalised so that x = -1 and x = 1 give exactly -1 and 1: frame 0 is
            // tanh(x)/tanh(1), frame 2 is tanh(3x)/tanh(3).
            const float x = -1.0f + 2.0f * static_cast<float>(i) / 2047.0f;
            samples.push_back(std::tanh((1.0f + static_cast<float>(k)) * x) /
                              std::tanh(1.0f + static_cast<float>(k)));
        }
    return samples;
}

// The container wired to the kernel as the editor wires it; it records the frames each update asks
// the kernel to bring up to date and how many times the kernel recomputed any.
struct TableView
{
    explicit TableView(ProcessorRig& rig)
        : container(rig.parameter("WaveshaperPosition"), rig.parameter("WaveshaperFold"),
                    rig.parameter("FoldMode"), "Position")
    {
        Brantor2DSPKernel& k = rig.kernel();
        // The container gets the kernel's display points, frame count source and both flags by
        // address, so it reads the kernel's own state rather than a copy of it.
        container.setTableData(k.getTableDisplayPoints(), k.getTableFrameCountSource(), &k.tableChanged,
                               &k.tableViewFlag);
        // The callback records the frames asked for and passes the kernel's answer back unchanged,
        // counting only the calls where the kernel reports that it recomputed.
        container.setDisplayRefresh(
            [this, &k](const std::vector<int>& frames)
            {
                asked = frames;
                const bool changed = k.refreshTableDisplay(frames);
                recomputed += changed ? 1 : 0;
                return changed;
            });
        container.attach(rig.tree());
        container.setBounds(0, 0, 700, 380);
    }
    TableWaveshaperWindow& window() { return container.getWindow(); }
    TableWaveshaperViewContainer container;
    std::vector<int> asked;
    int recomputed = 0;
};

void load(ProcessorRig& rig, int frames)
{
    const auto table = bentTable(frames);
    // The kernel gets the flat sample count, frames × 2048, and works out the frame count from it.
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
        rig.set("WaveshaperPosition", c.position);
        rig.run(4096);
        view.container.update();
        snapshot(view.container); // the drawing of the unfolded table, cached
        // With 3 frames the position spans frames 0 to 2: 50 gives f = 1 (lo 1, hi 2, a 0), 25
        // gives f = 0.5 (lo 0, hi 1, a 0.5), and 80 gives f = 1.6 (lo 1, hi 2, a 0.6); hi is
        // clamped to 2 so that f = 2 would blend frame 2 with itself.
        const float f = c.position / 100.0f * 2.0f;
        const auto lo = static_cast<int>(std::floor(f));
        const int hi = std::min(lo + 1, 2);
        const float a = f - static_cast<float>(lo);
        // The display holds 400 points per frame at offset 400 × frame; frame lo is copied here,
        // before the fold is set, to be compared with its folded display later.
        std::vector<float> unfolded;
        for (int i = 0; i < 400; ++i)
            unfolded.push_back(rig.kernel().getTableDisplay(static_cast<size_t>(400 * lo + i)));

        rig.set("WaveshaperFold", c.fold);
        rig.set("FoldMode", static_cast<float>(c.foldMode));
        rig.run(4096);
        view.container.update();
        snapshot(view.container);

        const auto points = pointsOf(view.window().getCurrentPath());
        ASSERT_EQ(points.size(), 400u);
        const float w = static_cast<float>(view.window().getWidth());
        const float h = static_cast<float>(view.window().getHeight());
        float bent = 0.0f;
        for (int i = 0; i < 400; ++i)
        {
            const auto display = [&](int frame)
            { return rig.kernel().getTableDisplay(static_cast<size_t>(400 * frame + i)); };
            // The expected curve blends frames lo and hi by a, then maps 1 to 0.05 h and -1 to
            // 0.95 h, about the vertical middle.
            const float value = display(lo) * (1.0f - a) + display(hi) * a;
            EXPECT_NEAR(points[static_cast<size_t>(i)].x, w * static_cast<float>(i) / 400.0f, 1e-3f);
            EXPECT_NEAR(points[static_cast<size_t>(i)].y, (0.5f - 0.45f * value) * h, 0.01f) << "point " << i;
            // The largest change that the fold makes to frame lo's display; it must exceed 0.05 to
            // show that the fold reached the display.
            bent = std::max(bent, std::abs(display(lo) - unfolded[static_cast<size_t>(i)]));
        }
        EXPECT_GT(bent, 0.05f) << "the fold bends the display";
    }
}

// The view asks for the frames it draws only, and the kernel recomputes them only when the fold, its
// mode or the table changed: still data costs nothing at the editor's refresh rate.
TEST(TableView, DisplayIsRecomputedForTheDrawnFramesOnlyWhenItChanged)
{
    ProcessorRig rig;
    load(rig, 12);
    TableView view(rig);
    // 50% of frames 0 to 11 is 5.5, so only frames 5 and 6 are drawn and asked for.
    rig.set("WaveshaperPosition", 50.0f); // frame 5.5 of 0..11
    rig.run(4096);
    view.container.update();
    EXPECT_EQ(view.asked, (std::vector<int>{5, 6}));
    EXPECT_EQ(view.recomputed, 1);
    EXPECT_EQ(rig.kernel().getTableDisplay(400 * 4 + 10), 0.0f) << "frame 4 is not drawn";

    // Audio runs between updates with no parameter changed, so the kernel reports no change and
    // the count stays at 1.
    for (int tick = 0; tick < 30; ++tick)
    {
        rig.run(735);
        view.container.update();
    }
    EXPECT_EQ(view.recomputed, 1) << "nothing changed";
    rig.set("WaveshaperFold", 30.0f);
    rig.run(735);
    view.container.update();
    EXPECT_EQ(view.recomputed, 2);

    // Stacked: the frames of the five waves (0, 2.75, 5.5, 8.25, 11) and those around the position.
    view.container.getViewToggle().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    view.container.update();
    EXPECT_EQ(view.asked, (std::vector<int>{0, 2, 3, 5, 6, 8, 9, 11}));
    EXPECT_EQ(view.recomputed, 3);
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
    // The values follow where the pointer ends, not how far it moved: position is 100 × (1 − y/h)
    // and fold is 100 × (2x/w − 1), so (0.25 w, 0.2 h) gives 80 and −50, and the corners give the
    // limits.
    const Case cases[] = {{{0.25f * w, 0.2f * h}, 80, -50}, {{w, 0}, 100, 100}, {{0, h}, 0, -100}};
    for (const auto& c : cases)
    {
        drag(window, {{0.5f * w, 0.5f * h}, c.at});
        rig.settle();
        EXPECT_NEAR(rig.get("WaveshaperPosition"), c.position, 0.05f);
        EXPECT_NEAR(rig.get("WaveshaperFold"), c.fold, 0.1f);
    }
    // Each drag is one undo step: undoing the third brings back the second's values, and undoing
    // again brings back the first's.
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
    // Twelve frames give five waves, but one and three frames give one wave per frame.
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
        // Each wave begins a new subpath, so counting subpath starts counts the waves.
        for (juce::Path::Iterator it(path); it.next();)
            waves += it.elementType == juce::Path::Iterator::startNewSubPath;
        EXPECT_EQ(waves, c.waves) << c.frames << " frames";
        if (c.frames == 1)
        {
            const float h = static_cast<float>(view.window().getHeight());
            const float y = rig.kernel().getTableDisplay(0);
            // A lone frame is drawn at the vertical middle with a 0.38 scale: y = (0.5 − 0.38 ×
            // value) × h.
            EXPECT_NEAR(pointsOf(path).front().y, (-0.38f * y + 1.5f / 3.0f) * h, 0.01f);
        }

        // The stacked choice outlives its container: a second one on the same rig opens stacked
        // with its toggle on.
        TableView reopened(rig);
        EXPECT_TRUE(reopened.window().isStacked());
        EXPECT_TRUE(reopened.container.getViewToggle().getToggleState());
    }
}
