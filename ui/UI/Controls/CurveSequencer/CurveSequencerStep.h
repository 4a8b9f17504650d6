#pragma once
// One step of the motion sequencer editor: its level and curve drawn as a ramp over the step, its
// randomness range, the playhead while it plays, and the footer with the curve icon. Follows its
// value and curve parameters (listener on any thread, applied in update()).

#include "Common/Parameters/Parameter.h"
#include "CurveSequencerStepDelegate.h"
#include "CurveSequencerStepFooter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

class CurveSequencerStep : public juce::Component, private juce::AudioProcessorValueTreeState::Listener
{
public:
    CurveSequencerStep(int index, Parameter* valueParameter, Parameter* curveParameter);
    ~CurveSequencerStep() override;

    void attach(juce::AudioProcessorValueTreeState& tree);
    void setDelegate(CurveSequencerStepDelegate* d) { delegate = d; }
    void setValueAreaFraction(float fraction);

    // Gestures (message thread): the level 0..1 over the value parameter's range, and the curve.
    void setValue(float v);
    void setCurve(int c);

    int getIndex() const { return index; }
    float getValue() const { return value; }
    int getCurve() const { return curve; }
    float getNextValue() const { return nextValue; }
    bool hasCurveParameter() const { return curveParameter != nullptr; }
    Parameter* getValueParameter() const { return valueParameter; }
    Parameter* getCurveParameter() const { return curveParameter; }

    void setNextValue(float v);
    void setRandomRange(float range);
    void setReferenceValue(float reference);
    void setColour(juce::Colour c);
    void setIsGrey(bool grey);
    // phase < 0: not playing.
    void setPlayhead(float phase, float level);
    float getPlayheadPhase() const { return playheadPhase; }

    // Applies parameter changes that arrived since the last call; repaints and tells the delegate.
    void update();

    // The level line over the value area: from the start level to the end level of the curve.
    juce::Path createLevelPath() const;
    float getValueAreaHeight() const { return valueAreaFraction * static_cast<float>(getHeight()); }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void parameterChanged(const juce::String& parameterID, float newValue) override;
    // The strip the playhead's line and dot cover, empty when not playing.
    juce::Rectangle<float> playheadBounds() const;
    static void write(juce::RangedAudioParameter* p, float userValue);

    const int index;
    Parameter* const valueParameter;
    Parameter* const curveParameter;
    juce::AudioProcessorValueTreeState* tree = nullptr;
    juce::RangedAudioParameter* valueTreeParameter = nullptr;
    juce::RangedAudioParameter* curveTreeParameter = nullptr;
    CurveSequencerStepDelegate* delegate = nullptr;
    CurveSequencerStepFooter footer;

    float value = 0.0f;
    int curve = 0;
    float nextValue = 0.0f;
    float randomRange = 0.0f;
    float referenceValue = 0.5f;
    float valueAreaFraction = 1.0f;
    float playheadPhase = -1.0f;
    float playheadValue = 0.0f;
    bool greyed = false;
    juce::Colour colour;

    std::atomic<float> pendingValue{0.0f};
    std::atomic<int> pendingCurve{0};
    std::atomic<bool> needsRepaint{false};
};
