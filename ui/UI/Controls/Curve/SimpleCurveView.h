#pragma once
// The time-shape curve of an LFO: the set curve, a faint second curve while modulation moves the
// value away from it, and a diagonal drag that bends it (double click returns to the default).

#include "UI/Controls/UIView.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

class SimpleCurveView : public UIView
{
public:
    // The curve's points for shape v in view coordinates: 100 steps from the lower left corner to the
    // upper right one.
    static juce::Path createCurve(float v, float width, float height);

    void attach(juce::AudioProcessorValueTreeState& tree, juce::RangedAudioParameter* shown,
                const std::atomic<float>* feedback);
    // Any thread: only marks the view for repainting.
    void setValue(float) { needsRepaint.store(true, std::memory_order_relaxed); }
    // Message thread: follows the modulated value and repaints what changed.
    void update();
    // The shape value in user units, and the modulated one (equal to it when unmodulated).
    float getValue() const;
    float getModulatedValue() const { return modulatedValue; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;

private:
    void paintCurve(juce::Graphics& g, float v, float alpha, bool isMain);
    void setParameterValue(float userValue);

    juce::AudioProcessorValueTreeState* tree = nullptr;
    juce::RangedAudioParameter* parameter = nullptr;
    float defaultValue = 0.0f;
    const std::atomic<float>* modulationFeedback = nullptr;
    std::atomic<bool> needsRepaint{true};
    float lastModulationFeedback = -1.0f;
    float modulatedValue = 0.0f;
    juce::Point<float> pressPosition;
    float pressValue = 0.0f;
    bool dragging = false;
    bool hovered = false;
};
