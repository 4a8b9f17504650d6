#pragma once
// Asks for the name and the categories of a new user preset. When the library refuses the name or
// cannot write the file, the dialog stays open and says why.

#include "CategoriesSelector.h"
#include "Dialog.h"

struct Preset;

class SaveAsDialogDelegate
{
public:
    virtual ~SaveAsDialogDelegate() = default;
    // Saves; returns an empty text on success, else why not.
    virtual juce::String onSavePresetAs(const juce::String& name,
                                        const std::vector<juce::String>& categories) = 0;
};

class SaveAsDialog : public Dialog
{
public:
    explicit SaveAsDialog(const std::vector<juce::String>& categories);
    ~SaveAsDialog() override;

    void setDelegate(SaveAsDialogDelegate* newDelegate) { delegate = newDelegate; }
    // Prefills the name and categories from the preset, unless it is the built-in "DEFAULT".
    void setSelectedPreset(const Preset* preset);
    // Saves through the delegate when a name is typed: hides on success, else shows the reason.
    void saveAs();
    // Shows the dialog; with a problem, the reason why the last save did not happen in the title's place.
    void open(const juce::String& problem = {});

    juce::TextEditor& getNameField() { return nameField; }
    CategoriesSelector& getCategoriesSelector() { return selector; }
    juce::TextButton& getSaveButton() { return saveButton; }
    juce::TextButton& getCancelButton() { return cancelButton; }
    juce::Label& getTitle() { return title; }
    juce::Label& getProblemLine() { return problemLine; }

    void resized() override;

private:
    juce::Component* focusTarget() override { return &nameField; }
    void nameChanged();
    void showProblemLine(const juce::String& problem);

    SaveAsDialogDelegate* delegate = nullptr;
    juce::Label title, problemLine;
    juce::TextEditor nameField;
    CategoriesSelector selector{true};
    juce::TextButton saveButton{"SAVE"}, cancelButton{"CANCEL"};
};
