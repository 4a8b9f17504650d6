#pragma once
// How the preset library reaches the processor.

#include "Common/Parameters/ParameterList.h"

#include <juce_data_structures/juce_data_structures.h>

class PresetManagerDelegate
{
public:
    virtual ~PresetManagerDelegate() = default;

    // Gives every parameter the tree's value; the undo history stays as it is.
    virtual void replaceTreeState(juce::ValueTree tree) = 0;
    virtual void saveFavoritePresets(juce::String text) = 0;
    virtual void retrieveFavoritePresets() = 0;
    virtual ParameterList* getParameters() = 0;
    virtual juce::ValueTree getCurrentTreeState() = 0;
    // Performs the action as a step of its own in the undo history, under that name (ownership passes).
    virtual void performAsUndoStep(juce::UndoableAction* action, const juce::String& name) = 0;
    // Whether every parameter holds the value the tree gives it (as a host sees it, within a
    // millionth of its range).
    virtual bool holdsValues(const juce::ValueTree& tree) = 0;
};
