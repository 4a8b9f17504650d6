/*
 * Asks for a name and categories for a new preset and passes them to the delegate. The delegate's
 * answer either closes the dialog or reopens it with the reason in place of the title.
 * setSelectedPreset fills in the fields from the current preset. Any edit of the name clears the
 * reason and enables saving only for a non-empty name.
 */
#include "SaveAsDialog.h"

#include "LookAndFeel/Quarne.h"
#include "Preset/Preset.h"

SaveAsDialog::SaveAsDialog(const std::vector<juce::String>& categories)
{
    title.setText("Save preset as...", juce::dontSendNotification);
    title.setJustificationType(juce::Justification::centred);
    title.setColour(juce::Label::textColourId, juce::Colours::white);
    problemLine.setJustificationType(juce::Justification::centred);
    problemLine.setColour(juce::Label::textColourId, Quarne::red);
    problemLine.setMinimumHorizontalScale(1.0f);

    nameField.setTextToShowWhenEmpty("ENTER PRESET NAME...", juce::Colours::grey);
    nameField.setLookAndFeel(&lookAndFeel);
    nameField.setColour(juce::TextEditor::backgroundColourId, Quarne::background.brighter(0.04f));
    nameField.setColour(juce::TextEditor::outlineColourId, Quarne::background);
    nameField.setColour(juce::TextEditor::focusedOutlineColourId, Quarne::blue);
    nameField.setColour(juce::TextEditor::textColourId, juce::Colours::white);
    nameField.setJustification(juce::Justification::centredLeft);
    nameField.onTextChange = [this] { nameChanged(); };
    // The return key saves just as the save button does.
    nameField.onReturnKey = [this] { saveAs(); };
    // The name shown on opening is selected, so that typing replaces it.
    nameField.setSelectAllWhenFocused(true);

    selector.setCategories(categories);
    styleButton(saveButton, Quarne::blue);
    styleButton(cancelButton, juce::Colours::grey);
    saveButton.onClick = [this] { saveAs(); };
    cancelButton.onClick = [this] { setVisible(false); };

    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &title, &problemLine, &nameField, &selector, &saveButton, &cancelButton})
        addAndMakeVisible(child);
    // Runs once so that the save button starts disabled while the name is empty.
    nameChanged();
}

SaveAsDialog::~SaveAsDialog()
{
    nameField.setLookAndFeel(nullptr);
    saveButton.setLookAndFeel(nullptr);
    cancelButton.setLookAndFeel(nullptr);
}

void SaveAsDialog::setSelectedPreset(const Preset* preset)
{
    // A null or default preset leaves the previous name and categories in place.
    if (preset == nullptr || preset->isDefault())
        return;
    // This setText sends no change notice, so nameChanged is called by hand below.
    nameField.setText(preset->name, false);
    selector.selectCategories(preset->categories);
    nameChanged();
}

void SaveAsDialog::nameChanged()
{
    saveButton.setEnabled(nameField.getText().isNotEmpty());
    showProblemLine({});
}

void SaveAsDialog::showProblemLine(const juce::String& problem)
{
    problemLine.setText(problem, juce::dontSendNotification);
    problemLine.setVisible(problem.isNotEmpty());
    title.setVisible(problem.isEmpty());
    // Lays out again so that the reason's font is fitted to its new text.
    resized();
}

void SaveAsDialog::saveAs()
{
    const juce::String name = nameField.getText();
    // The return key reaches here even while the save button is disabled, so an empty name is
    // checked again.
    if (delegate == nullptr || name.isEmpty())
        return;
    const juce::String problem = delegate->onSavePresetAs(name, selector.getSelectedCategories());
    // An empty answer also comes back when the browser has moved on to ask about replacing a
    // preset; the dialog closes, and the browser reopens it if that question is cancelled.
    if (problem.isEmpty())
        setVisible(false);
    else
        open(problem);
}

void SaveAsDialog::open(const juce::String& problem)
{
    // The line is set before showing, so the layout is already current when the dialog appears.
    showProblemLine(problem);
    setVisible(true);
}

void SaveAsDialog::resized()
{
    // Four equal rows: title (or, after a refused save, the reason in its place), name, categories,
    // buttons.
    setInnerArea(0.25f, 0.3f, 0.75f, 0.7f);
    // Example: an 800 by 500 dialog gets an inner area of 400 by 200 at 200, 150, so each row is
    // 50 tall and the gap is 5.
    const float rowHeight = inner.getHeight() / 4.0f;
    auto row = [&](int i)
    { return inner.withY(inner.getY() + rowHeight * static_cast<float>(i)).withHeight(rowHeight); };

    title.setBounds(row(0).toNearestInt());
    title.setFont(Quarne::getFontLight().withHeight(0.6f * rowHeight));
    // The title and the reason share row 0; only one of them is visible at a time.
    problemLine.setBounds(row(0).toNearestInt());
    problemLine.setFont(fittingFont(problemLine.getText(), 0.95f * inner.getWidth(), 0.6f * rowHeight));

    const int gap = juce::jmax(2, juce::roundToInt(0.1f * rowHeight));
    nameField.setBounds(row(1).toNearestInt().reduced(0, gap / 2));
    nameField.applyFontToAllText(
        Quarne::getFontLight().withHeight(0.75f * static_cast<float>(nameField.getHeight())));
    selector.setBounds(row(2).toNearestInt().reduced(0, gap / 2));
    auto buttons = row(3).toNearestInt().reduced(0, gap / 2);
    const int width = (buttons.getWidth() - gap) / 2;
    saveButton.setBounds(buttons.removeFromLeft(width));
    cancelButton.setBounds(buttons.removeFromRight(width));
}
