#pragma once
// The combined magnitude response of two biquad filters over a logarithmic frequency axis, a darker
// curve for their modulated settings, a draggable handle and a readout per active filter.
// Filter index 0 is the first group given (filter 2 of the product), index 1 the second.
// Each filter is drawn as one section, as its knobs read (a +12 dB bell peaks at +12 dB), whatever
// number of sections the processing runs.
// While only the modulated settings move, only the modulated curve is computed again and only the
// columns where it moved are drawn again, mostly from images of what does not move. The view is opaque:
// it draws the window's background behind it itself.

#include "Common/ProcessBlock/Filters/BiquadCoefficients.h"
#include "FilterParameterGroup.h"
#include "UI/Controls/UIView.h"
#include "UI/Drawing/CachedLayer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

class DoubleFilterView : public UIView, private juce::AudioProcessorValueTreeState::Listener
{
public:
    static constexpr float minFrequency = 12.0f;
    static constexpr float octaves = 11.0f;
    static constexpr float dbRange = 24.0f;
    static constexpr float maxFrequency = 21940.299f;
    // The modulated curve often moves in part of the width only: only the columns where it moved are
    // drawn again.
    static constexpr int repaintColumns = 4;

    DoubleFilterView(FilterParameterGroup filter2, FilterParameterGroup filter1);
    ~DoubleFilterView() override;

    // feedback: frequency (note number), resonance and gain (dB) of filter 0, then of filter 1.
    void attach(juce::AudioProcessorValueTreeState& tree, std::array<const std::atomic<float>*, 6> feedback);
    // Any thread: store and mark for repainting.
    void setCurrentState(int index, bool active);
    void setType(int index, int type);
    // Message thread: the rate at which the filters run; the drawn response is theirs at this rate.
    void setSampleRate(double rate);
    // Message thread: follows parameter, state, type and feedback changes; repaints only on a change.
    void update();

    // The squared magnitude of one section at the frequency whose angle w has this cosine.
    static double squaredMagnitude(const BiquadCoefficients& c, double cosine);
    static float xOfFrequency(float f, float width);
    static float frequencyOfX(float x, float width);
    static float yOfDecibels(float db, float height);

    // The drawn paths (built on first use after a change): the response, from (0, H) through one point
    // per pixel column back to (W, H), and the same for the modulated settings.
    const juce::Path& getResponsePath();
    const juce::Path& getModulatedPath();
    juce::Point<float> getHandlePosition(int index) const
    {
        return handlePositions[static_cast<size_t>(index)];
    }
    const juce::Label& getReadout(int index) const { return labels[static_cast<size_t>(index)]; }

    void setMainColor(juce::Colour colour) override;
    void setIsGrey(bool grey) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;

private:
    // One filter's settings for drawing: frequency in Hz and the two decibel values.
    struct Settings
    {
        float frequency, resonance, gain;
    };

    void parameterChanged(const juce::String& parameterID, float newValue) override;
    Settings currentSettings(int index) const;
    Settings modulatedSettings(int index) const;
    // The response's height at every pixel column, and the closed path through them.
    std::vector<float> responseHeights(const std::array<Settings, 2>& settings);
    juce::Path pathThrough(const std::vector<float>& heights) const;
    // The set settings changed: everything is drawn again.
    void settingsChanged();
    // Only the modulated settings changed: the modulated curve is drawn again where it moved.
    void modulationChanged();
    bool drawsModulation() const { return !isGrey && feedback[0] != nullptr; }
    // What lies below the modulated curve's stroke, with or without the modulated fill.
    void paintBelow(juce::Graphics& g, bool withModulation);
    // The handles that the clip reaches.
    void paintHandles(juce::Graphics& g);
    float secondValue(int index, const Settings& s) const;
    juce::RangedAudioParameter* secondParameter(int index) const;
    void updateHandlesAndReadouts();
    int nearestHandle(juce::Point<float> p) const;

    std::array<FilterParameterGroup, 2> groups;
    juce::AudioProcessorValueTreeState* tree = nullptr;
    std::array<juce::RangedAudioParameter*, 2> frequencyParameters{}, resonanceParameters{}, gainParameters{};
    std::array<std::atomic<bool>, 2> active{};
    std::array<std::atomic<int>, 2> types{};
    std::array<const std::atomic<float>*, 6> feedback{};
    std::array<float, 6> lastFeedback{};
    double sampleRate = 44100.0;
    std::atomic<bool> needsRepaint{true};

    std::array<juce::Point<float>, 2> handlePositions;
    juce::Path responsePath, modulatedPath, modulatedOutline;
    std::vector<float> modulatedHeights;
    std::vector<double> columnCosines;
    double cosinesRate = 0.0;
    float outlineScale = 0.0f;
    CachedLayer outside{true}, inside{true};
    std::array<juce::Label, 2> labels;
    std::array<juce::Colour, 2> handleColours;
    bool dragging = false;
    int draggedHandle = 0;
    juce::RangedAudioParameter* draggedSecond = nullptr;
    bool hovered = false;
    int hoveredHandle = 0;
};
