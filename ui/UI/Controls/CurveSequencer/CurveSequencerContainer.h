#pragma once
// The motion sequencer editor: one column per active step with its curve, level, randomness and
// playhead, a grid for drawing levels and curves, the reset to the reference level, and the colouring
// of the steps by beat groups.

#include "CurveSequencerGrid.h"
#include "CurveSequencerStep.h"
#include "UI/Controls/UIContainer.h"

#include <atomic>
#include <memory>
#include <vector>

class CurveSequencerContainer : public UIContainer, public CurveSequencerStepDelegate
{
public:
    // first and extras: the step value parameters, then (when there are 32) the step curve parameters.
    CurveSequencerContainer(Parameter* first, std::vector<Parameter*> extras, std::string title);

    void attach(juce::AudioProcessorValueTreeState& tree) override;
    // The playhead from the feedback values, then the steps' pending parameter changes.
    void update() override;
    void setMainColor(juce::Colour colour) override;
    void setIsGrey(bool grey) override;
    void resized() override;

    void setSequencerLength(int n);
    void setResolution(float stepsPerBeat);
    void setSnap(bool on) { grid.setSnap(on); }
    void setRandomness(float r);
    void setLines(std::vector<CurveSequencerGrid::Line> lines) { grid.setLines(std::move(lines)); }
    // The level reset() gives every step, and the level the steps' fill closes on.
    void setReferenceValues(float resetLevel, float fillLevel);
    // The sequencer's play position in steps (element 0) and its output 0..1 (element 1).
    void setFeedback(const std::atomic<float>* positionAndValue) { feedback = positionAndValue; }
    // Every step, shown or not, to the reset level: one undoable step.
    void reset();

    void onValueSet(int index, float value) override;

    int getLength() const { return length; }
    size_t getStepCount() const { return steps.size(); }
    CurveSequencerStep& getStep(size_t i) { return *steps[i]; }
    CurveSequencerGrid& getGrid() { return grid; }

protected:
    std::vector<ControlParameter> getControlParameters() override;

private:
    void recolour();
    void linkNextValues();

    std::vector<std::unique_ptr<CurveSequencerStep>> steps;
    CurveSequencerGrid grid;
    juce::AudioProcessorValueTreeState* tree = nullptr;
    int length = 16;
    float resolution = 1.0f;
    const std::atomic<float>* feedback = nullptr;
    int playingStep = -1;
};
