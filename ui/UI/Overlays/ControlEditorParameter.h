#pragma once
// The editor of one parameter in the control editor: its name, a field for an exact value with the
// unit beside it, OK and "Set to default value". Text that is not a value of the parameter leaves
// the parameter unchanged and marks the field.

#include "EditableParameter.h"
#include "LookAndFeel/PresetButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

class ControlEditorParameterDelegate
{
public:
    virtual ~ControlEditorParameterDelegate() = default;
    virtual void onConfirm() = 0;
};

class ControlEditorParameter : public juce::Component
{
public:
    explicit ControlEditorParameter(juce::UndoManager* undoManager = nullptr);
    ~ControlEditorParameter() override;

    void setDelegate(ControlEditorParameterDelegate* newDelegate) { delegate = newDelegate; }
    void setControl(const EditableParameter& control);
    // Applies the typed value and tells the delegate; a text that is no value of the parameter marks
    // the field instead and returns false.
    bool onConfirm();
    void onSetToDefault();
    bool isMarked() const { return marked; }

    // The unit written beside the field: a rate shown as a period is in "ms".
    static juce::String getUnitString(const Parameter* parameter);
    // Whether the field shows the parameter as a period in milliseconds.
    static bool showsPeriod(const Parameter& parameter);
    // The field's text for a plain value.
    static juce::String textForValue(const Parameter& parameter, float plainValue);
    // The plain value the field's text stands for, or why it stands for none.
    static juce::String parseValue(const Parameter& parameter, const juce::String& text, float& plainValue);

    juce::Label& getNameLabel() { return nameLabel; }
    juce::TextEditor& getValueEditor() { return valueEditor; }
    juce::Label& getUnitLabel() { return unitLabel; }
    juce::TextButton& getOkButton() { return okButton; }
    juce::TextButton& getDefaultButton() { return defaultButton; }

    void resized() override;

private:
    void setValue(float plainValue);
    void setMarked(bool mark);

    ControlEditorParameterDelegate* delegate = nullptr;
    juce::UndoManager* const undoManager;
    juce::RangedAudioParameter* treeParameter = nullptr;
    Parameter* parameter = nullptr;
    bool marked = false;
    PresetButtonLookAndFeel lookAndFeel;
    juce::Label nameLabel;
    juce::TextEditor valueEditor;
    juce::Label unitLabel;
    juce::TextButton okButton{"OK"}, defaultButton{"Set to default value"};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ControlEditorParameter)
};
