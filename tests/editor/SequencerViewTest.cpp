// The motion sequencer editor: drawn levels against the step parameters, and its gestures.

#include "UI/Controls/CurveSequencer/CurveSequencerContainer.h"
#include "ViewFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
// Step indices are zero-based, but names are one-based and two digits wide, e.g. step 0 "Value"
// gives "SequencerStep01Value".
std::string stepName(int step, const char* what)
{
    char text[40];
    std::snprintf(text, sizeof(text), "SequencerStep%02d%s", step + 1, what);
    return text;
}

struct SequencerEditor
{
    // Step 1's value is the container's main parameter, so the extras are the values of steps 2 to
    // 16 followed by all 16 curve parameters, in that order.
    static std::vector<Parameter*> extras(ProcessorRig& rig)
    {
        std::vector<Parameter*> list;
        for (int i = 1; i < 16; ++i)
            list.push_back(rig.parameter(stepName(i, "Value")));
        for (int i = 0; i < 16; ++i)
            list.push_back(rig.parameter(stepName(i, "Curve")));
        return list;
    }

    explicit SequencerEditor(ProcessorRig& rig)
        : container(rig.parameter(stepName(0, "Value")), extras(rig), "")
    {
        container.setDisplayTitle(false);
        container.setUseMargins(false, false);
        container.attach(rig.tree());
        std::vector<CurveSequencerGrid::Line> lines;
        // There are 25 lines at multiples of 1/24 from 0 to 1. These are the levels that snapping
        // rounds to.
        for (int i = 0; i <= 24; ++i)
            lines.push_back({static_cast<float>(i) / 24.0f, "", 0.4f});
        container.setLines(lines);
        container.setReferenceValues(0.5f, 0.5f);
        container.setBounds(0, 0, 640, 200);
    }
    CurveSequencerGrid& grid() { return container.getGrid(); }
    // Only the upper fraction of the grid holds levels; the curve footer sits below it.
    float valueAreaHeight() { return grid().getValueAreaFraction() * static_cast<float>(grid().getHeight()); }
    // The centre of step s at level v, in grid coordinates.
    juce::Point<float> at(int s, float v)
    {
        // Each step gets an equal column. On a 640-pixel grid with 16 steps, step 2's centre is at
        // x = 40 × 2.5 = 100, and level v is measured downward from the top of the value area.
        const float column =
            static_cast<float>(grid().getWidth()) / static_cast<float>(container.getLength());
        return {column * (static_cast<float>(s) + 0.5f), valueAreaHeight() * (1.0f - v)};
    }
    // A point 5 pixels into the footer, below the value area, in step s's column.
    juce::Point<float> footer(int s) { return {at(s, 0).x, valueAreaHeight() + 5.0f}; }
    // A press and release at one point with no movement in between, which counts as a click rather
    // than a drag.
    void click(juce::Point<float> p)
    {
        grid().mouseDown(mouseEvent(grid(), p, p));
        grid().mouseUp(mouseEvent(grid(), p, p));
    }
    CurveSequencerContainer container;
};
} // namespace

// Each step's path must start and end at the levels its curve type implies, and span the step's
// full width.
TEST(SequencerView, DrawnLevelsAreTheStepParameters)
{
    ProcessorRig rig;
    SequencerEditor sequencer(rig);
    const int length = 8;
    const float values[length] = {0.1f, 0.8f, 0.3f, 0.6f, 0.25f, 0.9f, 0.5f, 0.7f};
    const int curves[length] = {0, 1, 2, 3, 4, 1, 3, 1};
    for (int s = 0; s < length; ++s)
    {
        rig.set(stepName(s, "Value"), values[s]);
        rig.set(stepName(s, "Curve"), static_cast<float>(curves[s]));
    }
    sequencer.container.setSequencerLength(length);
    sequencer.container.update();
    for (int s = 0; s < length; ++s)
    {
        const int next = (s + 1) % length;
        // A next step with curve type 3 starts from the top, so a step that ends at the next level
        // ends at 1 there. The last step wraps to step 0.
        const float nextLevel = curves[next] == 3 ? 1.0f : values[next];
        // Entries are indexed by curve type 0 to 4. For example, step 1 (value 0.8, type 1) ends
        // at step 2's 0.3, so its last point lies at y = 0.7h.
        const float starts[] = {values[s], values[s], values[s], 1.0f, values[s]};
        const float ends[] = {values[s], nextLevel, 1.0f, values[s], nextLevel};
        CurveSequencerStep& step = sequencer.container.getStep(static_cast<size_t>(s));
        const auto points = pointsOf(step.createLevelPath());
        const float h = step.getValueAreaHeight();
        ASSERT_GE(points.size(), 2u);
        EXPECT_NEAR(points.front().y, h * (1.0f - starts[curves[s]]), 0.01f) << "step " << s;
        EXPECT_NEAR(points.back().y, h * (1.0f - ends[curves[s]]), 0.01f) << "step " << s;
        EXPECT_NEAR(points.back().x, static_cast<float>(step.getWidth()), 0.01f);
        EXPECT_TRUE(step.isVisible());
    }
    // Steps beyond the length are hidden.
    EXPECT_FALSE(sequencer.container.getStep(length).isVisible());
}

TEST(SequencerView, DrawingAcrossStepsSetsTheirLevelsSnappedOrNot)
{
    struct Case
    {
        bool snap;
        float level;
    };
    // With snap on, 0.37 × 24 = 8.88 rounds to 9, so the level becomes 9/24 = 0.375.
    for (const auto& c : {Case{false, 0.37f}, Case{true, 9.0f / 24.0f}})
    {
        ProcessorRig rig;
        SequencerEditor sequencer(rig);
        sequencer.container.setSnap(c.snap);
        // One stroke from step 2 to step 6: the pointer jumps over the steps in between.
        drag(sequencer.grid(), {sequencer.at(2, 0.37f), sequencer.at(6, 0.37f)});
        rig.settle();
        sequencer.container.update();
        for (int s = 0; s < 16; ++s)
            EXPECT_NEAR(rig.get(stepName(s, "Value")), s >= 2 && s <= 6 ? c.level : 0.5f, 1e-4f)
                << "step " << s;
        // A single undo step reverts the whole stroke.
        rig.undoStep();
        for (int s = 2; s <= 6; ++s)
            EXPECT_NEAR(rig.get(stepName(s, "Value")), 0.5f, 1e-4f) << "step " << s;
    }
}

TEST(SequencerView, ResetSetsEveryStepToTheMiddleInOneUndoStep)
{
    ProcessorRig rig;
    SequencerEditor sequencer(rig);
    sequencer.container.setSequencerLength(4);
    for (int s = 0; s < 16; ++s)
    {
        rig.set(stepName(s, "Value"), 0.05f * static_cast<float>(s));
        rig.set(stepName(s, "Curve"), static_cast<float>(s % 5));
    }
    rig.settle();
    // Reset changes only the levels: every curve keeps its type, even for steps beyond the length
    // of 4.
    sequencer.container.reset();
    rig.settle();
    for (int s = 0; s < 16; ++s)
    {
        EXPECT_NEAR(rig.get(stepName(s, "Value")), 0.5f, 1e-6f) << "step " << s;
        EXPECT_EQ(rig.get(stepName(s, "Curve")), static_cast<float>(s % 5));
    }
    rig.undoStep();
    for (int s = 0; s < 16; ++s)
        EXPECT_NEAR(rig.get(stepName(s, "Value")), 0.05f * static_cast<float>(s), 1e-6f) << "step " << s;
}

TEST(SequencerView, FooterClicksCycleCurvesAndDragsPaintThem)
{
    ProcessorRig rig;
    SequencerEditor sequencer(rig);
    // Each footer click advances the curve type by one, wrapping from 4 back to 0.
    for (int expected : {1, 2, 3, 4, 0})
    {
        sequencer.click(sequencer.footer(3));
        rig.settle();
        sequencer.container.update();
        EXPECT_EQ(rig.get(stepName(3, "Curve")), static_cast<float>(expected));
        EXPECT_EQ(sequencer.container.getStep(3).getCurve(), expected);
    }
    rig.set(stepName(3, "Curve"), 4);
    rig.settle();
    sequencer.container.update();
    // Unlike a level stroke, painting curves sets only the steps the pointer visits, so step 6 is
    // skipped when the pointer jumps from 5 to 7.
    drag(sequencer.grid(),
         {sequencer.footer(3), sequencer.footer(4), sequencer.footer(5), sequencer.footer(7)});
    rig.settle();
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ(rig.get(stepName(s, "Curve")), s == 3 || s == 4 || s == 5 || s == 7 ? 4.0f : 0.0f)
            << "step " << s;
}
