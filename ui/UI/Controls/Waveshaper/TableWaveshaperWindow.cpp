/*
 * Draws one waveshaper table frame as a white curve over a cached background image. In flat mode
 * the background is a grid; in stacked mode it is a perspective stack of evenly spaced frames. A
 * click or drag sets position (vertical) and fold (horizontal). The frame points come from a
 * shared atomic array holding pointsPerFrame values for each frame. update, called on every editor
 * tick, reads the table-changed flag, the position feedback and the refresh callback, then picks
 * either a full redraw or a repaint of only the columns where the curve moved.
 */
#include "TableWaveshaperWindow.h"

#include "LookAndFeel/CommonLookAndFeel.h"
#include "UI/Drawing/CurveChange.h"
#include "UI/Drawing/PaintBehind.h"

#include <algorithm>
#include <cmath>

TableWaveshaperWindow::TableWaveshaperWindow()
{
    // The widget is marked opaque because its cached background, which starts with paintBehind, is
    // drawn over its whole area.
    setOpaque(true);
}

void TableWaveshaperWindow::setTableData(const std::atomic<float>* points, const std::atomic<int>* frames,
                                         std::atomic<bool>* newTable)
{
    display = points;
    frameCountSource = frames;
    tableChanged = newTable;
    // Raising the flag makes the next update read the frame count and redraw everything.
    if (tableChanged != nullptr)
        tableChanged->store(true);
}

void TableWaveshaperWindow::setDisplayRefresh(std::function<bool(const std::vector<int>&)> refresh)
{
    refreshDisplay = std::move(refresh);
}

void TableWaveshaperWindow::attach(juce::AudioProcessorValueTreeState& t,
                                   juce::RangedAudioParameter* position, juce::RangedAudioParameter* fold,
                                   const std::atomic<float>* positionFeedback)
{
    tree = &t;
    positionParameter = position;
    foldParameter = fold;
    positionValue = positionFeedback;
}

void TableWaveshaperWindow::setMainColor(juce::Colour colour)
{
    mainColour = colour;
    // The stacked table is drawn in the accent colour inside the cached background, so that image
    // has to be rebuilt.
    background.invalidate();
    repaint();
}

void TableWaveshaperWindow::setVisualisationMode(bool stackedView)
{
    stacked = stackedView;
    // A mode change goes through the table flag, so the next update rebuilds the background and
    // the curve.
    if (tableChanged != nullptr)
        tableChanged->store(true);
}

void TableWaveshaperWindow::update()
{
    bool redraw = false;
    if (tableChanged != nullptr && tableChanged->exchange(false, std::memory_order_acquire))
    {
        // The count is at least 1 frame; a missing source also counts as 1.
        frameCount = std::max(frameCountSource != nullptr ? frameCountSource->load() : 1, 1);
        // The stack draws at most maxFramesDrawn frames, however many the table holds.
        framesDrawn = std::min(frameCount, maxFramesDrawn);
        redraw = true;
    }
    bool moved = false;
    if (positionValue != nullptr)
    {
        const float position = positionValue->load(std::memory_order_relaxed);
        moved = position != lastPosition;
        lastPosition = position;
    }
    // The callback gets the sorted frame indices about to be drawn and reports whether their
    // display data changed.
    const bool newDisplay = refreshDisplay != nullptr && refreshDisplay(getFramesShown());
    if (newDisplay)
        tablePath.clear();
    // In flat mode new data only changes the curve; in stacked mode the frames in the background
    // changed too, so the background is rebuilt.
    redraw = redraw || (newDisplay && stacked);
    if (redraw)
    {
        tablePath.clear();
        background.invalidate();
    }
    // Only a full redraw repaints everything; a moved or refreshed curve repaints just the changed
    // columns.
    if (redraw || newDisplay || moved)
        showCurve(redraw);
}

TableWaveshaperWindow::Frames TableWaveshaperWindow::framesAt(float p) const
{
    // With 5 frames and p = 0.6, f = 2.4, giving frames 2 and 3 with weight 0.4; p = 1 gives f =
    // 4, so low and high are both 4; a single frame gives f = 0.
    const float f = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(frameCount - 1);
    const int low = std::min(static_cast<int>(std::floor(f)), frameCount - 1);
    const int high = std::min(static_cast<int>(std::ceil(f)), frameCount - 1);
    return {low, high, f - static_cast<float>(low)};
}

std::vector<float> TableWaveshaperWindow::stackedPositions() const
{
    std::vector<float> positions;
    // With 5 frames drawn the step is 0.25, giving positions 0, 0.25, 0.5, 0.75 and 1. With one
    // frame the step of 2 leaves only position 0.
    const float step = framesDrawn > 1 ? 1.0f / static_cast<float>(framesDrawn - 1) : 2.0f;
    for (int k = 0; static_cast<float>(k) * step <= 1.0f; ++k)
        positions.push_back(static_cast<float>(k) * step);
    return positions;
}

std::vector<int> TableWaveshaperWindow::getFramesShown() const
{
    // The current position comes first. In stacked mode the stack's positions follow, and each
    // position adds both frames around it.
    std::vector<float> positions{lastPosition};
    if (stacked)
    {
        const auto waves = stackedPositions();
        positions.insert(positions.end(), waves.begin(), waves.end());
    }
    std::vector<int> frames;
    for (float p : positions)
    {
        const Frames around = framesAt(p);
        frames.push_back(around.low);
        frames.push_back(around.high);
    }
    // Sorting, then removing neighbouring duplicates, leaves each frame index once.
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    return frames;
}

float TableWaveshaperWindow::screenY(float value, float depth) const
{
    const float h = static_cast<float>(getHeight());
    if (!stacked)
        return (0.5f - 0.45f * value) * h;
    const auto n = static_cast<float>(framesDrawn);
    // The depth sets each frame's baseline, and the amplitude shrinks as 0.38/n. With n = 4, depth
    // 1 (p = 0) sits at 5/6 of the height and depth 0 (p = 1) at 1/6, so p = 0 is drawn lowest.
    return (-0.38f * value / n + (depth * n + 1.0f) / (n + 2.0f)) * h;
}

std::vector<float> TableWaveshaperWindow::waveHeights(float p) const
{
    std::vector<float> heights;
    if (display == nullptr)
        return heights;
    const Frames around = framesAt(p);
    // A single frame sits at mid depth; otherwise higher positions sit further back and higher up.
    const float depth = frameCount == 1 ? 0.5f : 1.0f - p;
    heights.reserve(pointsPerFrame);
    for (int i = 0; i < pointsPerFrame; ++i)
    {
        // Frame k's points start at index k × pointsPerFrame in the shared array.
        const float low = display[around.low * pointsPerFrame + i].load(std::memory_order_relaxed);
        const float high = display[around.high * pointsPerFrame + i].load(std::memory_order_relaxed);
        // The two frames are blended linearly: with weight 0.4 the result is 0.6 of low plus 0.4
        // of high.
        heights.push_back(screenY(low * (1.0f - around.weight) + high * around.weight, depth));
    }
    return heights;
}

juce::Path TableWaveshaperWindow::pathThrough(const std::vector<float>& heights) const
{
    juce::Path path;
    const float w = static_cast<float>(getWidth());
    for (size_t i = 0; i < heights.size(); ++i)
    {
        // Point i is placed at i/pointsPerFrame of the width.
        const juce::Point<float> point(static_cast<float>(i) / static_cast<float>(pointsPerFrame) * w,
                                       heights[i]);
        if (i == 0)
            path.startNewSubPath(point);
        else
            path.lineTo(point);
    }
    return path;
}

juce::Path TableWaveshaperWindow::createWave(float p) const
{
    return pathThrough(waveHeights(p));
}

void TableWaveshaperWindow::showCurve(bool everything)
{
    std::vector<float> heights = waveHeights(lastPosition);
    // The old and new heights, the column width and the stroke width plus 2 pixels go to
    // CurveChange, which decides which areas need repainting.
    auto changed = CurveChange::between(
        currentHeights, heights, static_cast<float>(getWidth()) / pointsPerFrame, getWidth(), repaintColumns,
        1.5f * CommonLookAndFeel::of(*this).getLineWidth() + 2.0f);
    // A full redraw overrides whatever areas were found.
    changed.everything = changed.everything || everything;
    CurveChange::repaint(*this, changed);
    currentHeights = std::move(heights);
    currentPath = pathThrough(currentHeights);
    // Clearing the outline makes the next paint stroke the new path again.
    currentOutline.clear();
}

const juce::Path& TableWaveshaperWindow::getCurrentPath()
{
    // Empty heights, after resized or before the first update, are rebuilt on demand from the last
    // position.
    if (currentHeights.empty())
    {
        currentHeights = waveHeights(lastPosition);
        currentPath = pathThrough(currentHeights);
        currentOutline.clear();
    }
    return currentPath;
}

const juce::Path& TableWaveshaperWindow::getTablePath()
{
    // The stack is built lazily and rebuilt after update or resized clears it.
    if (tablePath.isEmpty())
        for (float p : stackedPositions())
            tablePath.addPath(createWave(p));
    return tablePath;
}

void TableWaveshaperWindow::resized()
{
    // Every cache that depends on the size is dropped, since heights and x positions scale with
    // it.
    tablePath.clear();
    background.invalidate();
    currentHeights.clear();
    currentPath.clear();
    currentOutline.clear();
}

void TableWaveshaperWindow::paint(juce::Graphics& g)
{
    // Everything but the current curve is one image, drawn again only when it changes.
    background.draw(g, getWidth(), getHeight(), [this](juce::Graphics& layer) { paintBackground(layer); });
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // The outline is stroked at the physical pixel scale and rebuilt when that scale changes, for
    // example on a display of another density.
    if (currentOutline.isEmpty() || scale != outlineScale)
    {
        // What strokePath would draw, kept until the curve moves.
        juce::PathStrokeType(1.5f * CommonLookAndFeel::of(*this).getLineWidth(), juce::PathStrokeType::curved)
            .createStrokedPath(currentOutline, getCurrentPath(), {}, scale);
        outlineScale = scale;
    }
    g.setColour(juce::Colours::white);
    // Filling the pre-stroked outline draws what strokePath would, without stroking again on each
    // paint.
    g.fillPath(currentOutline);
}

void TableWaveshaperWindow::paintBackground(juce::Graphics& g)
{
    paintBehind(*this, g);
    const auto bounds = getLocalBounds().toFloat();
    const float line = CommonLookAndFeel::of(*this).getLineWidth();
    if (stacked)
    {
        g.setColour(mainColour);
        g.strokePath(getTablePath(), juce::PathStrokeType(line));
    }
    else
    {
        juce::Path grid;
        // Grid lines are drawn at the quarter, half and three-quarter points across and down.
        for (float k : {0.25f, 0.5f, 0.75f})
        {
            grid.startNewSubPath(bounds.getWidth() * k, 0.0f);
            grid.lineTo(bounds.getWidth() * k, bounds.getHeight());
            grid.startNewSubPath(0.0f, bounds.getHeight() * k);
            grid.lineTo(bounds.getWidth(), bounds.getHeight() * k);
        }
        g.setColour(juce::Colours::grey);
        g.strokePath(grid, juce::PathStrokeType(0.5f * line));
    }
    // White like the curve: below it, the frame looks the same as over it.
    g.setColour(juce::Colours::white);
    g.drawRect(bounds, CommonLookAndFeel::of(*this).getRectLineWidth());
}

void TableWaveshaperWindow::setFromPointer(juce::Point<float> p)
{
    // y is flipped so the top edge gives 1 and the bottom 0; both fractions are clamped, so
    // dragging outside stays at the ends.
    const float y = std::clamp(1.0f - p.y / static_cast<float>(getHeight()), 0.0f, 1.0f);
    const float x = std::clamp(p.x / static_cast<float>(getWidth()), 0.0f, 1.0f);
    for (auto [parameter, fraction] : {std::pair{positionParameter, y}, std::pair{foldParameter, x}})
    {
        const auto range = parameter->getNormalisableRange();
        // The fraction is mapped into user units before normalising, so on a skewed range the
        // pointer moves linearly in user units; with a range of 0 to 10, a fraction of 0.5 sets 5.
        parameter->setValueNotifyingHost(
            parameter->convertTo0to1(range.start + fraction * (range.end - range.start)));
    }
}

void TableWaveshaperWindow::mouseDown(const juce::MouseEvent& event)
{
    // Popup-menu clicks are left to the container's right-click handling, and nothing happens
    // before both parameters are attached.
    if (event.mods.isPopupMenu() || positionParameter == nullptr || foldParameter == nullptr)
        return;
    // One undo transaction covers the whole drag.
    if (tree != nullptr && tree->undoManager != nullptr)
        tree->undoManager->beginNewTransaction();
    // The flag limits drags and releases to presses that began change gestures, so each begin gets
    // exactly one end.
    dragging = true;
    positionParameter->beginChangeGesture();
    foldParameter->beginChangeGesture();
    setFromPointer(event.position);
}

void TableWaveshaperWindow::mouseDrag(const juce::MouseEvent& event)
{
    if (dragging)
        setFromPointer(event.position);
}

void TableWaveshaperWindow::mouseUp(const juce::MouseEvent&)
{
    if (!dragging)
        return;
    dragging = false;
    positionParameter->endChangeGesture();
    foldParameter->endChangeGesture();
}
