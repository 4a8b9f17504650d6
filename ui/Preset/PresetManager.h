#pragma once
// The preset library: the built-in "DEFAULT", the factory presets of the embedded archive and the
// user's preset files; the current preset and whether the sound differs from it; the browser's filter;
// favourites. Loading a preset is one step of the processor's undo history.

#include "Common/DSPKernel.h"
#include "NameResolution.h"
#include "Preset.h"
#include "PresetDirectory.h"
#include "PresetManagerDelegate.h"
#include "PresetParser.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class PresetManager : private juce::Timer
{
public:
    struct PresetsBinData
    {
        const void* data = nullptr;
        size_t size = 0;
    };

    PresetManager(std::string presetExtension, PresetsBinData archive, std::string defaultPresetName,
                  PresetParser* parser);
    ~PresetManager() override;
    PresetManager(const PresetManager&) = delete;
    PresetManager& operator=(const PresetManager&) = delete;

    // What the library holds of the plug-in's settings at one moment: every parameter's value, the
    // product's settings that presets carry besides the parameters, the current preset (by directory and
    // name, which outlive a re-scan) and what the modified mark is measured against.
    struct Snapshot
    {
        juce::ValueTree values;
        juce::var extras;
        juce::String directoryName, presetName;
        juce::String detachedName;
        juce::ValueTree referenceValues;
        juce::var referenceExtras;
        bool modified = false;
    };

    void init(PresetManagerDelegate* delegate, DSPKernel* kernel, juce::ValueTree defaultTree);

    // Loads a preset (the browser, its arrows, a host's program) as one step of the delegate's undo
    // history: undo brings back the settings and the preset before it, redo the loaded ones. False for
    // no preset and for the current one (nothing reloads).
    virtual bool setPreset(Preset* preset);
    // The preset `name` names ("NAME" or "DIRECTORY/NAME", in any case): loaded as above, or only made
    // current; false when it names none.
    bool setPreset(const juce::String& name, bool load);
    // The preset a name stands for, by the rules of NameResolution (preset names are upper case).
    NameResolution::Result findPreset(const juce::String& name) const;
    virtual void initKernel(DSPKernel*) {}
    virtual void onPresetLoading(Preset*, const PresetParser::PresetData&) {}
    virtual void retrieveExtraFactoryResources() {}
    virtual void retrieveExtraUserResources() {}
    // The product's settings that presets carry besides the parameters (this product: its table), as
    // they stand, and setting them back.
    virtual juce::var getExtraSettings() const { return {}; }
    virtual void setExtraSettings(const juce::var&) {}

    Snapshot takeSnapshot() const;
    void restoreSnapshot(const Snapshot& snapshot);
    // Loads at once, outside the undo history.
    void applyPreset(Preset* preset);
    // Sets the modified mark to whether the settings differ from the current preset's (message thread).
    // Without a preset to compare with (none current, or a restored state that said it was modified),
    // the mark stays as it is.
    void refreshModified();
    // After a host state was restored: the preset it names becomes current without loading. A name that
    // no preset has (a deleted user preset) stays shown, as unsaved.
    void restoreCurrentPreset(const juce::String& name, bool wasModified);
    // The name the header shows: the current preset's, or that of the last one when it was deleted or a
    // restored state named no preset; "Default" when there is none.
    juce::String getCurrentName() const;

    std::vector<Preset*> filterPresets() const;
    void parameterHasChanged();
    bool savePresetAs(const juce::String& name, const std::vector<juce::String>& categories);
    // Saves like savePresetAs; returns an empty text on success, else why not in one short line.
    juce::String trySavePresetAs(const juce::String& name, const std::vector<juce::String>& categories);
    bool deletePreset(Preset* preset);
    void saveFavoritePresets();
    void retrieveFavoritePresets(const juce::String& text);
    void retrieveUserPresets();
    // Called on the audio thread: only flags the pending re-sort for the message thread.
    void sortPresets();
    // Runs the message thread's pending work now (the re-sort, categories found in the background).
    void handlePendingWork();
    // Stops the timer that runs that work, after a callback under way has finished: a host may destroy
    // the plug-in on another thread than the message thread, where the timer calls back.
    void stopPendingWork();
    void getExtraStateInformation(juce::ValueTree* state) { parser->getExtraStateInformation(state); }
    void setExtraStateInformation(juce::XmlElement* xml) { parser->setExtraStateInformation(xml); }

    // Why a name cannot name a user preset (empty, a path separator, "..", too long, reserved), or an
    // empty text when it can.
    static juce::String presetNameProblem(const juce::String& name);
    static bool isValidPresetName(const juce::String& name) { return presetNameProblem(name).isEmpty(); }
    static constexpr int maxPresetNameLength = 64;
    // Whether saving under this name would replace a user preset (the browser asks first).
    bool wouldReplaceUserPreset(const juce::String& name) const;

    Preset* getCurrentPreset() const { return currentPreset; }
    // "DEFAULT" and the factory presets, in the list's order: they live as long as the library.
    std::vector<Preset*> getBuiltInPresets() const;
    const std::vector<std::unique_ptr<Preset>>& getPresets() const { return presets; }
    const std::vector<std::unique_ptr<PresetDirectory>>& getDirectories() const { return directories; }
    PresetParser& getParser() { return *parser; }
    const juce::ValueTree& getDefaultTree() const { return defaultTree; }

    std::atomic<bool> modified{false};
    std::atomic<bool> presetChanged{true};
    std::atomic<bool> sortRequested{true};
    std::atomic<bool> listChanged{false};
    PresetDirectory* selectedDirectory = nullptr;
    std::vector<juce::String> selectedCategories;
    juce::String searchText;

protected:
    PresetManagerDelegate* delegate = nullptr;
    Preset* currentPreset = nullptr;

private:
    PresetParser::PresetData readPreset(Preset* preset) const;
    // The current settings become what the current preset holds: the modified mark is clear.
    void takeAsReference();
    Preset* findPresetIn(const juce::String& directoryName, const juce::String& name) const;
    void timerCallback() override;
    void readFactoryArchive();
    void sortPresetList();
    void addUserPresetsIn(const juce::File& folder, std::vector<juce::String>& seen);
    juce::File findPresetFile(const juce::File& folder, const juce::String& name) const;
    std::unique_ptr<juce::XmlElement> parseArchiveEntry(int index) const;
    void startCategoryPass();
    void stopCategoryPass();

    std::vector<std::unique_ptr<Preset>> presets;
    std::vector<std::unique_ptr<PresetDirectory>> directories;
    // The name shown while no preset is current; empty otherwise.
    juce::String detachedName;
    // What the current preset holds; invalid while unknown.
    juce::ValueTree referenceValues;
    juce::var referenceExtras;
    PresetDirectory* allDirectory;
    PresetDirectory* userDirectory;
    juce::ValueTree defaultTree;
    const juce::String extension;
    const juce::String defaultPresetName;
    PresetsBinData archive;
    std::unique_ptr<juce::MemoryInputStream> archiveStream;
    std::unique_ptr<juce::ZipFile> zip;
    std::unique_ptr<PresetParser> parser;

    std::atomic<bool> sortPending{false};
    std::mutex timerLock; // held by the timer's callback; stopPendingWork waits on it
    bool timerStopped = false;
    std::atomic<bool> keepRunning{true};
    std::thread categoryPass;
    std::mutex foundCategoriesLock; // between the background pass and the message thread only
    std::map<juce::String, std::vector<juce::String>> foundCategories;
};
