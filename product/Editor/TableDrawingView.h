#pragma once
// The table editor's drawing area: the curve of one keyframe with its points and the tension handles
// in the middle of its segments, the other keyframes faint behind it. Click adds a point, drag moves
// it, double-click or right-click removes it; a handle's drag bends its segment; shift snaps to the grid.

#include "DrawnTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class TableDrawingView : public juce::Component
{
public:
    // The table drawn on (not owned) and the keyframe edited.
    void setTable(DrawnTable* table, size_t keyframe);
    size_t getKeyframe() const { return keyframe; }

    // Called before a gesture changes the table (one undo step each), and after every change.
    std::function<void()> onGestureStart;
    std::function<void()> onChange;

    // Where the view draws a curve point (input x, output y), and back.
    juce::Point<float> toScreen(float x, float y) const;
    juce::Point<float> toCurve(juce::Point<float> screen) const;
    juce::Point<float> pointPosition(size_t index) const;
    // The handle of the segment from point `segment` to the next, on the curve at the segment's middle.
    juce::Point<float> handlePosition(size_t segment) const;
    float getPointRadius() const;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

private:
    DrawnCurve& curve();
    juce::Path curvePath(const DrawnCurve& c) const;
    int pointAt(juce::Point<float> screen) const;
    int handleAt(juce::Point<float> screen) const;
    void changed();

    DrawnTable* table = nullptr;
    size_t keyframe = 0;
    int draggedPoint = -1;
    int draggedHandle = -1;
};
