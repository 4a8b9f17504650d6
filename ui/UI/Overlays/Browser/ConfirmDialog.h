#pragma once
// Asks before a user preset is overwritten or deleted.

#include "Dialog.h"

class ConfirmDialogDelegate;

class ConfirmDialog : public Dialog
{
public:
    enum Action
    {
        deleteAction = 0,
        saveAction = 1,
    };

    ConfirmDialog();
    ~ConfirmDialog() override;

    void setDelegate(ConfirmDialogDelegate* newDelegate) { delegate = newDelegate; }
    // Sets the message and the action button's text and colour for the action.
    void setActionButton(Action newAction);
    Action getAction() const { return action; }

    juce::Label& getMessage() { return message; }
    juce::TextButton& getActionButton() { return actionButton; }
    juce::TextButton& getCancelButton() { return cancelButton; }

    void resized() override;

private:
    juce::Component* focusTarget() override { return &actionButton; }

    ConfirmDialogDelegate* delegate = nullptr;
    Action action = saveAction;
    juce::Label message;
    juce::TextButton actionButton, cancelButton{"CANCEL"};
};

class ConfirmDialogDelegate
{
public:
    virtual ~ConfirmDialogDelegate() = default;
    virtual void onConfirm(ConfirmDialog::Action action) = 0;
    virtual void onCancel(ConfirmDialog::Action) {}
};
