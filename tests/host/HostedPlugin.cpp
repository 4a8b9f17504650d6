/*
 * Loads the built plug-in through JUCE's own VST3 or LV2 hosting and finds its parameters by name.
 * load chooses the format class, looks the plug-in up in the bundle named at build time, creates
 * the first match and prepares it for stereo in and out. findParameter and setAllModulatorsOn both
 * match a hosted parameter's name against an id, so they work on an instance from load.
 */
#include "HostedPlugin.h"

namespace HostedPlugin
{
const char* formatName(Format format)
{
    return format == Format::vst3 ? "VST3" : "LV2";
}

// Returns null with error filled in when nothing is found or the instance cannot be made;
// otherwise the instance comes back prepared at the given rate and block size.
std::unique_ptr<juce::AudioPluginInstance> load(Format format, double sampleRate, int blockSize,
                                                juce::String& error)
{
    juce::OwnedArray<juce::PluginDescription> found;
    std::unique_ptr<juce::AudioPluginFormat> pluginFormat;
    if (format == Format::vst3)
    {
        pluginFormat = std::make_unique<juce::VST3PluginFormat>();
        pluginFormat->findAllTypesForFile(found, TELOMA_VST3_BUNDLE);
    }
    else
    {
        pluginFormat = std::make_unique<juce::LV2PluginFormat>();
        const juce::File bundle(TELOMA_LV2_BUNDLE);
        // Scans the folder holding the LV2 bundle, so that the lookup by URI below can find the
        // plug-in.
        pluginFormat->searchPathsForPlugins(
            juce::FileSearchPath(bundle.getParentDirectory().getFullPathName()), false, false);
        pluginFormat->findAllTypesForFile(found, TELOMA_LV2_URI);
    }
    if (found.isEmpty())
    {
        error = juce::String("no plug-in found for ") + formatName(format);
        return nullptr;
    }
    // Only the first description found is used; on failure, the call itself fills in error.
    auto instance = pluginFormat->createInstanceFromDescription(*found[0], sampleRate, blockSize, error);
    if (instance == nullptr)
        return nullptr;
    // Sets two inputs and two outputs before preparing, so that the instance processes stereo
    // buffers.
    instance->setPlayConfigDetails(2, 2, sampleRate, blockSize);
    instance->prepareToPlay(sampleRate, blockSize);
    return instance;
}

// A linear search that returns the first parameter whose name equals id, or null if there is none.
juce::AudioProcessorParameter* findParameter(juce::AudioPluginInstance& plugin, const juce::String& id)
{
    for (auto* p : plugin.getParameters())
        if (p->getName(100) == id)
            return p;
    return nullptr;
}
// Each listed parameter is set by name to its normalised value, and names the plug-in does not
// publish are skipped.
void setAllModulatorsOn(juce::AudioPluginInstance& plugin)
{
    for (const auto& [id, v] : {std::pair{"Lfo1State", 1.0f},
                                {"Lfo2State", 1.0f},
                                {"EnvelopeFollowerState", 1.0f},
                                {"SequencerState", 1.0f},
                                {"Lfo1Destination1", 6.0f / 13.0f},
                                {"Lfo1Amount1", 0.9f},
                                {"Lfo2Destination1", 2.0f / 20.0f},
                                {"Lfo2Amount1", 0.8f},
                                {"EnvelopeFollowerDestination1", 10.0f / 27.0f},
                                {"EnvelopeFollowerAmount1", 0.9f},
                                {"SequencerDestination1", 3.0f / 32.0f},
                                {"SequencerAmount1", 0.8f},
                                {"Filter1State", 0.5f},
                                {"Filter2State", 1.0f},
                                {"InputGain", 0.8f}})
        if (auto* p = findParameter(plugin, id))
            p->setValueNotifyingHost(v);
}
} // namespace HostedPlugin
