// The quality settings in the built VST3 and LV2: the latency a host is told is the delay an impulse
// takes through the plug-in, in every mode and whether the host plays or renders offline; while it
// renders offline the plug-in plays the render quality; both settings survive the format's state round
// trip and a program change.

#include "../plugin/Fixtures.h"
#include "Brantor2Processor.h"
#include "HostedPlugin.h"
#include "OversampledStages.h"

#include <gtest/gtest.h>

#include <cmath>

using HostedPlugin::Format;

namespace
{
const char* formatLabel(const ::testing::TestParamInfo<Format>& info)
{
    return HostedPlugin::formatName(info.param);
}

// The plug-in's own state blob inside a host's state, in JUCE's base64: the VST3's component state
// (an element of JUCE's binary-wrapped XML), the LV2's state string (a literal of a Turtle document).
struct HostState
{
    HostState(Format f, const juce::MemoryBlock& state) : format(f)
    {
        if (format == Format::vst3)
        {
            vst3 = juce::AudioProcessor::getXmlFromBinary(state.getData(), static_cast<int>(state.getSize()));
            if (vst3 != nullptr)
                ownText = vst3->getChildElementAllSubText("IComponent", {}).trim();
            return;
        }
        lv2 = state.toString();
        const int at = lv2.indexOf("StateString>");
        if (at < 0)
            return;
        int start = lv2.indexOfChar(at, '"');
        while (start >= 0 && start < lv2.length() && lv2[start] == '"')
            ++start;
        const int end = lv2.indexOfChar(start, '"');
        if (start < 0 || end < 0)
            return;
        lv2Range = {start, end};
        ownText = lv2.substring(start, end);
    }

    std::unique_ptr<juce::XmlElement> own() const
    {
        juce::MemoryBlock blob;
        if (!blob.fromBase64Encoding(ownText))
            return nullptr;
        return juce::AudioProcessor::getXmlFromBinary(blob.getData(), static_cast<int>(blob.getSize()));
    }

    // The host's state with the plug-in's own state replaced by `xml`.
    juce::MemoryBlock with(const juce::XmlElement& xml) const
    {
        juce::MemoryBlock blob, result;
        juce::AudioProcessor::copyXmlToBinary(xml, blob);
        if (format == Format::vst3)
        {
            juce::XmlElement copy(*vst3);
            if (auto* component = copy.getChildByName("IComponent"))
            {
                component->deleteAllTextElements();
                component->addTextElement(blob.toBase64Encoding());
            }
            juce::AudioProcessor::copyXmlToBinary(copy, result);
            return result;
        }
        const juce::String text = lv2.substring(0, lv2Range.getStart()) + blob.toBase64Encoding() +
                                  lv2.substring(lv2Range.getEnd());
        return {text.toRawUTF8(), text.getNumBytesAsUTF8()};
    }

    const Format format;
    std::unique_ptr<juce::XmlElement> vst3;
    juce::String lv2;
    juce::Range<int> lv2Range;
    juce::String ownText;
};

// Gives the messages a host's run loop would deliver (the VST3 tells its host of a new latency so).
void letTheHostListen(juce::AudioPluginInstance& plugin)
{
    juce::AudioBuffer<float> silence(2, 512);
    silence.clear();
    juce::MidiBuffer midi;
    plugin.processBlock(silence, midi); // LV2 hosts read the latency port after a block
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
}

class HostedQuality : public ::testing::TestWithParam<Format>
{
protected:
    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::String error;
        auto plugin = HostedPlugin::load(GetParam(), 48000, 512, error);
        EXPECT_NE(plugin, nullptr) << error;
        return plugin;
    }

    // Sets the quality settings through the format's state, as a host restoring a project does.
    void setQuality(juce::AudioPluginInstance& plugin, const char* quality, const char* render = "Same")
    {
        juce::MemoryBlock state;
        plugin.getStateInformation(state);
        const HostState host(GetParam(), state);
        auto own = host.own();
        ASSERT_NE(own, nullptr);
        own->setAttribute("Quality", quality);
        own->setAttribute("RenderQuality", render);
        const juce::MemoryBlock changed = host.with(*own);
        plugin.setStateInformation(changed.getData(), static_cast<int>(changed.getSize()));
        letTheHostListen(plugin);
    }

    // Samples from an impulse at the plug-in's input to the largest sample at its output.
    static int impulseDelay(juce::AudioPluginInstance& plugin)
    {
        juce::AudioBuffer<float> block(2, 512);
        juce::MidiBuffer midi;
        // Settle: the restored values ramp in over 20 ms.
        for (int b = 0; b < 8; ++b)
        {
            block.clear();
            plugin.processBlock(block, midi);
        }
        constexpr int at = 100;
        int peakAt = -1;
        float peak = 0.0f;
        for (int b = 0; b < 2; ++b)
        {
            block.clear();
            if (b == 0)
                for (int c = 0; c < 2; ++c)
                    block.setSample(c, at, 0.5f);
            plugin.processBlock(block, midi);
            for (int i = 0; i < 512; ++i)
                if (std::abs(block.getSample(0, i)) > peak)
                {
                    peak = std::abs(block.getSample(0, i));
                    peakAt = b * 512 + i;
                }
        }
        return peakAt - at;
    }

    TemporaryFolders folders; // no tables: the shaper is a straight line
};
} // namespace

TEST_P(HostedQuality, TheReportedLatencyIsTheDelayOfAnImpulseInEveryMode)
{
    auto plugin = load();
    ASSERT_NE(plugin, nullptr);
    int previous = -1;
    for (const char* quality : {"Off", "2x", "4x", "8x", "16x"})
    {
        SCOPED_TRACE(quality);
        setQuality(*plugin, quality);
        const int latency = plugin->getLatencySamples();
        EXPECT_EQ(impulseDelay(*plugin), latency);
        EXPECT_EQ(latency == 0, juce::String(quality) == "Off");
        EXPECT_GE(latency, previous) << "a higher factor never has less latency";
        EXPECT_LE(latency, juce::String(quality) == "16x" ? 96 : 64);
        previous = latency;
    }
    setQuality(*plugin, "Off");
    EXPECT_EQ(plugin->getLatencySamples(), 0) << "the host is told when it goes back";
    EXPECT_EQ(impulseDelay(*plugin), 0);
}

// Both settings survive the format's state round trip, and a program the host chooses (a preset load)
// keeps them.
TEST_P(HostedQuality, TheSettingsSurviveTheFormatsStateRoundTripAndAProgramChange)
{
    auto saving = load();
    ASSERT_NE(saving, nullptr);
    setQuality(*saving, "4x", "16x");
    const auto settingsOf = [](juce::AudioPluginInstance& plugin)
    {
        juce::MemoryBlock state;
        plugin.getStateInformation(state);
        const auto own = HostState(GetParam(), state).own();
        return own == nullptr
                   ? juce::String()
                   : own->getStringAttribute("Quality") + " " + own->getStringAttribute("RenderQuality");
    };
    EXPECT_EQ(settingsOf(*saving), "4x 16x");
    juce::MemoryBlock state;
    saving->getStateInformation(state);

    auto restored = load();
    ASSERT_NE(restored, nullptr);
    restored->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    letTheHostListen(*restored);
    EXPECT_EQ(restored->getLatencySamples(), saving->getLatencySamples());
    EXPECT_EQ(restored->getLatencySamples(), OversampledStages::latencyOf(4));
    EXPECT_EQ(settingsOf(*restored), "4x 16x");

    ASSERT_GT(restored->getNumPrograms(), 1);
    restored->setCurrentProgram(1);
    letTheHostListen(*restored);
    EXPECT_EQ(restored->getCurrentProgram(), 1);
    EXPECT_EQ(settingsOf(*restored), "4x 16x");
    EXPECT_EQ(restored->getLatencySamples(), OversampledStages::latencyOf(4));
}

// While the host renders offline (setNonRealtime, which the VST3 hears as its process mode and the LV2
// through its free-wheeling port) the plug-in plays the render quality, and sounds as a processor of
// our own set to that quality; while it plays, the quality. The latency it reports is the longer of
// the two in both modes, and it is the delay an impulse takes in both.
TEST_P(HostedQuality, WhileTheHostRendersOfflineTheRenderQualityPlaysWithTheSameLatency)
{
    const int latency = OversampledStages::latencyOf(4);
    // One instance as a host runs it: playing, rendering offline, playing again.
    auto plugin = load();
    ASSERT_NE(plugin, nullptr);
    setQuality(*plugin, "2x", "16x");
    for (bool offline : {false, true, false})
    {
        SCOPED_TRACE(offline ? "offline" : "playing");
        plugin->setNonRealtime(offline);
        letTheHostListen(*plugin);
        EXPECT_EQ(plugin->getLatencySamples(), latency) << "the host never sees the latency change";
        EXPECT_EQ(impulseDelay(*plugin), latency);
    }

    // A sine past full scale: the shaper's straight line clips it, and each quality folds back its own.
    juce::AudioBuffer<float> sine(2, 512 * 16);
    for (int i = 0; i < sine.getNumSamples(); ++i)
        for (int c = 0; c < 2; ++c)
            sine.setSample(c, i,
                           2.0f * static_cast<float>(std::sin(2.0 * juce::MathConstants<double>::pi * 7000.0 *
                                                              i / 48000.0)));
    const auto play = [&sine](juce::AudioProcessor& processor)
    {
        juce::AudioBuffer<float> block(2, 512);
        juce::MidiBuffer midi;
        for (int b = 0; b < 8; ++b) // a change of quality crossfades: it has run its course after these
        {
            block.clear();
            processor.processBlock(block, midi);
        }
        juce::AudioBuffer<float> out(sine);
        for (int start = 0; start < out.getNumSamples(); start += 512)
        {
            juce::AudioBuffer<float> part(out.getArrayOfWritePointers(), 2, start, 512);
            processor.processBlock(part, midi);
        }
        return out;
    };
    const auto largestDifference = [](const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        float largest = 0.0f;
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max(largest, std::abs(a.getSample(0, i) - b.getSample(0, i)));
        return largest;
    };
    // The sound of each mode, from a fresh instance each (a loud sine leaves the ceiling's state behind),
    // against processors of our own: one that plays 2x padded to 16x's latency, one set to 16x.
    juce::AudioBuffer<float> heard[2];
    for (bool offline : {false, true})
    {
        SCOPED_TRACE(offline ? "offline" : "playing");
        auto fresh = load();
        ASSERT_NE(fresh, nullptr);
        setQuality(*fresh, "2x", "16x");
        fresh->setNonRealtime(offline);
        heard[offline] = play(*fresh);
        Brantor2Processor own;
        own.setQualities(offline ? Quality::x16 : Quality::x2,
                         offline ? RenderQuality::same : RenderQuality::x16);
        own.prepareToPlay(48000, 512);
        EXPECT_LT(largestDifference(heard[offline], play(own)), 1.0e-5f);
    }
    EXPECT_GT(largestDifference(heard[0], heard[1]), 1.0e-3f) << "2x and 16x fold back differently";
}

INSTANTIATE_TEST_SUITE_P(Formats, HostedQuality, ::testing::Values(Format::vst3, Format::lv2), formatLabel);
