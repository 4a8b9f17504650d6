#pragma once
// The drawing of the waveshaper's transfer curve from the kernel's table display: the curve at the
// current position over a grid, or all frames stacked in depth ("3D"). Dragging sets the position
// (vertically) and the fold (horizontally).

#include "LookAndFeel/Quarne.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

class TableWaveshaperWindow : public juce::Component
{
public:
    static constexpr int pointsPerFrame = 400;
    static constexpr int maxFramesDrawn = 5;

    // The kernel's display points (pointsPerFrame per frame), its frame count and its two flags: a
    // new table (or a forced redraw) and a recomputed display. The flags are cleared here once read.
    void setTableData(const std::atomic<float>* display, const std::atomic<int>* frameCount,
                      std::atomic<bool>* tableChanged, std::atomic<bool>* foldDisplayChanged);
    // The parameters the drags set and their feedback values (modulated, normalised 0..1).
    void attach(juce::AudioProcessorValueTreeState& tree, juce::RangedAudioParameter* position,
                juce::RangedAudioParameter* fold, const std::atomic<float>* positionFeedback,
                const std::atomic<float>* foldFeedback);
    void setMainColor(juce::Colour colour);
    void setVisualisationMode(bool stackedView);
    bool isStacked() const { return stacked; }

    // Message thread: drops the drawings whose data changed and repaints only then.
    void update();

    // The wave at position p (0..1) in component coordinates, one point per display point.
    juce::Path createWave(float p) const;
    // The cached drawings, built on first use after a change.
    const juce::Path& getCurrentPath();
    const juce::Path& getTablePath();
    int getFramesDrawn() const { return framesDrawn; }
    float getShownPosition() const { return lastPosition; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    float screenY(float value, float depth) const;
    void setFromPointer(juce::Point<float> p);

    juce::AudioProcessorValueTreeState* tree = nullptr;
    juce::Colour mainColour = Quarne::blue;
    juce::RangedAudioParameter* positionParameter = nullptr;
    juce::RangedAudioParameter* foldParameter = nullptr;
    const std::atomic<float>* positionValue = nullptr;
    const std::atomic<float>* foldValue = nullptr;
    const std::atomic<float>* display = nullptr;
    const std::atomic<int>* frameCountSource = nullptr;
    std::atomic<bool>* tableChanged = nullptr;
    std::atomic<bool>* foldDisplayChanged = nullptr;

    juce::Path gridPath, tablePath, currentPath;
    int frameCount = 2;
    int framesDrawn = 2;
    float lastPosition = 0.0f;
    float lastFold = 0.0f;
    bool stacked = false;
    bool dragging = false;
};
