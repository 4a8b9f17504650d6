#pragma once
// The layer over the sequencer steps: draws the level lines, the column separators and the footer
// line, and turns mouse gestures into step levels (drawn, optionally snapped to the lines) and curves
// (painted across footers, or cycled by a click on a footer).

#include "CurveSequencerStep.h"

#include <memory>
#include <vector>

class CurveSequencerGrid : public juce::Component
{
public:
    struct Line
    {
        float value;        // 0..1 over the value area
        juce::String label; // drawn at the right end of the line; empty for none
        float alpha;
    };

    CurveSequencerGrid();

    void setTree(juce::AudioProcessorValueTreeState* t) { tree = t; }
    void setSteps(std::vector<CurveSequencerStep*> shown) { steps = std::move(shown); }
    void setValueAreaFraction(float fraction);
    float getValueAreaFraction() const { return valueAreaFraction; }
    void setSnap(bool on) { snap = on; }
    void setLines(std::vector<Line> newLines);
    const std::vector<Line>& getLines() const { return lines; }
    void setReferenceValue(float v) { referenceValue = v; }
    float getReferenceValue() const { return referenceValue; }
    void setLength(int n);
    void setIsGrey(bool grey);

    // The level for a pointer at height y of the grid: clamped to 0..1, snapped when snap is on.
    float levelAt(float y) const;
    int stepAt(float x) const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    float valueAreaHeight() const { return valueAreaFraction * static_cast<float>(getHeight()); }
    void drawLevels(juce::Point<float> from, juce::Point<float> to);

    juce::AudioProcessorValueTreeState* tree = nullptr;
    std::vector<CurveSequencerStep*> steps;
    std::vector<Line> lines;
    std::vector<std::unique_ptr<juce::Label>> labels;
    float valueAreaFraction = 1.0f;
    bool snap = false;
    float referenceValue = 1.0f;
    int length = 16;
    bool greyed = false;
    bool pressed = false;
    bool pressedInFooter = false;
    int pressedStep = -1;
    juce::Point<float> lastPosition;
};
