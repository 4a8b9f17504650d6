/*
 * Lets the user draw one keyframe of a DrawnTable: curve coordinates, with x and y running -1..1,
 * map to pixels the same way the table view draws a frame. Paint shows the snap grid, the other
 * keyframes faded, and the edited curve with its points and segment handles. Mouse gestures add,
 * drag, delete points and bend segments through their tension. onGestureStart fires before an edit
 * gesture and onChange after each change.
 */
#include "TableDrawingView.h"

#include "LookAndFeel/Quarne.h"

// The table may be null, which paint and the mouse handlers check; the keyframe index is used
// unchecked.
void TableDrawingView::setTable(DrawnTable* drawn, size_t index)
{
    table = drawn;
    keyframe = index;
    repaint();
}

DrawnCurve& TableDrawingView::curve()
{
    return table->getKeyframe(keyframe);
}

// For example, on a view 100 high, y = 1 lands at 5 px and y = -1 at 95 px.
juce::Point<float> TableDrawingView::toScreen(float x, float y) const
{
    // As the table view draws a frame: inputs across the width, outputs -1..1 over 90 % of the height.
    return {(x + 1.0f) * 0.5f * static_cast<float>(getWidth()),
            (0.5f - 0.45f * y) * static_cast<float>(getHeight())};
}

// The inverse of toScreen; the size is clamped to at least 1 so an empty view does not divide by
// zero. On a 200 by 100 view, (100, 50) gives (0, 0).
juce::Point<float> TableDrawingView::toCurve(juce::Point<float> screen) const
{
    const float w = std::max(1.0f, static_cast<float>(getWidth())),
                h = std::max(1.0f, static_cast<float>(getHeight()));
    return {screen.x / w * 2.0f - 1.0f, (0.5f - screen.y / h) / 0.45f};
}

juce::Point<float> TableDrawingView::pointPosition(size_t index) const
{
    const auto& p = table->getKeyframe(keyframe).getPoints()[index];
    return toScreen(p.x, p.y);
}

// A handle sits at the middle x of its segment, on the curve as evaluated there.
juce::Point<float> TableDrawingView::handlePosition(size_t segment) const
{
    const DrawnCurve& c = table->getKeyframe(keyframe);
    const float x = 0.5f * (c.getPoints()[segment].x + c.getPoints()[segment + 1].x);
    return toScreen(x, c.evaluate(x));
}

float TableDrawingView::getPointRadius() const
{
    return std::max(3.0f, 0.018f * static_cast<float>(getHeight()));
}

juce::Path TableDrawingView::curvePath(const DrawnCurve& c) const
{
    juce::Path path;
    // One segment per pixel column, with at least two.
    const int steps = std::max(2, getWidth());
    for (int i = 0; i <= steps; ++i)
    {
        const float x = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(steps);
        const auto p = toScreen(x, c.evaluate(x));
        if (i == 0)
            path.startNewSubPath(p);
        else
            path.lineTo(p);
    }
    return path;
}

void TableDrawingView::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    const float line = std::max(1.0f, 0.004f * h);
    g.fillAll(Quarne::blackScreen);
    // The snapping grid, its centre and quarter lines brighter.
    for (int i = 0; i <= 16; ++i)
    {
        const float v = -1.0f + static_cast<float>(i) * DrawnCurve::gridStep;
        g.setColour(juce::Colours::grey.withAlpha(i % 4 == 0 ? 0.6f : 0.2f));
        // Passing v as both coordinates gives the vertical line's x and the horizontal line's y in
        // one call.
        const auto a = toScreen(v, v);
        g.drawLine(a.x, 0.0f, a.x, h, 0.5f * line);
        g.drawLine(0.0f, a.y, w, a.y, 0.5f * line);
    }
    if (table == nullptr)
        return;
    for (size_t k = 0; k < table->getKeyframeCount(); ++k)
        if (k != keyframe)
        {
            g.setColour(Quarne::red.withAlpha(0.35f));
            g.strokePath(curvePath(table->getKeyframe(k)), juce::PathStrokeType(line));
        }
    const DrawnCurve& c = table->getKeyframe(keyframe);
    g.setColour(Quarne::white);
    g.strokePath(curvePath(c), juce::PathStrokeType(1.5f * line));
    const float r = getPointRadius();
    for (size_t s = 0; s + 1 < c.getPoints().size(); ++s)
    {
        const auto p = handlePosition(s);
        juce::Path diamond;
        diamond.addQuadrilateral(p.x, p.y - 0.8f * r, p.x + 0.8f * r, p.y, p.x, p.y + 0.8f * r,
                                 p.x - 0.8f * r, p.y);
        g.setColour(Quarne::yellow);
        g.strokePath(diamond, juce::PathStrokeType(line));
    }
    for (size_t i = 0; i < c.getPoints().size(); ++i)
    {
        const auto p = pointPosition(i);
        g.setColour(static_cast<int>(i) == draggedPoint ? Quarne::white : Quarne::red);
        g.fillEllipse(p.x - r, p.y - r, 2.0f * r, 2.0f * r);
    }
    g.setColour(Quarne::white);
    g.drawRect(getLocalBounds(), 1);
}

int TableDrawingView::pointAt(juce::Point<float> screen) const
{
    const auto& points = table->getKeyframe(keyframe).getPoints();
    int best = -1;
    // Picks the closest point within 1.6 radii; because of <=, an equally close later point wins.
    float nearest = 1.6f * getPointRadius();
    for (size_t i = 0; i < points.size(); ++i)
        if (const float d = pointPosition(i).getDistanceFrom(screen); d <= nearest)
        {
            nearest = d;
            best = static_cast<int>(i);
        }
    return best;
}

int TableDrawingView::handleAt(juce::Point<float> screen) const
{
    const size_t segments = table->getKeyframe(keyframe).getPoints().size() - 1;
    for (size_t s = 0; s < segments; ++s)
        if (handlePosition(s).getDistanceFrom(screen) <= 1.3f * getPointRadius())
            return static_cast<int>(s);
    return -1;
}

void TableDrawingView::changed()
{
    repaint();
    if (onChange)
        onChange();
}

// The order is: a right-click deletes the point under the pointer, a point starts a drag, a handle
// starts a bend, and otherwise a new point is added and dragged at once.
void TableDrawingView::mouseDown(const juce::MouseEvent& event)
{
    draggedPoint = draggedHandle = -1;
    if (table == nullptr)
        return;
    const auto at = event.position;
    const int point = pointAt(at);
    if (onGestureStart)
        onGestureStart();
    if (event.mods.isPopupMenu())
    {
        if (point >= 0 && curve().removePoint(point))
            changed();
        return;
    }
    if (point >= 0)
    {
        draggedPoint = point;
        return;
    }
    if (const int handle = handleAt(at); handle >= 0)
    {
        draggedHandle = handle;
        return;
    }
    auto v = toCurve(at);
    if (event.mods.isShiftDown())
        v = {DrawnCurve::snap(v.x), DrawnCurve::snap(v.y)};
    // A negative result means no point was added, and no change is reported.
    draggedPoint = curve().addPoint(v.x, v.y);
    if (draggedPoint >= 0)
        changed();
}

void TableDrawingView::mouseDrag(const juce::MouseEvent& event)
{
    if (table == nullptr)
        return;
    auto v = toCurve(event.position);
    if (event.mods.isShiftDown())
        v = {DrawnCurve::snap(v.x), DrawnCurve::snap(v.y)};
    if (draggedPoint >= 0)
    {
        // movePoint returns the point's index after the move, which is kept for the rest of the
        // drag.
        draggedPoint = curve().movePoint(draggedPoint, v.x, v.y);
        changed();
    }
    else if (draggedHandle >= 0)
    {
        // The handle follows the pointer vertically: the segment's middle passes through it.
        const auto& points = curve().getPoints();
        const auto& a = points[static_cast<size_t>(draggedHandle)];
        const auto& b = points[static_cast<size_t>(draggedHandle) + 1];
        // A flat segment has no height to place its middle in, so its handle is ignored.
        if (a.y == b.y)
            return;
        // The pointer's height as a fraction of the segment's rise: with a.y = 0 and b.y = 1, a
        // pointer at 0.25 gives 0.25.
        curve().setTension(draggedHandle, DrawnCurve::tensionThrough((v.y - a.y) / (b.y - a.y)));
        changed();
    }
}

void TableDrawingView::mouseUp(const juce::MouseEvent&)
{
    draggedPoint = draggedHandle = -1;
    repaint();
}

void TableDrawingView::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (table == nullptr)
        return;
    if (const int point = pointAt(event.position); point >= 0)
    {
        if (onGestureStart)
            onGestureStart();
        if (curve().removePoint(point))
            changed();
    }
}
