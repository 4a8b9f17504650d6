// The quality settings in the processor: kept in the host state (and only there), the longer latency of
// the two reported to the host whichever plays, the render quality played while the host renders
// offline, each choice one step of undo; and the renderer's --quality and --render-quality.

#include "Brantor2Processor.h"
#include "OversampledStages.h"
#include "QualityNames.h"
#include "RendererRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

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

int latencyOf(Quality quality)
{
    return OversampledStages::latencyOf(Qualities::indexOf(quality));
}

float hostValue(PluginProcessor& p, const char* id)
{
    auto* parameter = p.getTreeState().getParameter(id);
    return parameter->convertFrom0to1(parameter->getValue());
}

void setHost(PluginProcessor& p, const char* id, float value)
{
    auto* parameter = p.getTreeState().getParameter(id);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

// Every pair of settings, the render quality's choices across the qualities.
struct Settings
{
    Quality quality;
    RenderQuality render;
};
std::vector<Settings> everyPair()
{
    std::vector<Settings> pairs;
    for (int q = 0; q < Qualities::count; ++q)
        for (int r = 0; r < Qualities::count; ++r)
            pairs.push_back({Qualities::at<Quality>(q), Qualities::at<RenderQuality>(r)});
    return pairs;
}

class QualitySettings : public ::testing::Test
{
protected:
    QualitySettings() { writeTable(folders.factoryTable("Basics", "Soft Clip 1"), 2048, softClip); }
    TemporaryFolders folders;
};
} // namespace

TEST_F(QualitySettings, TheHostStateCarriesBothAndAStateWithoutThemPlaysOffAndRendersTheSame)
{
    for (const Settings& s : everyPair())
    {
        SCOPED_TRACE(QualityNames::name(s.quality) + " / " + QualityNames::name(s.render));
        Brantor2Processor saving;
        saving.setQualities(s.quality, s.render);
        const auto xml = stateXml(saving);
        ASSERT_NE(xml, nullptr);
        EXPECT_EQ(xml->getStringAttribute("Quality"), QualityNames::name(s.quality));
        EXPECT_EQ(xml->getStringAttribute("RenderQuality"), QualityNames::name(s.render));

        Brantor2Processor restored;
        restored.prepareToPlay(48000, 512);
        restored.setQualities(Quality::x8, RenderQuality::x4); // a restore replaces whatever was set
        restore(restored, *xml);
        EXPECT_EQ(restored.getQuality(), s.quality);
        EXPECT_EQ(restored.getRenderQuality(), s.render);
        EXPECT_EQ(restored.getLatencySamples(), restored.getProductKernel().getLatency());
    }

    // States saved before a setting existed, or naming a choice that does not exist.
    struct Old
    {
        const char* quality; // nullptr: the attribute is missing
        const char* render;
        Quality expected;
    };
    Brantor2Processor p;
    p.prepareToPlay(48000, 512);
    auto old = stateXml(p);
    for (const Old& o : {Old{nullptr, nullptr, Quality::off}, Old{"32x", "on", Quality::off},
                         Old{"16X", nullptr, Quality::x16}, Old{"2x", "Off", Quality::x2}})
    {
        SCOPED_TRACE(juce::String(o.quality != nullptr ? o.quality : "-") + " / " +
                     (o.render != nullptr ? o.render : "-"));
        for (const auto& [key, value] : {std::pair{"Quality", o.quality}, {"RenderQuality", o.render}})
            if (value == nullptr)
                old->removeAttribute(key);
            else
                old->setAttribute(key, value);
        p.setQualities(Quality::x8, RenderQuality::x16);
        restore(p, *old);
        EXPECT_EQ(p.getQuality(), o.expected);
        EXPECT_EQ(p.getRenderQuality(), RenderQuality::same);
        EXPECT_EQ(p.getLatencySamples(), latencyOf(o.expected));
    }
    Brantor2Processor fresh;
    EXPECT_EQ(fresh.getQuality(), Quality::off) << "a new instance starts Off";
    EXPECT_EQ(fresh.getRenderQuality(), RenderQuality::same);
}

// A preset load, from the browser or as the host's program, keeps both settings; a preset holds neither.
TEST_F(QualitySettings, APresetLoadKeepsBothAndAPresetHoldsNeither)
{
    Brantor2Processor p;
    p.setQualities(Quality::x4, RenderQuality::x8);
    ASSERT_TRUE(p.getPresetManager().savePresetAs("MINE", {}));
    ASSERT_TRUE(p.getPresetManager().setPreset("DEFAULT", true));
    p.setQualities(Quality::x2, RenderQuality::x16);
    setHost(p, "DryWet", 30);
    for (const auto& load :
         std::vector<std::function<bool()>>{[&] { return p.getPresetManager().setPreset("MINE", true); },
                                            [&]
                                            {
                                                p.setCurrentProgram(0); // the host's first program, DEFAULT
                                                return p.getPresetManager().getCurrentName() == "DEFAULT";
                                            }})
    {
        setHost(p, "DryWet", 30);
        ASSERT_TRUE(load());
        EXPECT_EQ(hostValue(p, "DryWet"), 100.0f) << "the preset was loaded";
        EXPECT_EQ(p.getQuality(), Quality::x2);
        EXPECT_EQ(p.getRenderQuality(), RenderQuality::x16);
        EXPECT_EQ(p.getLatencySamples(), latencyOf(Quality::x16));
    }
    p.undo(); // a load is a step of undo: undone, the settings stay as they are
    EXPECT_EQ(p.getQuality(), Quality::x2);
    EXPECT_EQ(p.getRenderQuality(), RenderQuality::x16);

    const juce::File file =
        folders.user().getChildFile("Presets").findChildFiles(juce::File::findFiles, true, "*.tlprs")[0];
    EXPECT_FALSE(file.loadFileAsString().contains("Quality"))
        << "a preset describes a sound, not the quality";
}

// The host is told the longer latency of the two settings, and told of it only when a setting changes
// it: going offline and back changes no latency; the kernel plays the quality, or the render quality
// while the host renders offline, waiting for the rest of the latency.
TEST_F(QualitySettings, TheHostIsToldTheLongerLatencyOfTheTwoWhicheverPlays)
{
    Brantor2Processor p;
    LatencyListener listener;
    p.addListener(&listener);
    p.prepareToPlay(48000, 512);
    EXPECT_EQ(p.getLatencySamples(), 0);
    for (const Settings& s : everyPair())
    {
        SCOPED_TRACE(QualityNames::name(s.quality) + " / " + QualityNames::name(s.render));
        const int before = p.getLatencySamples();
        const int notices = listener.notices;
        p.setQualities(s.quality, s.render);
        const Quality offline = Qualities::offline(s.quality, s.render);
        const int latency = std::max(latencyOf(s.quality), latencyOf(offline));
        EXPECT_EQ(p.getLatencySamples(), latency);
        EXPECT_EQ(listener.notices, notices + (latency != before ? 1 : 0));
        for (bool nonRealtime : {true, false})
        {
            p.setNonRealtime(nonRealtime);
            EXPECT_EQ(p.getPlayingQuality(), nonRealtime ? offline : s.quality);
            EXPECT_EQ(p.getProductKernel().getQuality(), Qualities::indexOf(p.getPlayingQuality()));
            EXPECT_EQ(p.getProductKernel().getLatency(), latency);
            EXPECT_EQ(p.getLatencySamples(), latency);
        }
        EXPECT_EQ(listener.notices, notices + (latency != before ? 1 : 0)) << "going offline changes nothing";
    }
    // At another rate the latency in samples stays what the kernel reports.
    p.setQualities(Quality::x2, RenderQuality::x16);
    for (double rate : {96000.0, 44100.0})
    {
        p.prepareToPlay(rate, 512);
        EXPECT_EQ(p.getLatencySamples(), p.getProductKernel().getLatency());
    }
    p.removeListener(&listener);
}

// Each choice is one step of undo, and a knob turned just before it (not yet taken into the history by
// the tree's timer) stays a step of its own.
TEST_F(QualitySettings, AChoiceIsOneUndoStepApartFromAKnobTurnedJustBefore)
{
    struct Case
    {
        const char* name;
        std::function<void(Brantor2Processor&)> choose;
        Quality quality;
        RenderQuality render;
    };
    for (const Case& c :
         {Case{"quality", [](Brantor2Processor& p) { p.chooseQuality(Quality::x16); }, Quality::x16,
               RenderQuality::same},
          Case{"render quality", [](Brantor2Processor& p) { p.chooseRenderQuality(RenderQuality::x8); },
               Quality::off, RenderQuality::x8}})
    {
        SCOPED_TRACE(c.name);
        Brantor2Processor p;
        p.prepareToPlay(48000, 512);
        p.getUndoManager().clearUndoHistory();
        setHost(p, "DryWet", 40);
        c.choose(p);
        p.getCurrentTreeState(); // the tree's timer
        EXPECT_EQ(p.getQuality(), c.quality);
        EXPECT_EQ(p.getRenderQuality(), c.render);
        p.undo();
        EXPECT_EQ(p.getQuality(), Quality::off);
        EXPECT_EQ(p.getRenderQuality(), RenderQuality::same);
        EXPECT_EQ(p.getLatencySamples(), 0);
        EXPECT_EQ(hostValue(p, "DryWet"), 40.0f) << "the knob is not part of the choice's step";
        ASSERT_TRUE(p.getUndoManager().canUndo());
        p.undo();
        EXPECT_EQ(hostValue(p, "DryWet"), 100.0f);
        EXPECT_FALSE(p.getUndoManager().canUndo());
        p.redo();
        p.redo();
        EXPECT_EQ(p.getQuality(), c.quality);
        EXPECT_EQ(p.getRenderQuality(), c.render);
        EXPECT_EQ(p.getLatencySamples(), p.getProductKernel().getLatency());
    }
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
        EXPECT_TRUE(run.output.contains(
            "quality " + QualityNames::name(*QualityNames::fromName<Quality>(quality)) + " (latency "))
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

// A render plays the render quality a saved state holds (else its quality); --quality sets both for the
// render, --render-quality the render quality. The summary names the quality the render played in and
// the latency it compensated (the longer of the two); the render in the state's render quality is the
// render in that quality, sample for sample.
TEST(RendererQuality, ARenderPlaysTheStatesRenderQualityAndTheOptionsWin)
{
    TemporaryFolders folders;
    setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
    const juce::File work = folders.root.getChildFile("work");
    work.createDirectory();
    // A loud 7 kHz sine: the clip folds back differently in every quality.
    juce::AudioBuffer<float> in(2, 9600);
    for (int i = 0; i < in.getNumSamples(); ++i)
        for (int c = 0; c < 2; ++c)
            in.setSample(c, i,
                         0.9f * static_cast<float>(
                                    std::sin(2.0 * juce::MathConstants<double>::pi * 7000.0 * i / 48000.0)));
    writeWav(work.getChildFile("in.wav"), in, 48000.0);
    const juce::String state = work.getChildFile("hq.state").getFullPathName();
    ASSERT_EQ(teloma({"state", "save", state, "--quality", "2x", "--render-quality", "16x", "--set",
                      "InputGain=12"})
                  .exitCode,
              0);
    const auto saved = [&]
    {
        juce::MemoryBlock blob;
        juce::File(state).loadFileAsData(blob);
        return juce::AudioProcessor::getXmlFromBinary(blob.getData(), static_cast<int>(blob.getSize()));
    }();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getStringAttribute("Quality"), "2x");
    EXPECT_EQ(saved->getStringAttribute("RenderQuality"), "16x");

    const auto latency = [](int quality)
    { return "(latency " + juce::String(OversampledStages::latencyOf(quality)) + " samples"; };
    struct Case
    {
        juce::StringArray options;
        juce::String summary;
    };
    std::vector<juce::AudioBuffer<float>> outputs;
    for (const Case& c : {Case{{"--state", state}, "quality 16x " + latency(4)},
                          Case{{"--state", state, "--quality", "16x"}, "quality 16x " + latency(4)},
                          Case{{"--state", state, "--quality", "2x"}, "quality 2x " + latency(1)},
                          Case{{"--state", state, "--render-quality", "same"}, "quality 2x " + latency(1)},
                          Case{{"--state", state, "--render-quality", "4x"}, "quality 4x " + latency(2)},
                          Case{{"--set", "InputGain=12"}, "quality Off " + latency(0)}})
    {
        SCOPED_TRACE(c.options.joinIntoString(" "));
        juce::StringArray arguments{"render", work.getChildFile("in.wav").getFullPathName(),
                                    work.getChildFile("out.wav").getFullPathName()};
        arguments.addArray(c.options);
        const CliRun run = teloma(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(run.output.contains(c.summary)) << run.output;
        outputs.push_back(readAudio(work.getChildFile("out.wav")).audio);
    }
    const auto difference = [&](size_t a, size_t b)
    {
        float largest = 0.0f;
        for (int i = 0; i < in.getNumSamples(); ++i)
            largest = std::max(largest, std::abs(outputs[a].getSample(0, i) - outputs[b].getSample(0, i)));
        return largest;
    };
    EXPECT_EQ(difference(0, 1), 0.0f) << "the state's render quality is 16x";
    EXPECT_EQ(difference(2, 3), 0.0f);
    EXPECT_GT(difference(0, 2), 1.0e-3f) << "16x and 2x fold back differently";
}
