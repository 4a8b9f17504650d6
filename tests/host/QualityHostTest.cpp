// The quality setting in the built VST3 and LV2: the latency a host is told is the delay an impulse
// takes through the plug-in, in every mode; the setting survives the format's state round trip.

#include "../plugin/Fixtures.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>

using HostedPlugin::Format;

namespace
{
const char* formatLabel(const ::testing::TestParamInfo<Format>& info)
{
    return HostedPlugin::formatName(info.param);
}

// Where the plug-in's own state blob sits in a host's state of the format, in JUCE's base64: the
// VST3's component state in an XML document, the LV2's state string in a Turtle document.
juce::Range<int> ownStateText(Format format, const juce::String& hostState)
{
    const juce::String marker = format == Format::vst3 ? "<IComponent>" : "StateString>";
    const int at = hostState.indexOf(marker);
    if (at < 0)
        return {};
    int start = at + marker.length();
    if (format == Format::lv2)
        while (start < hostState.length() && (hostState[start] == ' ' || hostState[start] == '"'))
            ++start;
    while (start < hostState.length() && juce::CharacterFunctions::isWhitespace(hostState[start]))
        ++start;
    int end = start;
    while (end < hostState.length() && (juce::CharacterFunctions::isLetterOrDigit(hostState[end]) ||
                                        hostState[end] == '.' || hostState[end] == '+'))
        ++end;
    return {start, end};
}

std::unique_ptr<juce::XmlElement> ownState(Format format, const juce::MemoryBlock& hostState)
{
    const juce::String text = hostState.toString();
    juce::MemoryBlock own;
    if (!own.fromBase64Encoding(text.substring(ownStateText(format, text))))
        return nullptr;
    return juce::AudioProcessor::getXmlFromBinary(own.getData(), static_cast<int>(own.getSize()));
}

// The host's state with the plug-in's own state replaced by `xml`.
juce::MemoryBlock withOwnState(Format format, const juce::MemoryBlock& hostState, const juce::XmlElement& xml)
{
    juce::MemoryBlock own;
    juce::AudioProcessor::copyXmlToBinary(xml, own);
    const juce::String text = hostState.toString();
    const juce::Range<int> range = ownStateText(format, text);
    const juce::String replaced =
        text.substring(0, range.getStart()) + own.toBase64Encoding() + text.substring(range.getEnd());
    return {replaced.toRawUTF8(), replaced.getNumBytesAsUTF8()};
}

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

    // Sets the quality through the format's state, as a host restoring a project does.
    void setQuality(juce::AudioPluginInstance& plugin, const char* quality)
    {
        juce::MemoryBlock state;
        plugin.getStateInformation(state);
        auto own = ownState(GetParam(), state);
        ASSERT_NE(own, nullptr) << state.toString();
        own->setAttribute("Quality", quality);
        const juce::MemoryBlock changed = withOwnState(GetParam(), state, *own);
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
    for (const char* quality : {"Off", "2x", "4x", "8x"})
    {
        SCOPED_TRACE(quality);
        setQuality(*plugin, quality);
        const int latency = plugin->getLatencySamples();
        EXPECT_EQ(impulseDelay(*plugin), latency);
        EXPECT_EQ(latency == 0, juce::String(quality) == "Off");
        EXPECT_GE(latency, previous) << "a higher factor never has less latency";
        EXPECT_LE(latency, 64);
        previous = latency;
    }
    setQuality(*plugin, "Off");
    EXPECT_EQ(plugin->getLatencySamples(), 0) << "the host is told when it goes back";
    EXPECT_EQ(impulseDelay(*plugin), 0);
}

TEST_P(HostedQuality, TheSettingSurvivesTheFormatsStateRoundTrip)
{
    auto saving = load();
    ASSERT_NE(saving, nullptr);
    setQuality(*saving, "4x");
    juce::MemoryBlock state;
    saving->getStateInformation(state);
    const auto own = ownState(GetParam(), state);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getStringAttribute("Quality"), "4x");

    auto restored = load();
    ASSERT_NE(restored, nullptr);
    restored->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    letTheHostListen(*restored);
    EXPECT_EQ(restored->getLatencySamples(), saving->getLatencySamples());
    EXPECT_GT(restored->getLatencySamples(), 0);
    juce::MemoryBlock again;
    restored->getStateInformation(again);
    const auto ownAgain = ownState(GetParam(), again);
    ASSERT_NE(ownAgain, nullptr);
    EXPECT_EQ(ownAgain->getStringAttribute("Quality"), "4x");
}

INSTANTIATE_TEST_SUITE_P(Formats, HostedQuality, ::testing::Values(Format::vst3, Format::lv2), formatLabel);
