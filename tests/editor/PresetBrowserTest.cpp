// The header and the preset browser against the in-process preset library: navigation, the buttons
// a preset allows, categories and search, favourites, saving with its reasons, overlays and the
// modified mark.

#include "HeaderRig.h"
#include "UiActions.h"

#include <gtest/gtest.h>

namespace
{
// Linear search by exact name, returning null when absent; tests use null to prove a deletion.
// Names are matched as the manager stores them, e.g. the file "Mine" shows up as "MINE".
Preset* find(PresetManager& manager, const juce::String& name)
{
    for (const auto& preset : manager.getPresets())
        if (preset->name == name)
            return preset.get();
    return nullptr;
}

// Same lookup over directories, used to switch the browser to a special directory such as
// favourites.
PresetDirectory* directory(PresetManager& manager, const juce::String& name)
{
    for (const auto& d : manager.getDirectories())
        if (d->name == name)
            return d.get();
    return nullptr;
}

// Returns a readable placeholder instead of dereferencing null, so failed expectations print
// something useful.
juce::String currentName(PresetManager& manager)
{
    return manager.getCurrentPreset() != nullptr ? manager.getCurrentPreset()->name : juce::String("<none>");
}

// Writes a minimal plist that holds only a categories array. The Presets folder is created first
// because the temporary user folder may not have it. Callers must then reload user presets and
// refresh the browser before the preset is listed.
void writeUserPreset(const TemporaryFolders& folders, const juce::String& name, const juce::String& category)
{
    const juce::File presets = folders.user().getChildFile("Presets");
    presets.createDirectory();
    presets.getChildFile(name + ".tlprs")
        .replaceWithText("<plist><dict><key>Categories</key><array><string>" + category +
                         "</string></array></dict></plist>");
}

// Preset names in the browser model's row order, after the category and search filters have been
// applied.
std::vector<juce::String> listed(PresetBrowser& browser)
{
    std::vector<juce::String> names;
    for (int row = 0; row < browser.getPresetModel().getNumRows(); ++row)
        names.push_back(browser.getPresetModel().getElement(row)->name);
    return names;
}

// Throws on an unknown caption so the test fails loudly instead of clicking nothing. Captions are
// uppercase while stored categories are lowercase.
juce::ToggleButton& toggle(CategoriesSelector& selector, const juce::String& caption)
{
    for (const auto& t : selector.getToggles())
        if (t->getButtonText() == caption)
            return *t;
    throw std::runtime_error("no toggle " + caption.toStdString());
}
} // namespace

TEST(PresetBrowser, NextAndPreviousWrapAroundTheFilteredList)
{
    HeaderRig rig;
    PresetManager& manager = rig.manager();
    const std::vector<juce::String> all = listed(rig.browser());
    ASSERT_GT(all.size(), 3u);
    EXPECT_EQ(all.front(), "DEFAULT");

    rig.header->onChangePresetClick(false); // DEFAULT is first: previous wraps to the last
    EXPECT_EQ(currentName(manager), all.back());
    rig.header->onChangePresetClick(true); // and next from the last wraps to the first
    EXPECT_EQ(currentName(manager), all.front());
    rig.header->onChangePresetClick(true);
    EXPECT_EQ(currentName(manager), all[1]);

    // The current preset filtered out: previous takes the last listed preset, next the first.
    type(rig.browser().getSearchField(), "wa");
    // The search is case-insensitive: "wa" keeps only names containing "WA".
    const std::vector<juce::String> filtered = listed(rig.browser());
    ASSERT_GE(filtered.size(), 2u);
    for (const auto& name : filtered)
        EXPECT_TRUE(name.contains("WA")) << name;
    // The current preset, DEFAULT, is not in the filtered list, so previous falls back to the last
    // listed row.
    rig.header->onChangePresetClick(false);
    EXPECT_EQ(currentName(manager), filtered.back());
    // FOLD does not contain "WA", so it is again outside the filter and next takes the first
    // listed row.
    manager.setPreset("FOLD", true);
    rig.header->onChangePresetClick(true);
    EXPECT_EQ(currentName(manager), filtered.front());
}

TEST(PresetBrowser, SaveAndDeleteOnlyForUserPresets)
{
    HeaderRig rig;
    writeUserPreset(rig.folders, "Mine", "hard");
    // Reloading from disk and refreshing the relay are both needed before the new preset has a
    // row.
    rig.manager().retrieveUserPresets();
    rig.relay->updatePresetsList();
    PresetBrowser& browser = rig.browser();
    auto& save = browser.getButton(PresetBrowser::saveButton);
    auto& remove = browser.getButton(PresetBrowser::deleteButton);
    // The current preset at start is a factory one, which allows neither overwrite nor delete.
    EXPECT_FALSE(save.isEnabled());
    EXPECT_FALSE(remove.isEnabled());

    // Selecting a row loads that preset; getIndexOfElement maps the Preset pointer to its row.
    browser.getPresetList().selectRow(
        browser.getPresetModel().getIndexOfElement(find(rig.manager(), "MINE")));
    EXPECT_EQ(currentName(rig.manager()), "MINE");
    EXPECT_TRUE(save.isEnabled());
    EXPECT_TRUE(remove.isEnabled());

    browser.getPresetList().selectRow(
        browser.getPresetModel().getIndexOfElement(find(rig.manager(), "FOLD")));
    EXPECT_EQ(currentName(rig.manager()), "FOLD");
    EXPECT_FALSE(save.isEnabled());
    EXPECT_FALSE(remove.isEnabled());
    // Save As stays available for factory presets, since it writes a new user file.
    EXPECT_TRUE(browser.getButton(PresetBrowser::saveAsButton).isEnabled());

    // Deleting asks first, then leaves no preset current and nothing to overwrite or delete.
    rig.manager().setPreset("MINE", true);
    // setPreset bypasses the list, so the header is told explicitly so that the buttons follow the
    // new current preset.
    rig.header->selectPreset(rig.manager().getCurrentPreset());
    click(remove);
    ConfirmDialog& confirm = browser.getConfirmDialog();
    EXPECT_TRUE(confirm.isVisible());
    EXPECT_EQ(confirm.getActionButton().getButtonText(), "DELETE");
    click(confirm.getActionButton());
    EXPECT_FALSE(confirm.isVisible());
    EXPECT_EQ(rig.manager().getCurrentPreset(), nullptr);
    EXPECT_EQ(find(rig.manager(), "MINE"), nullptr);
    EXPECT_FALSE(save.isEnabled());
    EXPECT_FALSE(remove.isEnabled());
}

TEST(PresetBrowser, CategoryTogglesFilterTogetherWithTheSearch)
{
    HeaderRig rig;
    CategoriesSelector& selector = rig.browser().getCategoriesSelector();
    // The toggle order is fixed; the fourth caption is checked by index.
    ASSERT_EQ(selector.getToggles().size(), 6u);
    EXPECT_EQ(selector.getToggles()[3]->getButtonText(), "EXPERIMENTAL");

    // A category reported twice and turned off once is gone.
    juce::ToggleButton& soft = toggle(selector, "SOFT");
    soft.setToggleState(true, juce::dontSendNotification);
    // Reporting the same category twice records it twice, lowercased.
    selector.updateToggleState("Soft", &soft);
    selector.updateToggleState("Soft", &soft);
    EXPECT_EQ(selector.getSelectedCategories(), (std::vector<juce::String>{"soft", "soft"}));
    // One click that turns the toggle off removes every copy of the category, not just one.
    click(soft);
    EXPECT_TRUE(selector.getSelectedCategories().empty());
    EXPECT_TRUE(rig.manager().selectedCategories.empty());

    const size_t everything = listed(rig.browser()).size();
    click(toggle(selector, "SOFT"));
    click(toggle(selector, "HARD"));
    // Selection order is kept, and the manager's filter mirrors the selector.
    EXPECT_EQ(rig.manager().selectedCategories, (std::vector<juce::String>{"soft", "hard"}));
    const std::vector<juce::String> softOrHard = listed(rig.browser());
    // Two categories widen the match: a preset passes if it has either one.
    EXPECT_LT(softOrHard.size(), everything);
    for (const auto& name : softOrHard)
    {
        const auto& categories = find(rig.manager(), name)->categories;
        EXPECT_TRUE(std::count(categories.begin(), categories.end(), "soft") +
                        std::count(categories.begin(), categories.end(), "hard") >
                    0)
            << name;
    }

    // The search narrows the category result further; every remaining name must pass both filters.
    type(rig.browser().getSearchField(), "WA");
    const std::vector<juce::String> narrowed = listed(rig.browser());
    ASSERT_FALSE(narrowed.empty());
    for (const auto& name : narrowed)
    {
        EXPECT_TRUE(name.contains("WA")) << name;
        EXPECT_NE(std::find(softOrHard.begin(), softOrHard.end(), name), softOrHard.end()) << name;
    }

    click(toggle(selector, "SOFT"));
    click(toggle(selector, "HARD"));
    // Clearing both toggles and the search restores the unfiltered count.
    type(rig.browser().getSearchField(), "");
    EXPECT_EQ(listed(rig.browser()).size(), everything);
}

TEST(PresetBrowser, SelectedPresetHighlightsItsCategoriesAndPrefillsSaveAs)
{
    HeaderRig rig;
    PresetBrowser& browser = rig.browser();
    SaveAsDialog& saveAs = browser.getSaveAsDialog();
    Preset* fold = find(rig.manager(), "FOLD");
    ASSERT_FALSE(fold->categories.empty());

    // "DEFAULT" leaves the name field as it was.
    type(saveAs.getNameField(), "typed");
    // DEFAULT does not prefill Save As, so text typed earlier survives.
    rig.header->selectPreset(find(rig.manager(), "DEFAULT"));
    EXPECT_EQ(saveAs.getNameField().getText(), "typed");

    rig.header->selectPreset(fold);
    EXPECT_EQ(saveAs.getNameField().getText(), "FOLD");
    // Any other preset copies its name and categories into the Save As dialog.
    EXPECT_EQ(saveAs.getCategoriesSelector().getSelectedCategories(), fold->categories);
    for (const auto& t : browser.getCategoriesSelector().getToggles())
    {
        const bool own = std::count(fold->categories.begin(), fold->categories.end(),
                                    t->getButtonText().toLowerCase()) > 0;
        // A preset's own categories are shown by a white text colour, while the toggles stay off
        // so the list filter is unchanged.
        EXPECT_EQ(t->findColour(juce::TextButton::textColourOffId),
                  own ? juce::Colours::white : juce::Colours::transparentBlack)
            << t->getButtonText();
        EXPECT_FALSE(t->getToggleState()); // highlighting leaves the filter alone
    }
}

TEST(PresetBrowser, FavouriteStarMarksThePresetAndStoresIt)
{
    HeaderRig rig;
    PresetBrowser& browser = rig.browser();
    browser.setVisible(true);
    const int row = browser.getPresetModel().getIndexOfElement(find(rig.manager(), "FOLD"));
    // A row component exists only while its row is on screen, so the row is scrolled into view
    // first.
    browser.getPresetList().scrollToEnsureRowIsOnscreen(row);
    auto* item = dynamic_cast<BrowserListBoxItem*>(browser.getPresetList().getComponentForRowNumber(row));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getElement()->name, "FOLD");
    click(item->getButton());
    EXPECT_TRUE(find(rig.manager(), "FOLD")->favourite);
    // Favourites are stored under directory and name joined by a slash.
    EXPECT_TRUE(rig.processor.getAppProperties().retrieveFavoritePresets().contains("FACTORY/FOLD"));

    rig.header->selectDirectory(directory(rig.manager(), "FAVOURITES"));
    // The favourites directory then lists exactly the starred preset.
    EXPECT_EQ(listed(browser), std::vector<juce::String>{"FOLD"});
    // Directory rows do not take clicks: the row itself does.
    auto* directoryItem =
        dynamic_cast<BrowserListBoxItem*>(browser.getDirectoryList().getComponentForRowNumber(0));
    ASSERT_NE(directoryItem, nullptr);
    EXPECT_FALSE(directoryItem->getButton().isEnabled());
}

TEST(PresetBrowser, SaveAsSavesLoadsAndSelectsOrSaysWhyNot)
{
    HeaderRig rig;
    PresetBrowser& browser = rig.browser();
    SaveAsDialog& saveAs = browser.getSaveAsDialog();
    click(browser.getButton(PresetBrowser::saveAsButton));
    ASSERT_TRUE(saveAs.isVisible());

    // An empty name disables Save, and Return does nothing: the dialog stays open with no reason
    // shown.
    type(saveAs.getNameField(), "");
    EXPECT_FALSE(saveAs.getSaveButton().isEnabled());
    pressReturn(saveAs.getNameField()); // nothing to save: nothing happens
    EXPECT_TRUE(saveAs.isVisible());

    // Each refused name is paired with a substring of the reason the dialog must show. These cover
    // separators, dot names, blank text, reserved device and preset names, and control characters.
    const std::pair<const char*, const char*> refused[] = {{"a/b", "cannot contain"},
                                                           {"back\\slash", "cannot contain"},
                                                           {"..", "cannot be"},
                                                           {"   ", "Enter a name"},
                                                           {"con", "reserved"},
                                                           {"Default", "reserved"},
                                                           {"tab\there", "control characters"}};
    for (const auto& [name, why] : refused)
    {
        type(saveAs.getNameField(), name);
        pressReturn(saveAs.getNameField());
        EXPECT_TRUE(saveAs.isVisible()) << name;
        EXPECT_TRUE(saveAs.getProblemLine().isVisible()) << name;
        EXPECT_TRUE(saveAs.getProblemLine().getText().contains(why))
            << name << ": " << saveAs.getProblemLine().getText();
    }
    // One character over the limit is refused through the button as well as through Return.
    type(saveAs.getNameField(), juce::String::repeatedString("x", PresetManager::maxPresetNameLength + 1));
    click(saveAs.getSaveButton());
    EXPECT_TRUE(saveAs.getProblemLine().getText().contains("at most")) << saveAs.getProblemLine().getText();
    type(saveAs.getNameField(), "my preset"); // typing clears the reason
    EXPECT_FALSE(saveAs.getProblemLine().isVisible());
    // None of the refused attempts may leave a file behind.
    EXPECT_TRUE(
        rig.folders.user().getChildFile("Presets").findChildFiles(juce::File::findFiles, false).isEmpty());

    click(toggle(saveAs.getCategoriesSelector(), "HARD"));
    click(saveAs.getSaveButton());
    EXPECT_FALSE(saveAs.isVisible());
    // The file keeps the typed case, while the preset is listed uppercased. The new preset becomes
    // current and selected, and Save is enabled because it is a user preset.
    EXPECT_TRUE(rig.folders.user().getChildFile("Presets").getChildFile("my preset.tlprs").existsAsFile());
    EXPECT_EQ(currentName(rig.manager()), "MY PRESET");
    EXPECT_EQ(find(rig.manager(), "MY PRESET")->categories, std::vector<juce::String>{"hard"});
    EXPECT_EQ(browser.getPresetModel().getElement(browser.getPresetList().getSelectedRow())->name,
              "MY PRESET");
    EXPECT_TRUE(browser.getButton(PresetBrowser::saveButton).isEnabled());
    // The header name button only changes on an update tick.
    rig.header->updateUI();
    EXPECT_EQ(rig.header->getPresetNameButton().getButtonText(), "MY PRESET");
}

TEST(PresetBrowser, SaveWithNothingToOverwriteAsksForAName)
{
    HeaderRig rig;
    writeUserPreset(rig.folders, "Gone", "soft");
    rig.manager().retrieveUserPresets();
    rig.manager().setPreset("GONE", true);
    rig.relay->updatePresetsList();
    PresetBrowser& browser = rig.browser();
    ASSERT_TRUE(browser.getButton(PresetBrowser::saveButton).isEnabled());
    // The file and the preset are removed without the browser knowing, so it still believes there
    // is something to overwrite.
    ASSERT_TRUE(rig.manager().deletePreset(rig.manager().getCurrentPreset())); // deleted behind the browser

    // The confirm dialog is driven in save mode directly. With no current preset, it falls back to
    // Save As with a prompt instead of writing anything.
    browser.getConfirmDialog().setActionButton(ConfirmDialog::saveAction);
    click(browser.getConfirmDialog().getActionButton());
    EXPECT_TRUE(browser.getSaveAsDialog().isVisible());
    EXPECT_EQ(browser.getSaveAsDialog().getProblemLine().getText(), "Enter a name.");
    EXPECT_TRUE(
        rig.folders.user().getChildFile("Presets").findChildFiles(juce::File::findFiles, false).isEmpty());
}

TEST(PresetBrowser, AFailedWriteKeepsTheDialogOpenWithTheReason)
{
    HeaderRig rig;
    const juce::File presets = rig.folders.user().getChildFile("Presets");
    // A folder with content where the file would go: the file cannot replace it.
    presets.getChildFile("locked.tlprs").getChildFile("inside").create();
    SaveAsDialog& saveAs = rig.browser().getSaveAsDialog();
    saveAs.open();
    type(saveAs.getNameField(), "locked");
    click(saveAs.getSaveButton());
    EXPECT_TRUE(saveAs.isVisible());
    EXPECT_EQ(saveAs.getProblemLine().getText(), "The preset file cannot be written.");
}

TEST(PresetBrowser, OverwritingAUserPresetKeepsItsNameAndCategories)
{
    HeaderRig rig;
    writeUserPreset(rig.folders, "Mine", "hard");
    rig.manager().retrieveUserPresets();
    rig.manager().setPreset("MINE", true);
    rig.relay->updatePresetsList();
    // A parameter change after loading gives the overwrite something new to store.
    rig.processor.getTreeState().getParameter("DryWet")->setValueNotifyingHost(0.25f);

    PresetBrowser& browser = rig.browser();
    click(browser.getButton(PresetBrowser::saveButton));
    ASSERT_TRUE(browser.getConfirmDialog().isVisible());
    EXPECT_EQ(browser.getConfirmDialog().getMessage().getText(),
              "Are you sure you want to overwrite this preset?");
    click(browser.getConfirmDialog().getActionButton());
    EXPECT_FALSE(browser.getSaveAsDialog().isVisible());
    const juce::String text =
        rig.folders.user().getChildFile("Presets").getChildFile("Mine.tlprs").loadFileAsString();
    EXPECT_TRUE(text.contains("<string>hard</string>"));
    // The plist keeps the original category and holds the new DryWet value, written with CRLF line
    // ends and four-space indentation.
    EXPECT_TRUE(text.contains("<key>DryWet</key>\r\n    <real>25"));
    rig.header->updateUI();
    // No leading "*" appears, because saving clears the modified state.
    EXPECT_EQ(rig.header->getPresetNameButton().getButtonText(), "MINE"); // saved: no longer modified
}

TEST(PluginHeader, OverlaysToggleAndTheNameButtonReReadsFavourites)
{
    HeaderRig rig;
    Overlay& about = rig.header->getOverlaysManager().get(OverlaysManager::about);
    PresetBrowser& browser = rig.browser();
    // The header owns two overlays, and the about panel is the first.
    ASSERT_EQ(rig.header->getOverlays().size(), 2u);
    EXPECT_EQ(rig.header->getOverlays()[0], &about);
    EXPECT_FALSE(about.isVisible());
    EXPECT_FALSE(browser.isVisible());

    click(rig.header->getPresetNameButton());
    EXPECT_TRUE(browser.isVisible());
    EXPECT_EQ(rig.relay->browserClosedByName, 0);
    click(rig.header->getLogoButton()); // the logo while the browser is open: the about panel replaces it
    EXPECT_TRUE(about.isVisible());
    EXPECT_FALSE(browser.isVisible());
    // The product name button closes the about panel.
    click(rig.header->getNameButton());
    EXPECT_FALSE(about.isVisible());

    click(rig.header->getPresetNameButton());
    // Favourites are kept as newline-separated entries in shared app properties and can change
    // under this editor.
    rig.processor.getAppProperties().saveFavoritePresets("FACTORY/CLANG\n"); // stored by another instance
    // Closing the browser through the preset name counts a close on the relay and re-reads
    // favourites, so CLANG is now starred.
    click(rig.header->getPresetNameButton());
    EXPECT_FALSE(browser.isVisible());
    EXPECT_EQ(rig.relay->browserClosedByName, 1);
    EXPECT_TRUE(find(rig.manager(), "CLANG")->favourite);

    click(rig.header->getPresetNameButton());
    // DONE hides the browser without counting a close by name, so favourites are not re-read.
    click(browser.getButton(PresetBrowser::doneButton)); // DONE hides without re-reading
    EXPECT_FALSE(browser.isVisible());
    EXPECT_EQ(rig.relay->browserClosedByName, 1);
}

TEST(PluginHeader, ModifiedMarkFollowsChangesOneTickLateAndGoesOnLoad)
{
    HeaderRig rig;
    PresetManager& manager = rig.manager();
    juce::TextButton& name = rig.header->getPresetNameButton();
    rig.header->updateUI();
    EXPECT_EQ(name.getButtonText(), "DEFAULT");

    rig.processor.getTreeState().getParameter("DryWet")->setValueNotifyingHost(0.3f);
    // Parameter changes are only picked up by the periodic update, so the mark lags by one tick.
    EXPECT_EQ(name.getButtonText(), "DEFAULT"); // nothing before the tick
    rig.header->updateUI();
    EXPECT_EQ(name.getButtonText(), "*DEFAULT");

    manager.setPreset("FOLD", true);
    // Loading a preset clears the mark, and a second tick does not bring it back because the
    // loaded state is unchanged.
    rig.header->updateUI();
    EXPECT_EQ(name.getButtonText(), "FOLD");
    rig.header->updateUI();
    EXPECT_EQ(name.getButtonText(), "FOLD");
}

TEST(PluginHeader, ButtonsReachTheDelegateAndUndoFollowsTheEditor)
{
    HeaderRig rig;
    // The name button shows the build's plugin name and version, separated by two spaces and a
    // "v".
    EXPECT_EQ(rig.header->getNameButton().getButtonText(),
              juce::String(JucePlugin_Name) + "  v" + JucePlugin_VersionString);
    EXPECT_EQ(rig.header->getNameButton().getButtonText(), "QUARNE Teloma  v1.2.0");
    EXPECT_FALSE(rig.header->getUndoButton().isEnabled());
    EXPECT_FALSE(rig.header->getRedoButton().isEnabled());
    // A disabled button does not reach the delegate, so nothing is undone.
    click(rig.header->getUndoButton());
    EXPECT_EQ(rig.relay->undone, 0);
    // Undo and redo are enabled only when the editor reports that they are possible.
    rig.header->canUndo(true);
    rig.header->canRedo(true);
    click(rig.header->getUndoButton());
    click(rig.header->getRedoButton());
    click(rig.header->getRandomizeButton());
    EXPECT_EQ(rig.relay->undone, 1);
    EXPECT_EQ(rig.relay->redone, 1);
    EXPECT_EQ(rig.relay->randomized, 1);
}

TEST(PresetBrowser, DeletingTheCurrentPresetKeepsItsSoundUnsavedAndTheArrowsStepFromItsPlace)
{
    for (const bool next : {true, false})
    {
        SCOPED_TRACE(next ? "next" : "previous");
        HeaderRig rig;
        writeUserPreset(rig.folders, "Mine", "hard");
        rig.manager().retrieveUserPresets();
        rig.manager().setPreset("MINE", true);
        rig.relay->updatePresetsList();
        rig.header->updateUI();
        PresetBrowser& browser = rig.browser();
        const std::vector<juce::String> before = listed(browser);
        // The deleted preset's row index is where the arrows will step from.
        const auto row =
            static_cast<size_t>(std::find(before.begin(), before.end(), "MINE") - before.begin());
        // Both neighbours must exist so that each direction lands on a real preset.
        ASSERT_TRUE(row > 0 && row + 1 < before.size());
        const float dryWet = rig.processor.getTreeState().getRawParameterValue("DryWet")->load();

        click(browser.getButton(PresetBrowser::deleteButton));
        click(browser.getConfirmDialog().getActionButton());
        ASSERT_EQ(find(rig.manager(), "MINE"), nullptr);
        rig.header->updateUI();
        // Deleting keeps the current sound, now marked unsaved under the old name, and leaves the
        // parameters untouched.
        EXPECT_EQ(rig.header->getPresetNameButton().getButtonText(), "*MINE");
        EXPECT_EQ(rig.processor.getTreeState().getRawParameterValue("DryWet")->load(), dryWet);

        // SAVE with nothing to overwrite asks for a name.
        browser.getConfirmDialog().setActionButton(ConfirmDialog::saveAction);
        click(browser.getConfirmDialog().getActionButton());
        EXPECT_TRUE(browser.getSaveAsDialog().isVisible());
        // Save As is hidden again so that the arrow click reaches the header.
        browser.getSaveAsDialog().setVisible(false);

        // The cast gives both branches the same type; next and previous step from the vanished
        // row's position.
        click(next ? static_cast<juce::Button&>(rig.header->getNextButton())
                   : rig.header->getPreviousButton());
        EXPECT_EQ(currentName(rig.manager()), next ? before[row + 1] : before[row - 1]);
        rig.header->updateUI();
        EXPECT_EQ(rig.header->getPresetNameButton().getButtonText(), currentName(rig.manager()));
    }
}
