// The table editor: opened by the pen on the table view, laid out at three scales, its gestures each
// one undo step, the drawing heard while it changes, "SAVE" and "CANCEL" as one step of the plug-in's
// undo or none; and in a real window, a drag of a point changes what a sine sounds like.

#include "Brantor2Editor.h"
#include "Brantor2ParameterIds.h"
#include "ControlTestSupport.h"
#include "DrawnTableStore.h"
#include "LookAndFeel/Quarne.h"
#include "TableEditorController.h"
#include "TableEditorOverlay.h"
#include "TableFileReader.h"
#include "UI/Controls/Waveshaper/TableWaveshaperViewContainer.h"
#include "UiActions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class TableEditorFixture : public ::testing::Test
{
protected:
    TableEditorFixture()
    {
        setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
        setenv("TELOMA_UPDATE_CHECK", "0", 1);
        processor = std::make_unique<Brantor2Processor>();
        processor->prepareToPlay(48000.0, 512);
        processor->getProductPresetManager().loadTableNamed("Soft Clip 1", "Basics");
        editor.reset(dynamic_cast<Brantor2Editor*>(processor->createEditor()));
        editor->setSize(1000, 500);
    }

    TableWaveshaperViewContainer& tableView()
    {
        return *dynamic_cast<TableWaveshaperViewContainer*>(
            editor->getContainer(ParameterId::WaveshaperPosition));
    }
    TableEditorOverlay& overlay() { return editor->getTableEditor(); }
    TableDrawingView& view() { return overlay().getView(); }
    const DrawnCurve& curve() { return overlay().getTable().getKeyframe(overlay().getKeyframe()); }

    void openEditor() { click(tableView().getPenButton()); }

    // The first 4096 samples of a 0.9 sine at 441 Hz through the plug-in.
    std::vector<float> sineThrough()
    {
        processor->prepareToPlay(48000.0, 512); // from silence, every block's state cleared
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        std::vector<float> out;
        for (int block = 0; block < 8; ++block)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample(c, i,
                                     0.9f * std::sin(2.0f * juce::MathConstants<float>::pi * 441.0f *
                                                     static_cast<float>(block * 512 + i) / 48000.0f));
            processor->processBlock(buffer, midi);
            out.insert(out.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + 512);
        }
        return out;
    }

    // A drag in the drawing area, in curve coordinates, as its mouse handlers receive it.
    void dragCurve(juce::Point<float> from, juce::Point<float> to, bool shift = false)
    {
        const auto a = view().toScreen(from.x, from.y), b = view().toScreen(to.x, to.y);
        auto event = [&](juce::Point<float> p, bool dragged)
        {
            return mouseEvent(view(), p, a, dragged,
                              juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier |
                                                 (shift ? juce::ModifierKeys::shiftModifier : 0)));
        };
        view().mouseDown(event(a, false));
        view().mouseDrag(event((a + b) * 0.5f, true));
        view().mouseDrag(event(b, true));
        view().mouseUp(event(b, true));
    }

    TemporaryFolders folders;
    std::unique_ptr<Brantor2Processor> processor;
    std::unique_ptr<Brantor2Editor> editor;
};

juce::MouseEvent rightClick(juce::Component& c, juce::Point<float> at)
{
    return mouseEvent(c, at, at, false, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier));
}

bool near(juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs(a.getRed() - b.getRed()) <= tolerance &&
           std::abs(a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}
} // namespace

TEST_F(TableEditorFixture, OpensOnTheTableHeardAtItsPositionLaidOutInsideThePageAtThreeScales)
{
    TableFileReader reader;
    const TableFileReader::Table table =
        reader.read(juce::File(processor->getProductKernel().currentTable->path));
    ASSERT_TRUE(table.isRead());
    for (float scale : {0.8f, 1.0f, 1.5f})
    {
        SCOPED_TRACE("scale " + std::to_string(scale));
        editor->setSize(juce::roundToInt(1000 * scale), juce::roundToInt(500 * scale));
        const auto pen = tableView().getPenButton().getBounds();
        EXPECT_TRUE(tableView().getWindow().getBounds().contains(pen)) << "the pen sits on the table view";
        openEditor();
        ASSERT_TRUE(overlay().isVisible());
        EXPECT_EQ(overlay().getBounds(), editor->getControlEditorOverlay().getBounds()) << "over the page";
        for (auto* child : overlay().getChildren())
            if (child->isVisible())
            {
                EXPECT_TRUE(overlay().getLocalBounds().contains(child->getBounds()))
                    << child->getName() << " " << child->getBounds().toString();
                EXPECT_GT(child->getHeight(), 5);
            }
        for (auto* a : overlay().getChildren())
            for (auto* b : overlay().getChildren())
                if (a < b && a->isVisible() && b->isVisible())
                    EXPECT_FALSE(a->getBounds().intersects(b->getBounds()))
                        << a->getBounds().toString() << " overlaps " << b->getBounds().toString();

        // The curve is the table's frame (one frame here: position plays no part) within a point's width.
        for (size_t i = 0; i < 2048; i += 31)
            ASSERT_NEAR(curve().evaluate((2.0f * static_cast<float>(i) - 2047.0f) / 2047.0f),
                        table.samples[i], 0.01f)
                << i;

        // Points are drawn at their place, as the table view maps a curve; each handle sits on the
        // curve in the middle of its segment.
        const juce::Image image = view().createComponentSnapshot(view().getLocalBounds(), true, 1.0f);
        const float w = static_cast<float>(view().getWidth()), h = static_cast<float>(view().getHeight());
        const auto& points = curve().getPoints();
        ASSERT_GE(points.size(), 3u);
        for (size_t i = 0; i < points.size(); ++i)
        {
            const juce::Point<float> expected((points[i].x + 1.0f) * 0.5f * w,
                                              (0.5f - 0.45f * points[i].y) * h);
            EXPECT_LT(view().pointPosition(i).getDistanceFrom(expected), 0.01f);
            EXPECT_TRUE(expected.x >= 0.0f && expected.x <= w && expected.y >= 0.0f && expected.y <= h) << i;
            const int px = juce::jlimit(1, view().getWidth() - 2, juce::roundToInt(expected.x));
            EXPECT_TRUE(near(image.getPixelAt(px, juce::roundToInt(expected.y)), Quarne::red, 40))
                << "point " << i << " at " << expected.toString();
        }
        for (size_t s = 0; s + 1 < points.size(); ++s)
        {
            const float mid = 0.5f * (points[s].x + points[s + 1].x);
            const juce::Point<float> expected((mid + 1.0f) * 0.5f * w,
                                              (0.5f - 0.45f * curve().evaluate(mid)) * h);
            EXPECT_LT(view().handlePosition(s).getDistanceFrom(expected), 0.01f);
            if (std::min(expected.getDistanceFrom(view().pointPosition(s)),
                         expected.getDistanceFrom(view().pointPosition(s + 1))) <
                2.0f * view().getPointRadius())
                continue; // a short segment: the handle's middle is under a point
            bool onCurve = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    onCurve = onCurve || near(image.getPixelAt(juce::roundToInt(expected.x) + dx,
                                                               juce::roundToInt(expected.y) + dy),
                                              Quarne::white, 60);
            EXPECT_TRUE(onCurve) << "handle " << s << ": the curve passes through it";
        }
        click(overlay().getCancelButton());
        EXPECT_FALSE(overlay().isVisible());
    }
}

TEST_F(TableEditorFixture, EveryGestureIsOneUndoStepOfTheEditor)
{
    openEditor();
    click(overlay().getLineButton());
    ASSERT_EQ(curve().getPoints().size(), 2u);
    EXPECT_TRUE(overlay().getUndoButton().isEnabled());

    // A click on the line adds a point (dragged from there); shift snaps it to the grid.
    dragCurve({0.3f, 0.3f}, {0.31f, 0.62f}, true);
    ASSERT_EQ(curve().getPoints().size(), 3u);
    EXPECT_EQ(curve().getPoints()[1].x, 0.25f);
    EXPECT_EQ(curve().getPoints()[1].y, 0.625f);
    // A drag moves it; an end moves only vertically.
    dragCurve({0.25f, 0.625f}, {-0.2f, 0.1f});
    EXPECT_NEAR(curve().getPoints()[1].x, -0.2f, 0.01f);
    dragCurve({1.0f, 1.0f}, {0.5f, 0.4f});
    EXPECT_EQ(curve().getPoints()[2].x, 1.0f);
    EXPECT_NEAR(curve().getPoints()[2].y, 0.4f, 0.01f);
    // A handle's drag bends its segment through the pointer.
    const auto& p = curve().getPoints();
    const float mid = 0.5f * (p[0].x + p[1].x), through = p[0].y + 0.2f * (p[1].y - p[0].y);
    dragCurve({mid, curve().evaluate(mid)}, {mid, through});
    EXPECT_NE(curve().getPoints()[0].tension, 0.0f);
    EXPECT_NEAR(curve().evaluate(mid), through, 0.01f);
    // Right-click and double-click remove a point; never an end.
    dragCurve({0.6f, curve().evaluate(0.6f)}, {0.6f, 0.9f});
    ASSERT_EQ(curve().getPoints().size(), 4u);
    view().mouseDown(rightClick(view(), view().pointPosition(2)));
    EXPECT_EQ(curve().getPoints().size(), 3u);
    view().mouseDoubleClick(mouseEvent(view(), view().pointPosition(1), view().pointPosition(1)));
    EXPECT_EQ(curve().getPoints().size(), 2u);
    view().mouseDoubleClick(mouseEvent(view(), view().pointPosition(0), view().pointPosition(0)));
    EXPECT_EQ(curve().getPoints().size(), 2u);

    // Each gesture above was one step: undoing them all returns to the table the editor opened on.
    const DrawnTable last = overlay().getTable();
    int steps = 0;
    while (overlay().getUndoButton().isEnabled())
    {
        click(overlay().getUndoButton());
        ++steps;
    }
    EXPECT_EQ(steps, 8); // line, add, move, end, bend, add, two removals; the refused removal is none
    EXPECT_GE(curve().getPoints().size(), 3u) << "the table heard when the editor opened";
    for (int i = 0; i < steps; ++i)
        click(overlay().getRedoButton());
    EXPECT_TRUE(overlay().getTable() == last);

    // Keyframes: up to 8, each its own curve; symmetry applies to all.
    for (int k = 0; k < 9; ++k)
        click(overlay().getAddKeyframeButton());
    EXPECT_EQ(overlay().getTable().getKeyframeCount(), 8u);
    EXPECT_FALSE(overlay().getAddKeyframeButton().isEnabled());
    EXPECT_TRUE(overlay().getKeyframeTab(7).isVisible());
    click(overlay().getKeyframeTab(2));
    EXPECT_EQ(overlay().getKeyframe(), 2u);
    click(overlay().getSymmetrySwitch());
    for (size_t k = 0; k < 8; ++k)
        EXPECT_TRUE(overlay().getTable().getKeyframe(k).isSymmetric());
}

TEST_F(TableEditorFixture, TheDrawingIsHeardAndCancelReturnsExactlyToTheTableThatPlayed)
{
    const std::vector<float> before = sineThrough();
    const int index = processor->getProductKernel().tableIndex;
    const int undoSteps = processor->getUndoManager().getNumActionsInCurrentTransaction();
    openEditor();
    EXPECT_EQ(sineThrough(), before) << "opening changes nothing";
    dragCurve({0.3f, curve().evaluate(0.3f)}, {0.3f, -0.8f});
    editor->getTableEditorController().tick(1000.0);
    EXPECT_NE(sineThrough(), before) << "the drawing is heard";
    click(overlay().getCancelButton());
    editor->getTableEditorController().tick(2000.0);
    EXPECT_EQ(sineThrough(), before);
    EXPECT_EQ(processor->getProductKernel().tableIndex, index);
    EXPECT_EQ(processor->getUndoManager().getNumActionsInCurrentTransaction(), undoSteps);

    // Closing the window while drawing puts the table back as well.
    openEditor();
    dragCurve({0.3f, curve().evaluate(0.3f)}, {0.3f, -0.8f});
    editor->getTableEditorController().tick(3000.0);
    EXPECT_NE(sineThrough(), before);
    editor.reset();
    EXPECT_EQ(sineThrough(), before);
}

TEST_F(TableEditorFixture, SaveRefusesOrAsksAndMakesTheNewTableOneUndoStep)
{
    const std::vector<float> before = sineThrough();
    const std::string previous = processor->getProductKernel().currentTable->name;
    openEditor();
    dragCurve({-0.5f, curve().evaluate(-0.5f)}, {-0.5f, 0.7f});
    type(overlay().getNameField(), "a/b");
    click(overlay().getSaveButton());
    EXPECT_TRUE(overlay().isVisible());
    EXPECT_EQ(overlay().getMessage(), "A name cannot contain / \\ : * ? \" < > |");

    type(overlay().getNameField(), "Mine");
    click(overlay().getSaveButton());
    ASSERT_FALSE(overlay().isVisible()) << overlay().getMessage();
    const auto& kernel = processor->getProductKernel();
    EXPECT_EQ(kernel.currentTable->folder + "/" + kernel.currentTable->name, "Drawn/Mine");
    EXPECT_TRUE(DrawnTableStore::getTableFile("Mine").existsAsFile());
    const std::vector<float> drawn = sineThrough();
    EXPECT_NE(drawn, before);

    processor->getUndoManager().undo();
    EXPECT_EQ(kernel.currentTable->name, previous);
    EXPECT_EQ(sineThrough(), before);
    processor->getUndoManager().redo();
    EXPECT_EQ(kernel.currentTable->name, "Mine");
    EXPECT_EQ(sineThrough(), drawn);

    // The pen reopens a drawn table with its points; saving over a name asks first.
    const DrawnTable saved = *DrawnTableStore::open(DrawnTableStore::getTableFile("Mine")).table;
    openEditor();
    EXPECT_TRUE(overlay().getTable() == saved);
    EXPECT_EQ(overlay().getNameField().getText(), "Mine");
    dragCurve({0.5f, curve().evaluate(0.5f)}, {0.5f, -0.2f});
    click(overlay().getSaveButton());
    EXPECT_TRUE(overlay().isVisible());
    EXPECT_TRUE(overlay().getMessage().contains("exists")) << overlay().getMessage();
    click(overlay().getSaveButton());
    EXPECT_FALSE(overlay().isVisible());
    EXPECT_FALSE(*DrawnTableStore::open(DrawnTableStore::getTableFile("Mine")).table == saved);
}

// In a window on the display, with events through its peer as the system sends them: a drag of a point
// changes what a sine sounds like while the drag goes on, through the editor's own timer.
TEST_F(TableEditorFixture, InAWindowDraggingAPointChangesTheSoundWhileDragging)
{
    if (std::getenv("DISPLAY") == nullptr)
    {
        if (std::getenv("TELOMA_REQUIRE_DISPLAY") != nullptr)
            FAIL() << "no display, though TELOMA_REQUIRE_DISPLAY is set";
        GTEST_SKIP() << "no display";
    }
    juce::DocumentWindow window("Teloma", juce::Colours::black, 0, true);
    window.setUsingNativeTitleBar(false);
    window.setTitleBarHeight(0);
    window.setContentNonOwned(editor.get(), true);
    window.setTopLeftPosition(0, 0);
    window.setVisible(true);
    auto* peer = window.getPeer();
    ASSERT_NE(peer, nullptr);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(200);

    auto send = [&](juce::Component& c, juce::Point<float> local, juce::ModifierKeys mods)
    {
        const auto inPeer = peer->getComponent().getLocalPoint(&c, local);
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, inPeer, mods,
                               juce::MouseInputSource::defaultPressure, 0.0f,
                               juce::Time::currentTimeMillis());
    };
    const auto left = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
    auto& pen = tableView().getPenButton();
    send(pen, pen.getLocalBounds().getCentre().toFloat(), left);
    send(pen, pen.getLocalBounds().getCentre().toFloat(), {});
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    ASSERT_TRUE(overlay().isShowing());

    const std::vector<float> before = sineThrough();
    const auto& points = curve().getPoints();
    const size_t moved = points.size() / 3;
    const juce::Point<float> start = view().pointPosition(moved);
    send(view(), start, {});
    send(view(), start, left);
    std::vector<std::vector<float>> heard;
    const int swapsBefore = editor->getTableEditorController().getPreview().getSwapCount();
    const double dragStart = juce::Time::getMillisecondCounterHiRes();
    for (int step = 1; step <= 4; ++step)
    {
        send(view(), start + juce::Point<float>(0.0f, 0.06f * static_cast<float>(step * view().getHeight())),
             left);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(80); // the editor's timer plays the drawing
        heard.push_back(sineThrough());
    }
    // A second of steady dragging, an event every 10 ms: the editor's clock plays the drawing at most 30
    // times a second.
    const int swapsBeforeSteady = editor->getTableEditorController().getPreview().getSwapCount();
    const double steadyStart = juce::Time::getMillisecondCounterHiRes();
    for (int event = 0; event < 100; ++event)
    {
        const float y = 0.24f + 0.2f * std::sin(0.1f * static_cast<float>(event));
        send(view(), start + juce::Point<float>(0.0f, y * static_cast<float>(view().getHeight())), left);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    }
    const int steadySwaps =
        editor->getTableEditorController().getPreview().getSwapCount() - swapsBeforeSteady;
    const double steadySeconds = (juce::Time::getMillisecondCounterHiRes() - steadyStart) / 1000.0;
    std::cout << "steady drag: table replaced " << steadySwaps << " times in " << steadySeconds << " s ("
              << steadySwaps / steadySeconds << " per second)\n";
    EXPECT_LE(steadySwaps / steadySeconds, 30.5);
    // It keeps playing while the drag goes on (how often depends on the machine's load: a count, not a
    // rate).
    EXPECT_GE(steadySwaps, 3);
    send(view(), start + juce::Point<float>(0.0f, 0.24f * static_cast<float>(view().getHeight())), {});
    EXPECT_LT(curve().getPoints()[moved].y, points[moved].y + 1e-6f);
    EXPECT_NE(heard.front(), before) << "heard during the drag";
    EXPECT_NE(heard.back(), heard.front()) << "and it follows the drag";
    const int swaps = editor->getTableEditorController().getPreview().getSwapCount() - swapsBefore;
    const double seconds = (juce::Time::getMillisecondCounterHiRes() - dragStart) / 1000.0;
    std::cout << "table replaced " << swaps << " times in " << seconds << " s of dragging\n";
    EXPECT_GE(swaps, 2);
    EXPECT_LE(swaps / seconds, 30.5);
    window.setContentNonOwned(nullptr, false);
}
