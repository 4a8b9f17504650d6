/*
 * Sets the processor's quality to `after` on perform and to `before` on undo, and always reports
 * success.
 */
#include "QualityUndoableAction.h"

#include "Brantor2Processor.h"

QualityUndoableAction::QualityUndoableAction(Brantor2Processor& p, int from, int to)
    : processor(p), before(from), after(to)
{
}

bool QualityUndoableAction::perform()
{
    processor.setQuality(after);
    return true;
}

bool QualityUndoableAction::undo()
{
    processor.setQuality(before);
    return true;
}
