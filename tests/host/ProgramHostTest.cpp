// The built-in presets as the host's own programs, in the built VST3 and LV2 through JUCE's hosting:
// their names, and the sound of a program the host chooses against the same preset loaded by the
// browser in an instance of our own.

#include "../plugin/Fixtures.h"
#include "Brantor2Processor.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>

using HostedPlugin::Format;

namespace
{
const char* formatLabel(const ::testing::TestParamInfo<Format>& info)
{
    return HostedPlugin::formatName(info.param);
}

// What the browser lists: "DEFAULT" first (in ALL), then its FACTORY list.
std::vector<juce::String> browserNames(PresetManager& manager)
{
    std::vector<juce::String> names{"DEFAULT"};
    for (const auto& directory : manager.getDirectories())
        if (directory->name == "FACTORY")
            manager.selectedDirectory = directory.get();
    for (const Preset* preset : manager.filterPresets())
        names.push_back(preset->name);
    return names;
}

Preset* presetNamed(PresetManager& manager, const juce::String& name)
{
    for (const auto& preset : manager.getPresets())
        if (preset->name == name)
            return preset.get();
    return nullptr;
}

// Renders the same stereo noise through both, block by block; the largest difference of all samples.
float largestDifference(juce::AudioProcessor& a, juce::AudioProcessor& b, int blocks)
{
    float worst = 0.0f;
    uint32_t noise = 5;
    juce::AudioBuffer<float> x(2, 512), y(2, 512);
    juce::MidiBuffer midi;
    for (int block = 0; block < blocks; ++block)
    {
        for (int i = 0; i < 512; ++i)
        {
            noise = noise * 1664525u + 1013904223u;
            const float v = 0.5f * (static_cast<float>(noise >> 8) / 16777216.0f - 0.5f);
            for (auto* buffer : {&x, &y})
            {
                buffer->setSample(0, i, v);
                buffer->setSample(1, i, -0.5f * v);
            }
        }
        a.processBlock(x, midi);
        b.processBlock(y, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                worst = std::max(worst, std::abs(x.getSample(c, i) - y.getSample(c, i)));
    }
    return worst;
}

class HostedPrograms : public ::testing::TestWithParam<Format>
{
protected:
    // The plug-in and the instance of our own read the factory tables from the build.
    HostedPrograms() { setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1); }

    TemporaryFolders folders;
};
} // namespace

TEST_P(HostedPrograms, AreTheBrowsersBuiltInPresetsByName)
{
    juce::String error;
    auto plugin = HostedPlugin::load(GetParam(), 48000, 512, error);
    ASSERT_NE(plugin, nullptr) << error;
    Brantor2Processor own;
    const std::vector<juce::String> expected = browserNames(own.getPresetManager());
    ASSERT_EQ(expected.size(), 38u);

    std::vector<juce::String> names;
    for (int i = 0; i < plugin->getNumPrograms(); ++i)
        names.push_back(plugin->getProgramName(i));
    if (GetParam() == Format::vst3)
        EXPECT_EQ(names, expected);
    else
    {
        // An LV2 host finds the presets in the bundle's data, in an order of its own.
        std::vector<juce::String> sorted = expected;
        for (auto* list : {&names, &sorted})
            std::sort(list->begin(), list->end(),
                      [](const auto& a, const auto& b) { return a.compare(b) < 0; });
        EXPECT_EQ(names, sorted);
    }
}

TEST_P(HostedPrograms, AChosenProgramSoundsAsThePresetTheBrowserLoads)
{
    juce::String error;
    auto plugin = HostedPlugin::load(GetParam(), 48000, 512, error);
    ASSERT_NE(plugin, nullptr) << error;
    Brantor2Processor own;
    own.prepareToPlay(48000, 512);
    PresetManager& browser = own.getPresetManager();

    // Presets without random steps (the sequencer's randomness is seeded per instance), one after the
    // other in the same instances, as a user steps through the host's menu.
    for (const juce::String name : {"WUB WUB WUB", "HARD", "CHAOTIC FOLD", "DEFAULT"})
    {
        SCOPED_TRACE(name.toStdString());
        int program = -1;
        for (int i = 0; i < plugin->getNumPrograms(); ++i)
            if (plugin->getProgramName(i) == name)
                program = i;
        ASSERT_GE(program, 0);
        plugin->setCurrentProgram(program);
        ASSERT_TRUE(own.loadPreset(presetNamed(browser, name)));
        // The same values ramp in from the same moment: every sample agrees from the first block on.
        EXPECT_LE(largestDifference(*plugin, own, 100), 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, HostedPrograms, ::testing::Values(Format::vst3, Format::lv2), formatLabel);
