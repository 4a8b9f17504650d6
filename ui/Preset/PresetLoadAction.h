#pragma once
// A preset load as a step of the undo history: the first perform loads the preset; undo puts back the
// settings and the current preset from before it, redo the ones it loaded.

#include "PresetManager.h"

class PresetLoadAction : public juce::UndoableAction
{
public:
    PresetLoadAction(PresetManager& manager, Preset& preset);

    bool perform() override;
    bool undo() override;

private:
    PresetManager& manager;
    Preset* preset; // valid until the first perform only: a re-scan may replace it
    PresetManager::Snapshot before, after;
};
