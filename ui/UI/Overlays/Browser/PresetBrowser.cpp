/*
 * Lays out two lists, a search field, an optional category selector and four buttons, and turns
 * what the user does into calls on the delegate. The list models call back onItemSelected and
 * onPresetFav, and picking a directory also clears the preset row. Save and delete pass through
 * the confirm dialog. A save-as passes through the save-as dialog; when the delegate says the name
 * would replace a preset, the request waits in pendingSaveAs until the confirm dialog answers. A
 * save problem returned by the delegate reopens the save-as dialog with the reason.
 */
#include "PresetBrowser.h"

#include "LookAndFeel/CommonLookAndFeel.h"
#include "LookAndFeel/Quarne.h"
#include "Preset/Preset.h"

#include <algorithm>
#include <utility>

// The category selector is shown and given room in the layout only when categories are given.
PresetBrowser::PresetBrowser(const std::vector<juce::String>& categories, bool)
    : withCategories(!categories.empty()), saveAsDialog(categories)
{
    for (juce::ListBox* list : {&directoryList, &presetList})
    {
        list->setColour(juce::ListBox::backgroundColourId, Quarne::background.withAlpha(0.7f));
        list->setColour(juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
        list->getVerticalScrollBar().setColour(juce::ScrollBar::thumbColourId, Quarne::blue);
        addAndMakeVisible(*list);
    }
    directoryList.setModel(&directoryModel);
    presetList.setModel(&presetModel);

    searchField.setTextToShowWhenEmpty("SEARCH...", juce::Colours::grey);
    searchField.setSelectAllWhenFocused(true);
    searchField.setLookAndFeel(&lookAndFeel);
    searchField.setColour(juce::TextEditor::backgroundColourId, Quarne::background.brighter(0.04f));
    searchField.setColour(juce::TextEditor::outlineColourId, Quarne::background);
    searchField.setColour(juce::TextEditor::focusedOutlineColourId, Quarne::blue);
    searchField.setColour(juce::TextEditor::textColourId, juce::Colours::white);
    searchField.setJustification(juce::Justification::centredLeft);
    searchField.onTextChange = [this]
    {
        if (delegate != nullptr)
            delegate->onSearchStringChanged(searchField.getText());
    };
    addAndMakeVisible(searchField);

    categoriesSelector.setCategories(categories);
    categoriesSelector.setDelegate(this);
    addChildComponent(categoriesSelector);
    categoriesSelector.setVisible(withCategories);

    const char* texts[] = {"SAVE", "SAVE AS...", "DELETE", "DONE"};
    const juce::Colour accents[] = {Quarne::blue, Quarne::blue, Quarne::red, juce::Colours::grey};
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto& button = buttons[i];
        button = std::make_unique<juce::TextButton>(texts[i]);
        button->setLookAndFeel(&lookAndFeel);
        button->setColour(juce::TextButton::buttonColourId, Quarne::background.brighter(0.04f));
        button->setColour(juce::TextButton::buttonOnColourId, Quarne::background);
        button->setColour(juce::TextButton::textColourOnId, accents[i]);
        addAndMakeVisible(*button);
    }
    buttons[saveButton]->onClick = [this]
    {
        // A plain save clears any save-as still waiting, so that onConfirm overwrites the current
        // preset rather than saving under the waiting name.
        pendingSaveAs.reset();
        confirmDialog.setActionButton(ConfirmDialog::saveAction);
        confirmDialog.setVisible(true);
    };
    buttons[saveAsButton]->onClick = [this] { saveAsDialog.open(); };
    buttons[deleteButton]->onClick = [this]
    {
        confirmDialog.setActionButton(ConfirmDialog::deleteAction);
        confirmDialog.setVisible(true);
    };
    buttons[doneButton]->onClick = [this] { setVisible(false); };
    // Save and delete stay disabled until a user preset is selected.
    enableUserPresetButtons(false);

    confirmDialog.setDelegate(this);
    saveAsDialog.setDelegate(this);
    addChildComponent(confirmDialog);
    addChildComponent(saveAsDialog);
}

PresetBrowser::~PresetBrowser()
{
    searchField.setLookAndFeel(nullptr);
    for (auto& button : buttons)
        button->setLookAndFeel(nullptr);
    directoryList.setModel(nullptr);
    presetList.setModel(nullptr);
}

void PresetBrowser::setDirectories(const std::vector<PresetDirectory*>& directories)
{
    directoryModel.setElements(directories);
    updatePresetsContent();
}

void PresetBrowser::setPresets(const std::vector<Preset*>& presets)
{
    presetModel.setElements(presets);
    updatePresetsContent();
}

void PresetBrowser::updatePresetsContent()
{
    directoryList.updateContent();
    presetList.updateContent();
    presetList.repaint();
}

void PresetBrowser::setSelectedDirectory(PresetDirectory* directory)
{
    const int row = directoryModel.getIndexOfElement(directory);
    // A directory that is not in the list leaves the selection as it is, and the row already
    // selected is not selected again.
    if (row >= 0 && row != directoryList.getLastRowSelected())
        directoryList.selectRow(row);
}

void PresetBrowser::enableUserPresetButtons(bool enable)
{
    buttons[saveButton]->setEnabled(enable);
    buttons[deleteButton]->setEnabled(enable);
}

void PresetBrowser::setSelectedPreset(Preset* preset)
{
    const int row = presetModel.getIndexOfElement(preset);
    // A negative index, meaning the preset is not in the list, clears the row selection.
    if (row < 0)
        presetList.deselectAllRows();
    else if (row != presetList.getLastRowSelected())
        presetList.selectRow(row);
    // Only user presets can be overwritten or deleted; with no preset, the category highlight is
    // cleared.
    enableUserPresetButtons(preset != nullptr && preset->isUser());
    categoriesSelector.highlightCategories(preset != nullptr ? preset->categories
                                                             : std::vector<juce::String>());
    saveAsDialog.setSelectedPreset(preset);
}

void PresetBrowser::selectPresetRow(int row)
{
    // A row that is selected already would not report again: report it directly.
    if (row == presetList.getLastRowSelected() && presetList.isRowSelected(row))
        onItemSelected(&presetModel, presetModel.getElement(row), row);
    else
        presetList.selectRow(row);
}

void PresetBrowser::nextPreset(Preset* current)
{
    const int n = presetModel.getNumRows();
    if (n == 0)
        return;
    const int i = presetModel.getIndexOfElement(current);
    // An index below 0 steps to row 0, and the last row wraps around to row 0.
    selectPresetRow(i + 1 < n ? i + 1 : 0);
}

void PresetBrowser::previousPreset(Preset* current)
{
    const int n = presetModel.getNumRows();
    if (n == 0)
        return;
    const int i = presetModel.getIndexOfElement(current);
    // An index of 0 or below wraps around to the last row.
    selectPresetRow(i > 0 ? i - 1 : n - 1);
}

void PresetBrowser::stepFromVacantRow(int row, bool next)
{
    const int n = presetModel.getNumRows();
    if (n == 0)
        return;
    // The row is clamped to the new count. With 5 presets left after deleting row 5 of 6, next
    // gives row 0 and previous gives row 4; after deleting row 2, they give 2 and 1.
    row = std::min(row, n);
    if (next)
        selectPresetRow(row < n ? row : 0);
    else
        selectPresetRow(row > 0 ? row - 1 : n - 1);
}

void PresetBrowser::showSaveProblem(const juce::String& problem)
{
    saveAsDialog.open(problem);
}

void PresetBrowser::onItemSelected(BrowserListBoxModel* model, PresetObject* element, int)
{
    if (delegate == nullptr || element == nullptr)
        return;
    if (model == &directoryModel)
    {
        // The old preset row belongs to the previous directory's list, so it is cleared.
        presetList.deselectAllRows();
        delegate->onPresetDirectorySelected(static_cast<PresetDirectory*>(element));
    }
    else
        delegate->onPresetSelected(static_cast<Preset*>(element));
}

void PresetBrowser::onPresetFav(Preset* preset)
{
    if (delegate != nullptr)
        delegate->onPresetFav(preset);
}

void PresetBrowser::onConfirm(ConfirmDialog::Action action)
{
    if (delegate == nullptr)
        return;
    if (action == ConfirmDialog::saveAction)
    {
        // The waiting save-as is taken out before the delegate runs, so a save problem that
        // reopens the save-as dialog does not leave it behind for the next confirmation.
        const auto saveAs = std::exchange(pendingSaveAs, std::nullopt);
        const juce::String problem =
            saveAs ? delegate->onSavePresetAs(saveAs->name, saveAs->categories) : delegate->onSavePreset();
        if (problem.isNotEmpty())
            showSaveProblem(problem);
        return;
    }
    // For a delete, the row is cleared and the buttons disabled before the delegate removes the
    // preset, because nothing is selected afterwards.
    presetList.deselectAllRows();
    enableUserPresetButtons(false);
    delegate->onDeletePreset();
}

void PresetBrowser::onCancel(ConfirmDialog::Action)
{
    // Back to the save-as dialog, with the name typed, to choose another.
    if (std::exchange(pendingSaveAs, std::nullopt))
        saveAsDialog.open();
}

juce::String PresetBrowser::onSavePresetAs(const juce::String& name,
                                           const std::vector<juce::String>& categories)
{
    if (delegate == nullptr)
        return "Nothing to save.";
    if (!delegate->wouldReplacePreset(name))
        return delegate->onSavePresetAs(name, categories);
    // The name would replace a preset, so the request is kept and the user is asked first.
    // Returning empty text closes the save-as dialog, and cancelling reopens it through onCancel.
    pendingSaveAs = PendingSaveAs{name, categories};
    confirmDialog.setActionButton(ConfirmDialog::saveAction);
    confirmDialog.setVisible(true);
    return {};
}

void PresetBrowser::onSelectedCategoriesChanged(const std::vector<juce::String>& categories)
{
    if (delegate != nullptr)
        delegate->onSelectedCategoriesChanged(categories);
}

void PresetBrowser::resized()
{
    // Overlay::resized runs before content is read below.
    Overlay::resized();
    const auto H = static_cast<float>(content.getHeight()), W = static_cast<float>(content.getWidth());
    const auto x0 = static_cast<float>(content.getX()), y0 = static_cast<float>(content.getY());
    // d is the margin, u is the height of the area above the buttons, and A is the directory
    // list's share of u: 0.57 with categories, otherwise nearly all of it.
    const float d = 0.03f * H, u = 0.89f * H, A = withCategories ? 0.57f : 0.89f;
    const float mh = CommonLookAndFeel::of(*this).getHorizontalMargin();
    auto place = [&](juce::Component& c, float x, float y, float w, float h)
    { c.setBounds(juce::Rectangle<float>(x0 + x, y0 + y, w, h).toNearestInt()); };

    // Example with content of 800 by 500 and categories: d is 15 and u is 445. The directory list
    // spans 7.5 to 253.65, the search field 261.15 to 302.6 and the categories 310.1 to 445.
    place(directoryList, d / 2, d / 2, 0.35f * W - d, A * u - d / 2);
    place(searchField, d / 2, A * u + d / 2, 0.35f * W - d, 0.11f * u - d / 2);
    if (withCategories)
        place(categoriesSelector, d / 2, (A + 0.11f) * u + d / 2, 0.35f * W - d, (1 - A - 0.11f) * u - d / 2);
    place(presetList, 0.35f * W + d / 2, d / 2, 0.65f * W - d, u - d / 2);
    // Four buttons with the lists' outer margins on both sides.
    const float gap = d / 4 + mh, buttonWidth = (W - d - 3 * gap) / 4;
    // Example with a width of 800, d of 15 and a margin of 5: the gap is 8.75 and each button
    // 189.69 wide, so the last button ends at 792.5, d/2 from the right edge just as the first
    // starts d/2 from the left.
    for (size_t k = 0; k < buttons.size(); ++k)
        place(*buttons[k], d / 2 + static_cast<float>(k) * (buttonWidth + gap), u + d / 2, buttonWidth,
              H - u - d);

    // Each row is a tenth of the upper area and at least 1 pixel, so empty bounds still give a
    // valid height.
    const int rowHeight = juce::jmax(1, juce::roundToInt(0.1f * u));
    directoryList.setRowHeight(rowHeight);
    presetList.setRowHeight(rowHeight);
    // New row heights move the selected row, so it is scrolled back into view.
    showSelectedPreset();
    // The search text is three quarters of the search field's share of u before its margin.
    searchField.applyFontToAllText(Quarne::getFontLight().withHeight(0.75f * 0.11f * u));
    // The dialogs cover the whole content area, so their dimming and swallowed clicks span the
    // lists and the buttons.
    confirmDialog.setBounds(content);
    saveAsDialog.setBounds(content);
}

void PresetBrowser::paint(juce::Graphics& g)
{
    g.setColour(Quarne::blue.darker(2.0f).withAlpha(0.9f));
    g.fillRoundedRectangle(content.toFloat(), 0.015f * static_cast<float>(content.getHeight()));
}

void PresetBrowser::visibilityChanged()
{
    if (!isVisible())
        return;
    presetList.toFront(false);
    // The dialogs are brought forward after the list, so they stay on top of it.
    confirmDialog.toFront(false);
    saveAsDialog.toFront(false);
    showSelectedPreset();
}

void PresetBrowser::showSelectedPreset()
{
    // A row selected before the list had its size was scrolled to within an empty view.
    if (const int row = presetList.getLastRowSelected(); row >= 0)
        presetList.scrollToEnsureRowIsOnscreen(row);
}
