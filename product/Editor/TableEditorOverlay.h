#pragma once
// The table editor over the SATURATION page: the drawing area, the keyframe tabs, the symmetry switch,
// a straight-line start, undo and redo of its own gestures, the name and "SAVE"/"CANCEL". What the
// drawing does to the sound, the files and the plug-in's undo is the owner's, through the callbacks.

#include "DrawnTable.h"
#include "TableDrawingView.h"
#include "UI/Overlays/Overlay.h"

#include <array>
#include <functional>
#include <vector>

class TableEditorOverlay : public Overlay
{
public:
    TableEditorOverlay();
    ~TableEditorOverlay() override;

    // The drawing changed (the sound follows it).
    std::function<void(const DrawnTable&)> onDrawingChanged;
    // The user chose another keyframe to draw on (the sound follows it).
    std::function<void()> onKeyframeChosen;
    // Saves under a name; returns the reason it could not, empty when saved.
    std::function<juce::String(const juce::String& name, const DrawnTable&)> onSave;
    // Whether a table of that name exists (saving over it asks first).
    std::function<bool(const juce::String& name)> tableExists;
    std::function<void()> onCancel;

    // Shows the editor on a table, with a name to offer and a one-line note (empty for none).
    void open(const DrawnTable& start, const juce::String& name, const juce::String& note);

    const DrawnTable& getTable() const { return table; }
    TableDrawingView& getView() { return view; }
    size_t getKeyframe() const { return view.getKeyframe(); }
    void selectKeyframe(size_t index);
    // As the tabs do: selects the keyframe and reports the choice.
    void chooseKeyframe(size_t index);
    juce::String getMessage() const { return message.getText(); }

    // The buttons and fields, as a user reaches them.
    juce::TextButton& getKeyframeTab(size_t index) { return tabs[index]; }
    juce::TextButton& getAddKeyframeButton() { return addKeyframe; }
    juce::TextButton& getRemoveKeyframeButton() { return removeKeyframe; }
    juce::ToggleButton& getSymmetrySwitch() { return symmetry; }
    juce::TextButton& getLineButton() { return line; }
    juce::TextButton& getUndoButton() { return undoButton; }
    juce::TextButton& getRedoButton() { return redoButton; }
    juce::TextEditor& getNameField() { return nameField; }
    juce::TextButton& getSaveButton() { return save; }
    juce::TextButton& getCancelButton() { return cancel; }

    void resized() override;

private:
    // A gesture's step: the table before it, kept once the gesture changes something.
    void beginGesture();
    void drawingChanged();
    void edit(const std::function<void()>& change);
    void undo();
    void redo();
    void trySave();
    void showTable();
    void setMessage(const juce::String& text, bool problem);

    // Buttons and labels in the product's font, sized to each widget.
    struct Look : juce::LookAndFeel_V4
    {
        juce::Font getTextButtonFont(juce::TextButton& button, int height) override;
        // The switch's box and caption follow its height (JUCE's own caps the caption at 15 pixels).
        void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool highlighted,
                              bool down) override;
    };

    Look look;
    DrawnTable table;
    TableDrawingView view;
    std::vector<DrawnTable> undoSteps, redoSteps;
    DrawnTable gestureStart;
    bool gestureOpen = false;
    juce::String confirmedOverwrite;

    std::array<juce::TextButton, DrawnTable::maxKeyframes> tabs;
    juce::TextButton addKeyframe{"+"}, removeKeyframe{"-"};
    juce::ToggleButton symmetry{"SYMMETRY"};
    juce::TextButton line{"LINE"}, undoButton{"UNDO"}, redoButton{"REDO"};
    juce::TextEditor nameField;
    juce::TextButton save{"SAVE"}, cancel{"CANCEL"};
    juce::Label title{{}, "DRAW A TABLE"}, keyframesLabel{{}, "KEYFRAMES"}, message;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TableEditorOverlay)
};
