#pragma once
// What the preset browser reports: selections, the filter, favourites, and the saves and deletions
// the user asked for.

#include <juce_core/juce_core.h>

#include <vector>

struct Preset;
struct PresetDirectory;

class PresetBrowserDelegate
{
public:
    virtual ~PresetBrowserDelegate() = default;
    virtual void onPresetDirectorySelected(PresetDirectory* directory) = 0;
    virtual void onPresetSelected(Preset* preset) = 0;
    // Overwrites the current preset; returns an empty text on success, else why not.
    virtual juce::String onSavePreset() = 0;
    // Saves a new user preset; returns an empty text on success, else why not.
    virtual juce::String onSavePresetAs(const juce::String& name,
                                        const std::vector<juce::String>& categories) = 0;
    // Whether saving under this name would replace a user preset (the browser asks first).
    virtual bool wouldReplacePreset(const juce::String& name) = 0;
    virtual void onDeletePreset() = 0;
    virtual void onSelectedCategoriesChanged(const std::vector<juce::String>& categories) = 0;
    virtual void onSearchStringChanged(const juce::String& text) = 0;
    virtual void onPresetFav(Preset* preset) = 0;
};
