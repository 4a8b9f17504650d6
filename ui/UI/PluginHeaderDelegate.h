#pragma once
// What the plug-in header asks of the editor: preset commands from the browser and the header's own
// buttons.

#include <juce_core/juce_core.h>

#include <vector>

struct Preset;
struct PresetDirectory;

class PluginHeaderDelegate
{
public:
    virtual ~PluginHeaderDelegate() = default;
    virtual void onPresetDirectorySelected(PresetDirectory* directory) = 0;
    virtual void onPresetSelected(Preset* preset) = 0;
    // Overwrites the preset; returns an empty text on success, else why not (one short line).
    virtual juce::String savePreset(Preset* preset) = 0;
    // Saves a new user preset; returns an empty text on success, else why not (one short line).
    virtual juce::String savePresetAs(const juce::String& name,
                                      const std::vector<juce::String>& categories) = 0;
    virtual void deletePreset(Preset* preset) = 0;
    virtual void onSelectedCategoriesChanged(const std::vector<juce::String>& categories) = 0;
    virtual void onSearchStringChanged(const juce::String& text) = 0;
    virtual void onPresetFav(Preset* preset) = 0;
    virtual void onRandomize() = 0;
    virtual void onUndo() = 0;
    virtual void onRedo() = 0;
    // Sent when a click on the preset name closed the browser.
    virtual void onPresetBrowserOpened() = 0;
};
