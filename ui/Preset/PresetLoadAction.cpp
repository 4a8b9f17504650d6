/*
 * Records a preset load as an undo step: the first perform loads and snapshots before and after;
 * later steps restore those snapshots.
 */
#include "PresetLoadAction.h"

PresetLoadAction::PresetLoadAction(PresetManager& m, Preset& p) : manager(m), preset(&p) {}

bool PresetLoadAction::perform()
{
    if (preset == nullptr)
    {
        manager.restoreSnapshot(after);
        return true;
    }
    before = manager.takeSnapshot();
    manager.applyPreset(preset);
    after = manager.takeSnapshot();
    // Clearing the pointer makes every later perform a redo from the after snapshot.
    preset = nullptr;
    return true;
}

bool PresetLoadAction::undo()
{
    manager.restoreSnapshot(before);
    return true;
}
