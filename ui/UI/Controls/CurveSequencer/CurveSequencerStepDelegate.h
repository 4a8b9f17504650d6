#pragma once
// How a sequencer step tells its owner that its level or curve was applied, so that the step before it
// can aim its ramp at the new level.

class CurveSequencerStepDelegate
{
public:
    virtual ~CurveSequencerStepDelegate() = default;
    virtual void onValueSet(int index, float value) = 0;
};
