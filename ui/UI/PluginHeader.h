#pragma once
// The strip across the top of the editor: the product's logo and name (or the notice of a newer
// version), the preset navigator, randomise, undo and redo, the quality selector (when the product
// gives it choices) and the maker's logo. It owns the about
// panel and the preset browser, forwards everything the user does to its delegate (the editor) and
// shows what the preset library reports.

#include "Overlays/OverlaysManager.h"
#include "PluginHeaderDelegate.h"
#include "QualitySelector.h"
#include "VersionCheck.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

class PresetManager;
class PresetButtonLookAndFeel;

class PluginHeader : public juce::Component, public PresetBrowserDelegate
{
public:
    // The product logo comes from the SVG, or from the small image when there is no SVG. The version
    // check starts in the background; its answer shows at a later updateUI().
    PluginHeader(const juce::XmlElement* appLogoSvg, juce::Image smallLogo, juce::Image transparentLogo,
                 const juce::XmlElement* makerLogoSvg, std::vector<juce::String> categories,
                 bool showDirectoryPanel, std::string productIdentifier);
    ~PluginHeader() override;

    void setDelegate(PluginHeaderDelegate* newDelegate) { delegate = newDelegate; }
    // Shows the current preset's name (PresetManager::getCurrentName).
    void setPresetManager(PresetManager* manager);
    // Shows the name, with "*" in front while the settings differ from the preset's.
    void checkPresetName(const juce::String& name);
    void setPresets(const std::vector<Preset*>& presets);
    void setDirectories(const std::vector<PresetDirectory*>& directories);
    void selectDirectory(PresetDirectory* directory);
    void selectPreset(Preset* preset);
    // Turns on the browser's category toggles for the library's selected categories.
    void selectCategories(const std::vector<juce::String>& categories);
    void updatePresetsContent();
    void canUndo(bool can);
    void canRedo(bool can);
    // Called on every tick of the editor's timer: the name with its modified mark, the browser's current
    // preset and the version notice.
    void updateUI();

    void onChangePresetClick(bool next);
    void onPresetClick();
    void onAboutClick();

    OverlaysManager& getOverlaysManager() { return overlays; }
    // The overlays the editor adds to its window (about panel first, then the browser).
    const std::vector<Overlay*>& getOverlays() const { return overlays.getOverlays(); }
    PresetBrowser& getPresetBrowser() { return overlays.getBrowser(); }
    bool isVersionCheckPending() const { return versionCheck != nullptr; }

    juce::Button& getLogoButton() { return *logoButton; }
    juce::Button& getMakerLogoButton() { return *makerLogoButton; }
    juce::TextButton& getNameButton() { return nameButton; }
    juce::TextButton& getNewVersionButton() { return newVersionButton; }
    juce::Component& getNavigator() { return navigator; }
    juce::ArrowButton& getPreviousButton() { return previousButton; }
    juce::ArrowButton& getNextButton() { return nextButton; }
    juce::TextButton& getPresetNameButton() { return presetNameButton; }
    juce::ImageButton& getRandomizeButton() { return randomizeButton; }
    juce::ImageButton& getUndoButton() { return undoButton; }
    juce::ImageButton& getRedoButton() { return redoButton; }
    QualitySelector& getQualitySelector() { return qualitySelector; }

    // A white stroke of the path on a transparent square image of size x size pixels.
    static juce::Image drawImage(const juce::Path& path, int size, float strokeScale);

    void resized() override;

    void onPresetDirectorySelected(PresetDirectory* directory) override;
    void onPresetSelected(Preset* preset) override;
    juce::String onSavePreset() override;
    juce::String onSavePresetAs(const juce::String& name,
                                const std::vector<juce::String>& categories) override;
    bool wouldReplacePreset(const juce::String& name) override;
    void onDeletePreset() override;
    void onSelectedCategoriesChanged(const std::vector<juce::String>& categories) override;
    void onSearchStringChanged(const juce::String& text) override;
    void onPresetFav(Preset* preset) override;

private:
    void applyVersionCheck();

    std::unique_ptr<PresetButtonLookAndFeel> lookAndFeel;
    OverlaysManager overlays;
    PresetManager* presetManager = nullptr;
    PluginHeaderDelegate* delegate = nullptr;
    std::unique_ptr<juce::Button> logoButton, makerLogoButton;
    juce::TextButton nameButton, newVersionButton{"NEW VERSION AVAILABLE!"};
    juce::Component navigator;
    juce::ArrowButton previousButton{"previous", 0.5f, juce::Colours::white};
    juce::ArrowButton nextButton{"next", 0.0f, juce::Colours::white};
    juce::TextButton presetNameButton;
    juce::ImageButton randomizeButton, undoButton, redoButton;
    QualitySelector qualitySelector;
    std::vector<Preset*> presets;
    juce::String rememberedName;
    // The current preset the browser was last told of, as "DIRECTORY/NAME".
    juce::String shownPreset;
    // The row of the list that the deleted current preset held, -1 when none: the arrows step from it.
    int vacantRow = -1;
    const std::string productIdentifier;
    std::unique_ptr<VersionCheck> versionCheck;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginHeader)
};
