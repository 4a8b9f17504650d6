// The gallery's HQ spectrum: the figure each panel's title prints is what folds back when the renderer
// plays the same sine through the same preset in that quality.

#include "QualitySpectrum.h"
#include "../common/Aliasing.h"
#include "Brantor2Processor.h"
#include "QualityNames.h"
#include "RendererRig.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace RendererRig;

// The figure the panel computes inside the test process is checked against the same aliasing
// measurement made on a file the command-line renderer writes, for Off and 8x with the HARD
// preset, with agreement required within 0.1 dB.
TEST(QualitySpectrum, EachPanelsFigureIsWhatTheRendererFoldsBackInThatQuality)
{
    TemporaryFolders folders;
    // The renderer child process is pointed at the generated factory resources through this
    // variable, so it can resolve the HARD preset that the in-process processor also loads.
    setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
    constexpr double frequency = 4111.1;
    constexpr size_t length = 65536;
    // The input is 90000 samples, longer than the 65536-sample analysis length. An amplitude of
    // 0.5 puts the sine at about -6 dBFS.
    juce::AudioBuffer<float> sine(1, 90000);
    for (int i = 0; i < sine.getNumSamples(); ++i)
        sine.setSample(0, i,
                       0.5f * static_cast<float>(std::sin(2.0 * juce::MathConstants<double>::pi * frequency *
                                                          i / QualitySpectrum::sampleRate)));
    const juce::File in = folders.root.getChildFile("sine.wav");
    // The file is written at the spectrum's own sample rate, so the renderer and the in-process
    // measurement see the same frequency.
    writeWav(in, sine, QualitySpectrum::sampleRate);

    for (Quality quality : {Quality::off, Quality::x8})
    {
        SCOPED_TRACE(QualityNames::name(quality));
        Brantor2Processor processor;
        ASSERT_TRUE(processor.getPresetManager().setPreset("HARD", true));
        const QualitySpectrum::Panel panel = QualitySpectrum::measure(processor, frequency, quality);

        const juce::File out = folders.root.getChildFile(QualityNames::name(quality) + ".wav");
        const CliRun run = teloma({"render", in.getFullPathName(), out.getFullPathName(), "--preset", "HARD",
                                   "--quality", QualityNames::name(quality)});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const juce::AudioBuffer<float> rendered = readAudio(out).audio;
        // The render must keep the input's length, so that the sample vector handed to the
        // measurement spans the same signal.
        ASSERT_EQ(rendered.getNumSamples(), sine.getNumSamples());
        const std::vector<float> samples(rendered.getReadPointer(0),
                                         rendered.getReadPointer(0) + rendered.getNumSamples());
        const Aliasing::Result expected =
            Aliasing::measure(samples, length, frequency, QualitySpectrum::sampleRate);
        // The panel's strongest figure and the one measured from the render must agree within 0.1
        // dB.
        EXPECT_NEAR(panel.figures.strongestDb, expected.strongestDb, 0.1);
    }
}
