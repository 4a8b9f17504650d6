/*
 * Holds its own copy of the table, two stacks of whole-table snapshots for undo and redo, and a
 * drawing view pointed at that copy. Every change starts with beginGesture, which snapshots the
 * table. drawingChanged turns that snapshot into one undo step per gesture, clears redo, refreshes
 * the controls and reports the table to the owner. Button actions go through edit, so an action
 * that leaves the table equal records nothing. SAVE asks once before replacing an existing name.
 * resized sizes every control from the overlay's height.
 */
#include "TableEditorOverlay.h"

#include "LookAndFeel/Quarne.h"

juce::Font TableEditorOverlay::Look::getTextButtonFont(juce::TextButton&, int height)
{
    // Button captions are 60% of the button's height; a 30-pixel button gets an 18-pixel font.
    return Quarne::getFontRegular().withHeight(0.6f * static_cast<float>(height));
}

void TableEditorOverlay::Look::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button,
                                                bool highlighted, bool down)
{
    const auto height = static_cast<float>(button.getHeight());
    // For a 40-pixel switch: the box is 18 pixels, sits 4 from the left and 11 from the top, and
    // the caption starts at 26.
    const float box = 0.45f * height;
    drawTickBox(g, button, 0.1f * height, 0.5f * (height - box), box, box, button.getToggleState(),
                button.isEnabled(), highlighted, down);
    g.setColour(button.findColour(juce::ToggleButton::textColourId));
    g.setFont(Quarne::getFontRegular().withHeight(0.6f * height));
    const int textX = juce::roundToInt(0.2f * height + box);
    g.drawFittedText(button.getButtonText(), button.getLocalBounds().withTrimmedLeft(textX),
                     juce::Justification::centredLeft, 1);
}

TableEditorOverlay::TableEditorOverlay()
{
    opacity = 1.0f;
    // The destructor sets the look and feel back to null, because the look is a member and is
    // destroyed along with the overlay.
    setLookAndFeel(&look);
    view.onGestureStart = [this] { beginGesture(); };
    view.onChange = [this] { drawingChanged(); };
    addAndMakeVisible(view);
    // Tabs exist for the maximum number of keyframes, but start hidden; showTable reveals only
    // those the table has.
    for (size_t k = 0; k < tabs.size(); ++k)
    {
        tabs[k].setButtonText(juce::String(static_cast<int>(k) + 1));
        tabs[k].onClick = [this, k] { chooseKeyframe(k); };
        addChildComponent(tabs[k]);
    }
    addKeyframe.onClick = [this]
    {
        // The keyframe after the current one is computed before duplicating and clamped
        // afterwards, so the selection stays in range even when no keyframe was added. Example:
        // selected 2 of 3, after the duplicate 4 keyframes, so 3 is selected.
        const size_t next = view.getKeyframe() + 1;
        edit([this] { table.duplicateKeyframe(view.getKeyframe()); });
        chooseKeyframe(std::min(next, table.getKeyframeCount() - 1));
    };
    removeKeyframe.onClick = [this]
    {
        const size_t current = view.getKeyframe();
        edit([this, current] { table.removeKeyframe(current); });
        // After a removal the same index stays selected unless it is now past the end. Removing
        // index 2 of 3 selects 1.
        chooseKeyframe(std::min(current, table.getKeyframeCount() - 1));
    };
    symmetry.onClick = [this]
    {
        // The switch has already flipped when onClick runs, so its state is the wanted one.
        const bool on = symmetry.getToggleState();
        edit([this, on] { table.setSymmetric(on); });
    };
    line.onClick = [this]
    {
        edit(
            [this]
            {
                DrawnCurve straight;
                // The straight curve takes the table's symmetry, so LINE never changes the
                // symmetry switch.
                straight.setSymmetric(table.isSymmetric());
                table.getKeyframe(view.getKeyframe()) = straight;
            });
    };
    undoButton.onClick = [this] { undo(); };
    redoButton.onClick = [this] { redo(); };
    save.onClick = [this] { trySave(); };
    cancel.onClick = [this]
    {
        // Hiding comes first; the owner's cancel then restores the sound.
        setVisible(false);
        if (onCancel)
            onCancel();
    };
    nameField.onReturnKey = [this] { trySave(); };
    // A changed name has not been confirmed, so the next SAVE over an existing table asks again.
    nameField.onTextChange = [this] { confirmedOverwrite.clear(); };
    for (juce::Label* label : {&title, &keyframesLabel, &message})
    {
        label->setColour(juce::Label::textColourId, Quarne::white);
        label->setJustificationType(juce::Justification::centredLeft);
    }
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &addKeyframe, &removeKeyframe, &symmetry, &line, &undoButton, &redoButton, &nameField, &save,
             &cancel, &title, &keyframesLabel, &message})
        addAndMakeVisible(c);
}

TableEditorOverlay::~TableEditorOverlay()
{
    setLookAndFeel(nullptr);
}

void TableEditorOverlay::open(const DrawnTable& start, const juce::String& name, const juce::String& note)
{
    // Opening starts a fresh session: no undo or redo steps, no open gesture, no confirmed name.
    // The note is shown as information, not as a problem.
    table = start;
    undoSteps.clear();
    redoSteps.clear();
    gestureOpen = false;
    confirmedOverwrite.clear();
    nameField.setText(name, false);
    setMessage(note, false);
    selectKeyframe(0);
    setVisible(true);
    toFront(true);
}

void TableEditorOverlay::selectKeyframe(size_t index)
{
    // The index is clamped to the last keyframe; undo and redo rely on this when the restored
    // table has fewer keyframes.
    view.setTable(&table, std::min(index, table.getKeyframeCount() - 1));
    showTable();
}

void TableEditorOverlay::chooseKeyframe(size_t index)
{
    // Only a user's choice is reported; open, undo and redo call selectKeyframe and report the
    // drawing change on their own.
    selectKeyframe(index);
    if (onKeyframeChosen)
        onKeyframeChosen();
}

void TableEditorOverlay::showTable()
{
    for (size_t k = 0; k < tabs.size(); ++k)
    {
        // Tabs appear only for existing keyframes, and the selected one is red whether it is on or
        // off.
        tabs[k].setVisible(k < table.getKeyframeCount());
        tabs[k].setToggleState(k == view.getKeyframe(), juce::dontSendNotification);
        const juce::Colour colour = k == view.getKeyframe() ? Quarne::red : Quarne::background.brighter(0.2f);
        tabs[k].setColour(juce::TextButton::buttonColourId, colour);
        tabs[k].setColour(juce::TextButton::buttonOnColourId, colour);
    }
    // Adding stops at the maximum, and removing needs at least two keyframes, so one always
    // remains.
    addKeyframe.setEnabled(table.getKeyframeCount() < DrawnTable::maxKeyframes);
    removeKeyframe.setEnabled(table.getKeyframeCount() > 1);
    symmetry.setToggleState(table.isSymmetric(), juce::dontSendNotification);
    undoButton.setEnabled(!undoSteps.empty());
    redoButton.setEnabled(!redoSteps.empty());
    view.repaint();
}

void TableEditorOverlay::beginGesture()
{
    // A copy of the whole table, kept until the gesture's first change.
    gestureStart = table;
    gestureOpen = true;
}

void TableEditorOverlay::drawingChanged()
{
    // Only the first change of a gesture pushes a step. Later changes of the same drag push
    // nothing, so the whole drag undoes at once.
    if (gestureOpen)
    {
        undoSteps.push_back(gestureStart);
        redoSteps.clear();
        gestureOpen = false;
    }
    showTable();
    if (onDrawingChanged)
        onDrawingChanged(table);
}

void TableEditorOverlay::edit(const std::function<void()>& change)
{
    beginGesture();
    change();
    // An action that left the table equal closes the gesture with no step and no callback. Turning
    // symmetry on when it is already on is one example.
    if (table == gestureStart)
    {
        gestureOpen = false;
        return;
    }
    drawingChanged();
}

void TableEditorOverlay::undo()
{
    if (undoSteps.empty())
        return;
    // The current table moves to the redo stack, and the view reselects its keyframe, clamped to
    // the restored table.
    redoSteps.push_back(table);
    table = undoSteps.back();
    undoSteps.pop_back();
    selectKeyframe(view.getKeyframe());
    if (onDrawingChanged)
        onDrawingChanged(table);
}

void TableEditorOverlay::redo()
{
    if (redoSteps.empty())
        return;
    undoSteps.push_back(table);
    table = redoSteps.back();
    redoSteps.pop_back();
    selectKeyframe(view.getKeyframe());
    if (onDrawingChanged)
        onDrawingChanged(table);
}

void TableEditorOverlay::trySave()
{
    const juce::String name = nameField.getText().trim();
    // First SAVE on an existing name only records the name and warns. A second SAVE with the same
    // name goes ahead. An empty name skips this check and goes straight to onSave.
    if (name.isNotEmpty() && tableExists && tableExists(name) && confirmedOverwrite != name)
    {
        confirmedOverwrite = name;
        setMessage("\"" + name + "\" exists: SAVE again to replace it.", true);
        return;
    }
    // Without an owner the save cannot happen, and the message says so.
    const juce::String problem = onSave ? onSave(name, table) : juce::String("Nothing to save to.");
    if (problem.isNotEmpty())
    {
        setMessage(problem, true);
        return;
    }
    // The overlay hides only after a successful save; onCancel is not called.
    setVisible(false);
}

void TableEditorOverlay::setMessage(const juce::String& text, bool problem)
{
    message.setText(text, juce::dontSendNotification);
    message.setColour(juce::Label::textColourId, problem ? Quarne::orange : Quarne::white);
}

void TableEditorOverlay::resized()
{
    Overlay::resized();
    // Example with H = 400: pad 12, row 34, gap 8, and the view is 376 tall. With W = 1000 the
    // view is min(470, 620) = 470 wide.
    const float W = static_cast<float>(getWidth()), H = static_cast<float>(getHeight());
    const float pad = 0.03f * H, row = 0.085f * H, gap = 0.02f * H;
    const auto at = [](juce::Component& c, float x, float y, float w, float h)
    { c.setBounds(juce::roundToInt(x), juce::roundToInt(y), juce::roundToInt(w), juce::roundToInt(h)); };
    // The drawing on the left, square to the grid's proportions of the table view (about 2:1 tall).
    const float viewHeight = H - 2.0f * pad;
    const float viewWidth = std::min(1.25f * viewHeight, 0.62f * W);
    at(view, pad, pad, viewWidth, viewHeight);
    const float x = 2.0f * pad + viewWidth, w = W - x - pad;
    float y = pad;
    const float font = 0.6f * row;
    for (juce::Label* label : {&title, &keyframesLabel})
        label->setFont(Quarne::getFontRegular().withHeight(font));
    message.setFont(Quarne::getFontLight().withHeight(0.45f * row));
    nameField.setFont(Quarne::getFontLight().withHeight(0.6f * row));
    nameField.applyFontToAllText(nameField.getFont());
    at(title, x, y, w, row);
    y += row + gap;
    at(keyframesLabel, x, y, w, row);
    y += row + gap;
    // The row is split into slots for all the tabs plus "+" and "-", with two gaps. Each button is
    // 2 pixels narrower than its slot, leaving a seam between them.
    const float tab = (w - 2.0f * gap) / static_cast<float>(tabs.size() + 2);
    for (size_t k = 0; k < tabs.size(); ++k)
        at(tabs[k], x + tab * static_cast<float>(k), y, tab - 2.0f, row);
    at(addKeyframe, x + tab * static_cast<float>(tabs.size()) + gap, y, tab - 2.0f, row);
    at(removeKeyframe, x + tab * static_cast<float>(tabs.size() + 1) + 2.0f * gap - 2.0f, y, tab - 2.0f, row);
    y += row + 2.0f * gap;
    const float half = (w - gap) / 2.0f;
    at(symmetry, x, y, half, row);
    at(line, x + half + gap, y, half, row);
    y += row + gap;
    at(undoButton, x, y, half, row);
    at(redoButton, x + half + gap, y, half, row);
    y += row + 2.0f * gap;
    at(nameField, x, y, w, row);
    y += row + gap;
    at(save, x, y, half, row);
    at(cancel, x + half + gap, y, half, row);
    y += row + gap;
    // The message takes the rest of the height, but never less than one row.
    at(message, x, y, w, std::max(row, H - pad - y));
}
