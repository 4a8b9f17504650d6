#pragma once
// One or two vertical bars drawn from the kernel's feedback values: levels on a linear dB scale, or
// plain 0..1 and bipolar -1..1 signals. Repaints only when a shown value changed.

#include "UI/Controls/UIView.h"

#include <array>
#include <atomic>

class PeakMeterView : public UIView
{
public:
    void setValues(const std::atomic<float>* feedback) { values = feedback; }
    void setIsStereo(bool stereo) { isStereo = stereo; }
    void setForceAdapt(bool adapt) { forceAdapt = adapt; }
    void setIsSymmetric(bool symmetric) { isSymmetric = symmetric; }
    void setIsDecibel(bool decibel) { isDecibel = decibel; }
    void setIsUp(bool up) { isUp = up; }

    // Reads the feedback values and repaints when one of them or the bar count changed.
    void update();
    void paint(juce::Graphics& g) override;

    // The background area of bar i of n and the filled part for feedback value m, in view coordinates.
    juce::Rectangle<float> getBarArea(int i, int n) const;
    juce::Rectangle<float> getFilledArea(int i, int n, float m) const;

private:
    // How much of the bar stays empty (decibel or plain) or the signed fill (symmetric).
    float fraction(float m) const;
    int barCount() const { return isStereo ? 2 : 1; }

    bool isStereo = false;
    bool forceAdapt = true;
    bool isSymmetric = false;
    bool isDecibel = true;
    bool isUp = false;
    const std::atomic<float>* values = nullptr;
    std::array<float, 2> lastValues{-1.0f, -1.0f};
    bool lastStereo = false;
};
