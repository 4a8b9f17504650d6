// The built LV2 bundle in a host of our own on lilv: instantiation, patch:Set, processing, the
// latency each quality reports through the latency port, what the bundle says of itself and its presets.

#include "Lv2Host.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr uint32_t block = 512;

std::vector<float> sine(uint32_t frames)
{
    std::vector<float> x(frames);
    for (uint32_t i = 0; i < frames; ++i)
        x[i] = 0.5f * static_cast<float>(std::sin(2.0 * 3.141592653589793 * 440.0 * i / 48000.0));
    return x;
}

// Runs blocks until the end of in; returns the output of the last block.
std::vector<float> runBlocks(Lv2Host& host, const std::vector<float>& in, int blocks)
{
    std::vector<float> left(block), right(block);
    float* out[] = {left.data(), right.data()};
    const float* inputs[] = {in.data(), in.data()};
    for (int b = 0; b < blocks; ++b)
    {
        host.run(inputs, 2, out, 2, block);
        for (uint32_t i = 0; i < block; ++i)
            EXPECT_TRUE(std::isfinite(left[i]) && std::isfinite(right[i]));
    }
    return left;
}
} // namespace

TEST(Lv2Host, InstantiatesTheBundleWithStereoPorts)
{
    Lv2Host host(TELOMA_LV2_BUNDLE, TELOMA_LV2_URI, 48000, block);
    ASSERT_TRUE(host.isReady()) << host.getError();
    EXPECT_EQ(host.getAudioInputCount(), 2u);
    EXPECT_EQ(host.getAudioOutputCount(), 2u);
}

TEST(Lv2Host, PatchSetReachesTheProcessor)
{
    Lv2Host host(TELOMA_LV2_BUNDLE, TELOMA_LV2_URI, 48000, block);
    ASSERT_TRUE(host.isReady()) << host.getError();
    const std::vector<float> in = sine(block);

    const auto peak = [](const std::vector<float>& v)
    {
        float p = 0.0f;
        for (float x : v)
            p = std::max(p, std::abs(x));
        return p;
    };
    // Without tables the shaper is a straight line: the output follows the input. At -36 dB out,
    // once the 20 ms ramp is under way, it is more than 20 times smaller.
    std::vector<float> out = runBlocks(host, in, 2);
    EXPECT_GT(peak(out), 0.5f * peak(in));
    host.setParameter(std::string(TELOMA_LV2_URI) + ":OutputGain", -36.0f);
    out = runBlocks(host, in, 4);
    EXPECT_LT(peak(out), 0.05f * peak(in));
    host.setParameter(std::string(TELOMA_LV2_URI) + ":OutputGain", 0.0f);

    // Fully dry after the 20 ms ramp, DC blocker off: the input comes back unchanged.
    host.setParameter(std::string(TELOMA_LV2_URI) + ":DryWet", 0.0f);
    host.setParameter(std::string(TELOMA_LV2_URI) + ":DCBlockerState", 0.0f);
    out = runBlocks(host, in, 4);
    for (uint32_t i = 0; i < block; ++i)
        ASSERT_FLOAT_EQ(out[i], in[i]) << i;
}

namespace
{
// The plug-in keeps its own state blob (JUCE's binary-wrapped XML in JUCE's base64) in one string
// property of its LV2 state; this sets the quality in it, as a project saved in that mode holds it.
bool setQuality(Lv2Host& host, const char* quality)
{
    std::vector<Lv2Host::StateProperty> state = host.saveState();
    for (auto& property : state)
    {
        if (property.key.find("StateString") == std::string::npos)
            continue;
        juce::MemoryBlock blob;
        if (!blob.fromBase64Encoding(juce::String(property.value.c_str())))
            return false;
        auto xml = juce::AudioProcessor::getXmlFromBinary(blob.getData(), static_cast<int>(blob.getSize()));
        if (xml == nullptr)
            return false;
        xml->setAttribute("Quality", quality);
        juce::AudioProcessor::copyXmlToBinary(*xml, blob);
        property.value = blob.toBase64Encoding().toStdString();
        property.value.push_back('\0');
        return host.restoreState(state);
    }
    return false;
}

// Samples from an impulse at the input to the largest sample at the output, after the restored
// values have ramped in.
int impulseDelay(Lv2Host& host)
{
    const std::vector<float> silence(block, 0.0f);
    runBlocks(host, silence, 8);
    std::vector<float> impulse(block, 0.0f);
    constexpr uint32_t at = 100;
    impulse[at] = 0.5f;
    std::vector<float> out = runBlocks(host, impulse, 1);
    out.resize(2 * block);
    const std::vector<float> next = runBlocks(host, silence, 1);
    std::copy(next.begin(), next.end(), out.begin() + block);
    const auto peak =
        std::max_element(out.begin(), out.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
    return static_cast<int>(peak - out.begin()) - static_cast<int>(at);
}
} // namespace

TEST(Lv2Host, TheLatencyPortHoldsTheDelayOfAnImpulseInEveryQuality)
{
    Lv2Host host(TELOMA_LV2_BUNDLE, TELOMA_LV2_URI, 48000, block);
    ASSERT_TRUE(host.isReady()) << host.getError();
    int previous = -1;
    for (const char* quality : {"Off", "2x", "4x", "8x", "Off"})
    {
        SCOPED_TRACE(quality);
        ASSERT_TRUE(setQuality(host, quality));
        const int delay = impulseDelay(host); // without tables the shaper is a straight line
        const float latency = host.getControl("latency");
        EXPECT_EQ(static_cast<float>(delay), latency);
        EXPECT_EQ(latency == 0.0f, std::string(quality) == "Off");
        EXPECT_LE(latency, 64.0f);
        if (std::string(quality) != "Off")
            EXPECT_GT(latency, static_cast<float>(previous)) << "each factor adds to the latency";
        previous = static_cast<int>(latency);
    }

    // A state saved in 4x brings 4x and its latency into a fresh instance.
    ASSERT_TRUE(setQuality(host, "4x"));
    runBlocks(host, std::vector<float>(block, 0.0f), 1);
    Lv2Host fresh(TELOMA_LV2_BUNDLE, TELOMA_LV2_URI, 48000, block);
    ASSERT_TRUE(fresh.isReady()) << fresh.getError();
    ASSERT_TRUE(fresh.restoreState(host.saveState()));
    runBlocks(fresh, std::vector<float>(block, 0.0f), 1);
    EXPECT_EQ(fresh.getControl("latency"), host.getControl("latency"));
    EXPECT_GT(fresh.getControl("latency"), 0.0f);
}

namespace
{
// The plug-in's own state blob in its LV2 state, as XML.
std::unique_ptr<juce::XmlElement> ownState(Lv2Host& host)
{
    for (const auto& property : host.saveState())
        if (property.key.find("StateString") != std::string::npos)
        {
            juce::MemoryBlock blob;
            if (!blob.fromBase64Encoding(juce::String(property.value.c_str())))
                return nullptr;
            return juce::AudioProcessor::getXmlFromBinary(blob.getData(), static_cast<int>(blob.getSize()));
        }
    return nullptr;
}

// The state of a preset loaded by the plug-in's preset library, written by the renderer.
std::unique_ptr<juce::XmlElement> libraryState(const juce::String& preset, const juce::File& file)
{
    juce::ChildProcess teloma;
    if (!teloma.start(juce::StringArray{TELOMA_CLI, "state", "save", file.getFullPathName(), "--preset",
                                        preset, "--force"}))
        return nullptr;
    teloma.readAllProcessOutput();
    juce::MemoryBlock blob;
    if (teloma.getExitCode() != 0 || !file.loadFileAsData(blob))
        return nullptr;
    return juce::AudioProcessor::getXmlFromBinary(blob.getData(), static_cast<int>(blob.getSize()));
}

std::string valueOf(LilvWorld* world, const LilvNode* subject, const char* predicate)
{
    LilvNode* p = lilv_new_uri(world, predicate);
    LilvNode* value = lilv_world_get(world, subject, p, nullptr);
    std::string text = value != nullptr ? lilv_node_as_string(value) : "";
    lilv_node_free(value);
    lilv_node_free(p);
    return text;
}
} // namespace

TEST(Lv2Bundle, SaysItIsADistortionWithItsHomePageAndLicence)
{
    Lv2Host host(TELOMA_LV2_BUNDLE, TELOMA_LV2_URI, 48000, block);
    ASSERT_TRUE(host.isReady()) << host.getError();
    const LilvPlugin* plugin = host.getPlugin();
    LilvWorld* world = host.getWorld();

    // Its class, by which hosts group plug-ins (what class it is a kind of is the LV2 core's data).
    const LilvNode* subject = lilv_plugin_get_uri(plugin);
    LilvNode* rdfType = lilv_new_uri(world, LILV_NS_RDF "type");
    LilvNodes* types = lilv_world_find_nodes(world, subject, rdfType, nullptr);
    std::vector<std::string> typeUris;
    LILV_FOREACH(nodes, i, types)
    typeUris.emplace_back(lilv_node_as_uri(lilv_nodes_get(types, i)));
    lilv_nodes_free(types);
    lilv_node_free(rdfType);
    std::sort(typeUris.begin(), typeUris.end());
    EXPECT_EQ(typeUris, (std::vector<std::string>{"http://lv2plug.in/ns/lv2core#DistortionPlugin",
                                                  "http://lv2plug.in/ns/lv2core#Plugin"}));
    EXPECT_EQ(valueOf(world, subject, "http://usefulinc.com/ns/doap#license"),
              "http://spdx.org/licenses/GPL-3.0-only");
    EXPECT_EQ(valueOf(world, subject, "http://usefulinc.com/ns/doap#homepage"), "https://www.quarne.audio");

    // The author's links lead out of the bundle: an empty link would name the bundle's own file.
    LilvNode* homepage = lilv_plugin_get_author_homepage(plugin);
    ASSERT_NE(homepage, nullptr);
    EXPECT_STREQ(lilv_node_as_uri(homepage), "https://www.quarne.audio");
    lilv_node_free(homepage);
    LilvNode* email = lilv_plugin_get_author_email(plugin);
    EXPECT_EQ(email, nullptr) << lilv_node_as_string(email);
    lilv_node_free(email);
}

TEST(Lv2Bundle, ItsPresetsAreDefaultAndTheFactoryPresetsEachApplyingThePresetWhole)
{
    std::vector<juce::String> expected{"DEFAULT"};
    for (const auto& file : juce::File(TELOMA_SOURCE_DIR "/resources/Presets/Factory")
                                .findChildFiles(juce::File::findFiles, false, "*.tlprs"))
        expected.push_back(file.getFileNameWithoutExtension().toUpperCase());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(expected.size(), 38u);

    // The plug-in finds the factory tables as an installed one does; the renderer alike.
    setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
    Lv2Host host(TELOMA_LV2_BUNDLE, TELOMA_LV2_URI, 48000, block);
    ASSERT_TRUE(host.isReady()) << host.getError();
    std::vector<Lv2Host::Preset> presets = host.getPresets();
    std::vector<juce::String> labels;
    for (const auto& preset : presets)
        labels.push_back(preset.label);
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, expected);

    // Applied in reverse order of the labels, so that each is a change (an instance starts on DEFAULT).
    std::sort(presets.begin(), presets.end(), [](const auto& a, const auto& b) { return a.label > b.label; });
    const juce::File stateFile = juce::File::createTempFile(".state");
    for (const auto& preset : presets)
    {
        SCOPED_TRACE(preset.label);
        ASSERT_TRUE(host.applyPreset(preset.uri));
        runBlocks(host, std::vector<float>(block, 0.0f), 1);
        const auto applied = ownState(host);
        ASSERT_NE(applied, nullptr);
        EXPECT_EQ(applied->getStringAttribute("PresetName"), juce::String(preset.label));
        // Every value, the table, the name and the modified mark, as the library's own load gives them.
        const auto loaded = libraryState(preset.label, stateFile);
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(applied->isEquivalentTo(loaded.get(), false)) << applied->toString().toStdString() << "\n"
                                                                  << loaded->toString().toStdString();
    }
    stateFile.deleteFile();
    unsetenv("TELOMA_FACTORY_FOLDER");
}
