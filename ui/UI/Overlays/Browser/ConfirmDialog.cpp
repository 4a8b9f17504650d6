/*
 * Asks the user to confirm deleting or overwriting a preset. setActionButton sets the question and
 * the action button's text and colour for the chosen action. Either button hides the dialog and
 * then reports that action to the delegate.
 */
#include "ConfirmDialog.h"

#include "LookAndFeel/Quarne.h"

ConfirmDialog::ConfirmDialog()
{
    message.setJustificationType(juce::Justification::centred);
    message.setColour(juce::Label::textColourId, juce::Colours::white);
    message.setMinimumHorizontalScale(1.0f);
    styleButton(cancelButton, juce::Colours::grey);
    actionButton.onClick = [this]
    {
        // The dialog is hidden before the delegate is told, so a dialog the delegate opens in
        // response is not covered by this one.
        setVisible(false);
        if (delegate != nullptr)
            delegate->onConfirm(action);
    };
    cancelButton.onClick = [this]
    {
        setVisible(false);
        if (delegate != nullptr)
            delegate->onCancel(action);
    };
    addAndMakeVisible(message);
    addAndMakeVisible(actionButton);
    addAndMakeVisible(cancelButton);
    // Starts in the save state so that the action button has its text and colours before it is
    // first shown.
    setActionButton(saveAction);
}

ConfirmDialog::~ConfirmDialog()
{
    actionButton.setLookAndFeel(nullptr);
    cancelButton.setLookAndFeel(nullptr);
}

void ConfirmDialog::setActionButton(Action newAction)
{
    action = newAction;
    const bool isDelete = action == deleteAction;
    actionButton.setButtonText(isDelete ? "DELETE" : "SAVE");
    styleButton(actionButton, isDelete ? Quarne::red : Quarne::blue);
    message.setText(isDelete ? "Are you sure you want to delete this preset?"
                             : "Are you sure you want to overwrite this preset?",
                    juce::dontSendNotification);
    resized();
}

void ConfirmDialog::resized()
{
    setInnerArea(0.3f, 0.4f, 0.7f, 0.6f);
    const auto area = inner.toNearestInt();
    const int half = area.getHeight() / 2;
    message.setBounds(area.withHeight(half));
    message.setFont(fittingFont(message.getText(), 0.95f * static_cast<float>(area.getWidth()),
                                0.45f * static_cast<float>(half)));
    // The buttons fill the lower half minus an eighth of it at the top and bottom; in a
    // 400-pixel-wide area the gap is 10 and each button is 195 wide.
    auto buttons = area.withTrimmedTop(half).reduced(0, half / 8);
    const int gap = juce::jmax(2, area.getWidth() / 40);
    const int width = (buttons.getWidth() - gap) / 2;
    actionButton.setBounds(buttons.removeFromLeft(width));
    cancelButton.setBounds(buttons.removeFromRight(width));
}
