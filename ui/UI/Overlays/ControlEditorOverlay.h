#pragma once
// The panel a right click on a control opens: one parameter editor per parameter the control offers
// (at most two), over the editor's pages.

#include "ControlEditorParameter.h"
#include "Overlay.h"

#include <array>
#include <memory>
#include <vector>

class ControlEditorOverlay : public Overlay, public ControlEditorParameterDelegate
{
public:
    static constexpr size_t maxControls = 2;

    // Each applied value becomes its own undo step in `undoManager` (when given).
    explicit ControlEditorOverlay(juce::UndoManager* undoManager = nullptr);

    // Shows one editor per control (the first two) and hides the others.
    void setControls(std::vector<EditableParameter> list);
    // Hides the overlay once a value was applied.
    void onConfirm() override;

    ControlEditorParameter& getEditor(size_t index) { return *editors[index]; }
    juce::Rectangle<int> getPanel() const { return content; }

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    std::array<std::unique_ptr<ControlEditorParameter>, maxControls> editors;
    std::vector<EditableParameter> controls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ControlEditorOverlay)
};
