/*
 * Lays out and paints the control editor panel. The constructor creates both parameter editors
 * once; setControls binds up to two of them and shows or hides the rest. resized centres a panel
 * whose width shrinks as fewer controls are shown. A confirmed editor calls back onConfirm, which
 * hides the whole overlay.
 */
#include "ControlEditorOverlay.h"

#include "LookAndFeel/Quarne.h"

ControlEditorOverlay::ControlEditorOverlay(juce::UndoManager* undoManager)
{
    for (auto& editor : editors)
    {
        editor = std::make_unique<ControlEditorParameter>(undoManager);
        editor->setDelegate(this);
        addChildComponent(*editor);
    }
}

void ControlEditorOverlay::setControls(std::vector<EditableParameter> list)
{
    if (list.size() > maxControls)
        list.erase(list.begin() + maxControls, list.end());
    controls = std::move(list);
    // Walks from last to first so that, while showing, the first editor is the last one to take
    // keyboard focus in setControl.
    for (size_t i = controls.size(); i-- > 0;)
    {
        editors[i]->setControl(controls[i]);
        editors[i]->setVisible(true);
    }
    for (size_t i = controls.size(); i < editors.size(); ++i)
        editors[i]->setVisible(false);
    resized();
}

void ControlEditorOverlay::onConfirm()
{
    setVisible(false);
}

void ControlEditorOverlay::resized()
{
    Overlay::resized();
    const int n = static_cast<int>(controls.size());
    if (n == 0)
    {
        // An empty content rectangle makes paint draw nothing, and Overlay::mouseDown then treats
        // every click as outside.
        content = {};
        return;
    }
    const int W = getWidth(), H = getHeight();
    // Example: with W=800, two controls get an inset of 160 per side, so a 480-wide panel splits
    // into two editors of 240. One control gets an inset of 320 and a panel of 160.
    const int insetX = juce::jmax(0, static_cast<int>(static_cast<float>(W) * 0.4f / static_cast<float>(n)));
    const int insetY = juce::jmax(0, static_cast<int>(static_cast<float>(H) * 0.35f));
    content = getLocalBounds().reduced(insetX, insetY);
    for (int i = 0; i < n; ++i)
        editors[static_cast<size_t>(i)]->setBounds(content.getX() + content.getWidth() * i / n,
                                                   content.getY(), content.getWidth() / n,
                                                   content.getHeight());
}

void ControlEditorOverlay::paint(juce::Graphics& g)
{
    if (content.isEmpty())
        return;
    g.setColour(Quarne::blue.darker(2.0f));
    g.fillRoundedRectangle(content.toFloat(), 0.015f * static_cast<float>(content.getHeight()));
}
