#pragma once
// The overlay in which the user picks a directory and a preset, filters by search text and
// categories, marks favourites and saves, overwrites or deletes user presets. It holds no preset
// logic: it shows the lists it is given and reports what the user does to its delegate.

#include "BrowserListBoxModel.h"
#include "CategoriesSelector.h"
#include "ConfirmDialog.h"
#include "PresetBrowserDelegate.h"
#include "SaveAsDialog.h"
#include "UI/Overlays/Overlay.h"

#include <array>
#include <memory>
#include <optional>

struct Preset;
struct PresetDirectory;

class PresetBrowser : public Overlay,
                      public BrowserListBoxModelDelegate,
                      public ConfirmDialogDelegate,
                      public SaveAsDialogDelegate,
                      public CategoriesSelectorDelegate
{
public:
    // `showDirectoryPanel` would add a panel describing the selected directory; this product has none.
    PresetBrowser(const std::vector<juce::String>& categories, bool showDirectoryPanel);
    ~PresetBrowser() override;

    void setDelegate(PresetBrowserDelegate* newDelegate) { delegate = newDelegate; }
    void setDirectories(const std::vector<PresetDirectory*>& directories);
    void setPresets(const std::vector<Preset*>& presets);
    void updatePresetsContent();
    void setSelectedDirectory(PresetDirectory* directory);
    // Marks the current preset: its row, the buttons it allows, its categories, the save-as prefill.
    void setSelectedPreset(Preset* preset);
    // After the current preset was deleted from the list at this row: next takes the preset that moved
    // into its place, previous the one before it (both wrapping around).
    void stepFromVacantRow(int row, bool next);
    // Selects the row after (before) the preset's, wrapping around; the selection loads it.
    void nextPreset(Preset* current);
    void previousPreset(Preset* current);
    // Opens the save-as dialog with a line saying why the last save did not happen.
    void showSaveProblem(const juce::String& problem);

    juce::ListBox& getDirectoryList() { return directoryList; }
    juce::ListBox& getPresetList() { return presetList; }
    BrowserListBoxModel& getPresetModel() { return presetModel; }
    juce::TextEditor& getSearchField() { return searchField; }
    CategoriesSelector& getCategoriesSelector() { return categoriesSelector; }
    juce::TextButton& getButton(int index) { return *buttons[static_cast<size_t>(index)]; }
    ConfirmDialog& getConfirmDialog() { return confirmDialog; }
    SaveAsDialog& getSaveAsDialog() { return saveAsDialog; }
    bool hasCategories() const { return withCategories; }

    void resized() override;
    void paint(juce::Graphics& g) override;
    void visibilityChanged() override;

    void onItemSelected(BrowserListBoxModel* model, PresetObject* element, int row) override;
    void onPresetFav(Preset* preset) override;
    void onConfirm(ConfirmDialog::Action action) override;
    void onCancel(ConfirmDialog::Action action) override;
    juce::String onSavePresetAs(const juce::String& name,
                                const std::vector<juce::String>& categories) override;
    void onSelectedCategoriesChanged(const std::vector<juce::String>& categories) override;

    enum ButtonIndex
    {
        saveButton = 0,
        saveAsButton = 1,
        deleteButton = 2,
        doneButton = 3,
    };

private:
    void selectPresetRow(int row);
    // Scrolls the preset list so that the current preset's row is in view.
    void showSelectedPreset();
    void enableUserPresetButtons(bool enable);

    PresetBrowserDelegate* delegate = nullptr;
    const bool withCategories;
    PresetButtonLookAndFeel lookAndFeel;
    BrowserListBoxModel directoryModel{this}, presetModel{this};
    juce::ListBox directoryList, presetList;
    juce::TextEditor searchField;
    CategoriesSelector categoriesSelector{false};
    std::array<std::unique_ptr<juce::TextButton>, 4> buttons;
    ConfirmDialog confirmDialog;
    SaveAsDialog saveAsDialog;
    // A save-as that would replace a user preset, waiting for the confirm dialog's answer.
    struct PendingSaveAs
    {
        juce::String name;
        std::vector<juce::String> categories;
    };
    std::optional<PendingSaveAs> pendingSaveAs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetBrowser)
};
