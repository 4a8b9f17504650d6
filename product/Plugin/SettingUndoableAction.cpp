/*
 * Calls the stored function with `after` on perform and `before` on undo, and always reports
 * success.
 */
#include "SettingUndoableAction.h"

#include <utility>

SettingUndoableAction::SettingUndoableAction(std::function<void(int)> applyIndex, int from, int to)
    : apply(std::move(applyIndex)), before(from), after(to)
{
}

bool SettingUndoableAction::perform()
{
    apply(after);
    return true;
}

bool SettingUndoableAction::undo()
{
    apply(before);
    return true;
}
