#pragma once
// The drawing of the waveshaper's transfer curve from the kernel's table display: the curve at the
// current position over a grid, or all frames stacked in depth ("3D"). Dragging sets the position
// (vertically) and the fold (horizontally). Opaque: it draws the window's background behind it itself,
// with everything but the current curve, into an image.

#include "LookAndFeel/Quarne.h"
#include "UI/Drawing/CachedLayer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <vector>

class TableWaveshaperWindow : public juce::Component
{
public:
    static constexpr int pointsPerFrame = 400;
    static constexpr int maxFramesDrawn = 5;
    // A moving curve is drawn again in the columns where it moved (see CurveChange).
    static constexpr int repaintColumns = 4;

    TableWaveshaperWindow();

    // The kernel's display points (pointsPerFrame per frame), its frame count and the flag it raises
    // for a new table (cleared here once read).
    void setTableData(const std::atomic<float>* display, const std::atomic<int>* frameCount,
                      std::atomic<bool>* tableChanged);
    // What brings the display of the given frames up to date (the fold or its mode may have moved): true
    // when any of them changed. Each update asks it for the frames the drawing reads.
    void setDisplayRefresh(std::function<bool(const std::vector<int>&)> refresh);
    // The parameters the drags set and the position's feedback value (modulated, normalised 0..1).
    void attach(juce::AudioProcessorValueTreeState& tree, juce::RangedAudioParameter* position,
                juce::RangedAudioParameter* fold, const std::atomic<float>* positionFeedback);
    void setMainColor(juce::Colour colour);
    void setVisualisationMode(bool stackedView);
    bool isStacked() const { return stacked; }

    // Message thread: follows the table, the position and the display, and repaints only what changed.
    void update();
    // The frames the drawing reads: the two around the shown position and, stacked, those of every wave.
    std::vector<int> getFramesShown() const;

    // The wave at position p (0..1) in component coordinates, one point per display point.
    juce::Path createWave(float p) const;
    // The drawings, built on first use after a change.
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
    // The two frames around position p and the weight of the upper one.
    struct Frames
    {
        int low, high;
        float weight;
    };
    Frames framesAt(float p) const;
    std::vector<float> stackedPositions() const;
    float screenY(float value, float depth) const;
    // The heights of the wave at position p, one per display point.
    std::vector<float> waveHeights(float p) const;
    juce::Path pathThrough(const std::vector<float>& heights) const;
    // Rebuilds the current curve and repaints where it moved, or everything.
    void showCurve(bool everything);
    void paintBackground(juce::Graphics& g);
    void setFromPointer(juce::Point<float> p);

    juce::AudioProcessorValueTreeState* tree = nullptr;
    juce::Colour mainColour = Quarne::blue;
    juce::RangedAudioParameter* positionParameter = nullptr;
    juce::RangedAudioParameter* foldParameter = nullptr;
    const std::atomic<float>* positionValue = nullptr;
    const std::atomic<float>* display = nullptr;
    const std::atomic<int>* frameCountSource = nullptr;
    std::atomic<bool>* tableChanged = nullptr;
    std::function<bool(const std::vector<int>&)> refreshDisplay;

    // The window's background with the grid or the stacked frames, and the frame around them.
    CachedLayer background{true};
    juce::Path tablePath, currentPath, currentOutline;
    std::vector<float> currentHeights;
    float outlineScale = 0.0f;
    int frameCount = 2;
    int framesDrawn = 2;
    float lastPosition = 0.0f;
    bool stacked = false;
    bool dragging = false;
};
