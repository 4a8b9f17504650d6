#pragma once
// One or two vertical bars drawn from the kernel's feedback values: levels on a linear dB scale, or
// plain 0..1 and bipolar -1..1 signals. Repaints only the strips where a shown value moved the fill.

#include "UI/Controls/UIView.h"

#include <array>
#include <atomic>

class PeakMeterView : public UIView
{
public:
    void setValues(const std::atomic<float>* feedback);
    void setIsStereo(bool stereo) { isStereo = stereo; }
    void setForceAdapt(bool adapt) { forceAdapt = adapt; }
    void setIsSymmetric(bool symmetric) { isSymmetric = symmetric; }
    void setIsDecibel(bool decibel) { isDecibel = decibel; }
    void setIsUp(bool up) { isUp = up; }

    // Reads the feedback values; repaints where the fill of a bar changed, or all when the bar count did.
    void update();
    void paint(juce::Graphics& g) override;

    // The background area of bar i of n and the filled part for feedback value m, in view coordinates.
    juce::Rectangle<float> getBarArea(int i, int n) const;
    juce::Rectangle<float> getFilledArea(int i, int n, float m) const;

private:
    // How much of the bar stays empty (decibel or plain) or the signed fill (symmetric).
    float fraction(float m) const;
    // Repaints the rows the fill covers in one drawing and not in the other.
    void repaintDifference(juce::Rectangle<float> before, juce::Rectangle<float> after);
    int barCount() const { return isStereo ? 2 : 1; }

    bool isStereo = false;
    bool forceAdapt = true;
    bool isSymmetric = false;
    bool isDecibel = true;
    bool isUp = false;
    const std::atomic<float>* values = nullptr;
    // The values drawn: the last ones update() read.
    std::array<float, 2> lastValues{};
    bool lastStereo = false;
};
