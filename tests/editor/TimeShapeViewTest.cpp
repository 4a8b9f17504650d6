// The LFO time-shape view: its curve, its drag and double click, and its modulated second curve.

#include "Common/ModulationDestination.h"
#include "UI/Controls/Curve/SimpleCurveContainer.h"
#include "ViewFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct TimeShape
{
    explicit TimeShape(ProcessorRig& rig)
        : container(rig.parameter("Lfo1TimeShape"), "Time shape", nullptr, nullptr)
    {
        container.attach(rig.tree());
        container.setBounds(0, 0, 120, 90);
    }
    SimpleCurveView& view() { return container.getView(); }
    SimpleCurveContainer container;
};
} // namespace

TEST(TimeShapeView, CurveIsTheDiagonalAtZeroAndBendsWithTheShape)
{
    // createCurve is static, so the curve is checked at 100 × 80 without any container.
    const float w = 100.0f, h = 80.0f;
    for (float v : {0.0f, 0.5f, -0.5f})
        for (const auto& p : pointsOf(SimpleCurveView::createCurve(v, w, h)))
        {
            // The diagonal runs from (0, h) to (w, 0) in screen coordinates, where y grows
            // downward; a positive shape bends below it and a negative one above, and the ends are
            // skipped because every curve meets the diagonal there.
            const float diagonal = h * (1.0f - p.x / w);
            if (v == 0.0f)
                EXPECT_NEAR(p.y, diagonal, 1e-3f);
            else if (p.x > 0.0f && p.x < w)
                EXPECT_TRUE(v > 0.0f ? p.y > diagonal : p.y < diagonal) << v << " at " << p.x;
        }
}

TEST(TimeShapeView, DiagonalDragAndDoubleClickAreUndoableGestures)
{
    ProcessorRig rig;
    TimeShape shape(rig);
    auto& view = shape.view();
    const float w = static_cast<float>(view.getWidth()), h = static_cast<float>(view.getHeight());
    const float halfDiagonal = 0.5f * std::sqrt(w * w + h * h);
    const juce::Point<float> from(0.3f * w, 0.3f * h);
    // A step down and right at 45° whose length is half the diagonal; the first drag would add
    // 1.0, and the second drag, a quarter of it back, subtracts 0.25 from the clamped 0.95, giving
    // 0.7.
    const juce::Point<float> along(0.7071f * halfDiagonal, 0.7071f * halfDiagonal);

    drag(view, {from, from + along * 0.5f, from + along});
    rig.settle();
    EXPECT_NEAR(rig.get("Lfo1TimeShape"), 0.95f, 1e-3f); // 1.0 clamped to the range
    drag(view, {from, from - along * 0.25f});
    rig.settle();
    EXPECT_NEAR(rig.get("Lfo1TimeShape"), 0.7f, 2e-3f);

    // A double click sets the shape to 0; the three gestures undo in reverse order, one step each.
    view.mouseDoubleClick(mouseEvent(view, from, from));
    rig.settle();
    EXPECT_NEAR(rig.get("Lfo1TimeShape"), 0.0f, 1e-3f);
    rig.undoStep();
    EXPECT_NEAR(rig.get("Lfo1TimeShape"), 0.7f, 2e-3f);
    rig.undoStep();
    EXPECT_NEAR(rig.get("Lfo1TimeShape"), 0.95f, 1e-3f);
}

TEST(TimeShapeView, SecondCurveFollowsTheModulatedValueOnly)
{
    ProcessorRig rig;
    TimeShape shape(rig);
    rig.set("Lfo1TimeShape", 0.4f);
    rig.run(4096);
    shape.container.update();
    EXPECT_NEAR(shape.view().getModulatedValue(), shape.view().getValue(), 1e-3f);

    // The envelope follower, fed a steady level, pushes LFO 1's time shape up.
    const auto* destinations = rig.parameter("EnvelopeFollowerDestination1")->destinationGroup;
    // The destination index is found by name in the follower's list; it stays −1 if the name is
    // absent.
    int destination = -1;
    for (size_t d = 0; d < destinations->destinations.size(); ++d)
        if (destinations->destinations[d].name == "Lfo1TimeShape")
            destination = static_cast<int>(d);
    ASSERT_GE(destination, 0);
    rig.set("EnvelopeFollowerState", 1);
    rig.set("EnvelopeFollowerDestination1", static_cast<float>(destination));
    rig.set("EnvelopeFollowerAmount1", 100);
    // Every input sample is 0.5 for a whole 48000-sample run, so the follower sees a steady level.
    rig.run(48000, [](int, int) { return 0.5f; });
    shape.container.update();
    EXPECT_GT(shape.view().getModulatedValue(), shape.view().getValue() + 0.1f);
    // Only the second curve moves: the parameter itself keeps the value that was set.
    EXPECT_NEAR(shape.view().getValue(), 0.4f, 1e-3f);
}
