#pragma once
// What a preset folds back in each quality, as a picture: a -6 dBFS sine at 48 kHz rendered through the
// processor, its spectrum measured as bench/aliasing measures it, and one panel per quality with the
// harmonics and the folded components in the palette's two colours, in Hz and dB.

#include "../../tests/common/Aliasing.h"
#include "Brantor2Processor.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace QualitySpectrum
{
constexpr double sampleRate = 48000.0;

struct Panel
{
    Quality quality = Quality::off;
    Aliasing::Spectrum spectrum;
    Aliasing::Result figures; // the strongest folded component below 20 kHz, in dB re the fundamental
};

// The processor's response (its preset already loaded) to the sine in `quality`.
Panel measure(Brantor2Processor& processor, double frequency, Quality quality);

// The panels one above the other on the same axes, under a line naming the preset and the sine.
juce::Image draw(const juce::String& preset, double frequency, const std::vector<Panel>& panels);
} // namespace QualitySpectrum
