// The quality setting in the processor: kept in the host state (and only there), reported as latency
// to the host, undone as one step; and the renderer's --quality, whose output lines up with Off.

#include "Brantor2Processor.h"
#include "QualityNames.h"
#include "RendererRig.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace RendererRig;

namespace
{
// Counts the host's notices of a latency change.
struct LatencyListener : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.latencyChanged)
            ++notices;
    }
    int notices = 0;
};

std::unique_ptr<juce::XmlElement> stateXml(Brantor2Processor& p)
{
    juce::MemoryBlock blob;
    p.getStateInformation(blob);
    return juce::AudioProcessor::getXmlFromBinary(blob.getData(), static_cast<int>(blob.getSize()));
}

void restore(Brantor2Processor& p, const juce::XmlElement& xml)
{
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary(xml, blob);
    p.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
}

class Quality : public ::testing::Test
{
protected:
    Quality() { writeTable(folders.factoryTable("Basics", "Soft Clip 1"), 2048, softClip); }
    TemporaryFolders folders;
};
} // namespace

TEST_F(Quality, TheHostStateCarriesItAndAStateWithoutItPlaysOff)
{
    for (int quality = 0; quality < QualityNames::count; ++quality)
    {
        SCOPED_TRACE(QualityNames::name(quality));
        Brantor2Processor saving;
        saving.setQuality(quality);
        const auto xml = stateXml(saving);
        ASSERT_NE(xml, nullptr);
        EXPECT_EQ(xml->getStringAttribute("Quality"), QualityNames::name(quality));

        Brantor2Processor restored;
        restored.prepareToPlay(48000, 512);
        restored.setQuality(3 - quality); // a restore replaces whatever was set
        restore(restored, *xml);
        EXPECT_EQ(restored.getQuality(), quality);
        EXPECT_EQ(restored.getLatencySamples(), restored.getProductKernel().getLatency());
        EXPECT_EQ(restored.getLatencySamples() > 0, quality > 0);
    }

    // States saved before the setting existed, or naming a quality that does not exist.
    Brantor2Processor p;
    p.prepareToPlay(48000, 512);
    p.setQuality(3);
    auto old = stateXml(p);
    for (const char* value : {"", "16x", "on"})
    {
        SCOPED_TRACE(value);
        if (*value == 0)
            old->removeAttribute("Quality");
        else
            old->setAttribute("Quality", value);
        p.setQuality(3);
        restore(p, *old);
        EXPECT_EQ(p.getQuality(), 0);
        EXPECT_EQ(p.getLatencySamples(), 0);
    }
    EXPECT_EQ(Brantor2Processor().getQuality(), 0) << "a new instance starts Off";
}

TEST_F(Quality, APresetLoadKeepsItAndAPresetDoesNotHoldIt)
{
    Brantor2Processor p;
    p.setQuality(2);
    ASSERT_TRUE(p.getPresetManager().savePresetAs("MINE", {}));
    ASSERT_TRUE(p.getPresetManager().setPreset("DEFAULT", true)); // MINE, just saved, is the current one
    p.setQuality(1);
    auto& dryWet = *p.getTreeState().getParameter("DryWet");
    dryWet.setValueNotifyingHost(0.3f);
    ASSERT_TRUE(p.getPresetManager().setPreset("MINE", true));
    EXPECT_EQ(p.getQuality(), 1);
    EXPECT_FLOAT_EQ(dryWet.getValue(), 1.0f) << "the preset was loaded";
    ASSERT_TRUE(p.getPresetManager().setPreset("DEFAULT", true));
    EXPECT_EQ(p.getQuality(), 1);

    const juce::File file =
        folders.user().getChildFile("Presets").findChildFiles(juce::File::findFiles, true, "*.tlprs")[0];
    EXPECT_FALSE(file.loadFileAsString().contains("Quality"))
        << "a preset describes a sound, not the quality";
}

TEST_F(Quality, TheHostIsToldTheLatencyOfEveryModeAndRate)
{
    Brantor2Processor p;
    LatencyListener listener;
    p.addListener(&listener);
    p.prepareToPlay(48000, 512);
    EXPECT_EQ(p.getLatencySamples(), 0);
    int notices = listener.notices;
    for (int quality : {1, 2, 3, 0})
    {
        SCOPED_TRACE(QualityNames::name(quality));
        p.setQuality(quality);
        EXPECT_EQ(p.getLatencySamples(), p.getProductKernel().getLatency());
        EXPECT_EQ(listener.notices, ++notices) << "every mode has its own latency";
    }
    // At another rate the latency in samples may change: prepareToPlay reports it.
    p.setQuality(3);
    p.prepareToPlay(96000, 512);
    EXPECT_EQ(p.getLatencySamples(), p.getProductKernel().getLatency());
    p.prepareToPlay(44100, 512);
    EXPECT_EQ(p.getLatencySamples(), p.getProductKernel().getLatency());
    p.removeListener(&listener);
}

TEST_F(Quality, AChoiceIsOneUndoStep)
{
    Brantor2Processor p;
    p.prepareToPlay(48000, 512);
    p.getUndoManager().clearUndoHistory();
    p.chooseQuality(3);
    p.chooseQuality(1);
    EXPECT_EQ(p.getQuality(), 1);
    p.undo();
    EXPECT_EQ(p.getQuality(), 3);
    EXPECT_EQ(p.getLatencySamples(), p.getProductKernel().getLatency());
    p.undo();
    EXPECT_EQ(p.getQuality(), 0);
    EXPECT_EQ(p.getLatencySamples(), 0);
    EXPECT_FALSE(p.getUndoManager().canUndo());
    p.redo();
    EXPECT_EQ(p.getQuality(), 3);
}

// A render in 8x lines up with one in Off: no offset, and the end of the input comes out.
TEST(RendererQuality, An8xRenderLinesUpWithOff)
{
    TemporaryFolders folders;
    setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
    const juce::File work = folders.root.getChildFile("work");
    work.createDirectory();
    // A 300 Hz sine at -12 dBFS that runs to the last sample, with a click a third of the way in.
    constexpr double rate = 48000.0;
    juce::AudioBuffer<float> in(2, 24000);
    for (int i = 0; i < in.getNumSamples(); ++i)
        for (int c = 0; c < 2; ++c)
            in.setSample(c, i,
                         0.25f * static_cast<float>(
                                     std::sin(2.0 * juce::MathConstants<double>::pi * 300.0 * i / rate)));
    in.setSample(0, 8000, 0.9f);
    in.setSample(1, 8000, 0.9f);
    writeWav(work.getChildFile("in.wav"), in, rate);

    const auto render = [&](const char* quality)
    {
        const juce::File out = work.getChildFile(juce::String(quality) + ".wav");
        const CliRun run = teloma({"render", work.getChildFile("in.wav").getFullPathName(),
                                   out.getFullPathName(), "--quality", quality});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(run.output.contains("quality " + QualityNames::name(QualityNames::fromName(quality)) +
                                        " (latency "))
            << run.output;
        return readAudio(out).audio;
    };
    const juce::AudioBuffer<float> off = render("off"), eight = render("8X");
    ASSERT_EQ(off.getNumSamples(), in.getNumSamples());
    ASSERT_EQ(eight.getNumSamples(), in.getNumSamples());

    // The lag at which the two renders agree best.
    int best = 1000;
    double bestSum = -1.0;
    for (int lag = -64; lag <= 64; ++lag)
    {
        double sum = 0.0;
        for (int i = 100; i < in.getNumSamples() - 100; ++i)
            sum += static_cast<double>(off.getSample(0, i)) * eight.getSample(0, i + lag);
        if (sum > bestSum)
        {
            bestSum = sum;
            best = lag;
        }
    }
    EXPECT_EQ(best, 0);
    // The last milliseconds carry the sine (the tail was rendered), as loud as in Off.
    const int last = in.getNumSamples() - 96;
    EXPECT_NEAR(eight.getRMSLevel(0, last, 96), off.getRMSLevel(0, last, 96),
                0.1f * off.getRMSLevel(0, last, 96));
}

// The quality a saved state holds is the render's, unless --quality says otherwise.
TEST(RendererQuality, AStateBringsItsQualityAndTheOptionWins)
{
    TemporaryFolders folders;
    setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
    const juce::File work = folders.root.getChildFile("work");
    work.createDirectory();
    juce::AudioBuffer<float> in(2, 4800);
    in.clear();
    writeWav(work.getChildFile("in.wav"), in, 48000.0);
    const juce::String state = work.getChildFile("hq.state").getFullPathName();
    ASSERT_EQ(teloma({"state", "save", state, "--quality", "4x"}).exitCode, 0);

    struct Case
    {
        juce::StringArray options;
        const char* summary;
    };
    for (const Case& c : {Case{{"--state", state}, "quality 4x (latency "},
                          Case{{"--state", state, "--quality", "off"}, "quality Off (latency 0 samples"},
                          Case{{}, "quality Off (latency 0 samples"}})
    {
        juce::StringArray arguments{"render", work.getChildFile("in.wav").getFullPathName(),
                                    work.getChildFile("out.wav").getFullPathName()};
        arguments.addArray(c.options);
        const CliRun run = teloma(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(run.output.contains(c.summary)) << run.output;
    }
}
