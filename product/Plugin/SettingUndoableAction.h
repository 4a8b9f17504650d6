#pragma once
// A change of a processor setting that is not a host parameter (the table, the quality), as one step
// of the processor's undo history: the setting is applied by index, forwards and back.

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

class SettingUndoableAction : public juce::UndoableAction
{
public:
    SettingUndoableAction(std::function<void(int)> apply, int before, int after);

    bool perform() override;
    bool undo() override;

private:
    const std::function<void(int)> apply;
    const int before;
    const int after;
};
