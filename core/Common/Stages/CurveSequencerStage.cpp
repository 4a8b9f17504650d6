/*
 * Renders the curve sequencer locked to the transport clock: each block sets the steps per beat on
 * both, runs the clock into its buffer, then lets the sequencer read the clock's positions and
 * buffer.
 */
#include "CurveSequencerStage.h"

#include "Common/Math/Accelerate/SignalProcessing.h"

CurveSequencerStage::CurveSequencerStage()
{
    sequencer.bipolar = true;
}

void CurveSequencerStage::init(double rate)
{
    SyncStage::init(rate);
    sequencer.init(1, rate);
}

void CurveSequencerStage::process(float* output, size_t n, size_t bufferOffset, const float* resolution,
                                  const BlockParameter& randomness)
{
    if (!on.load(std::memory_order_relaxed))
    {
        SignalProcessing::clear(output, n);
        return;
    }
    // With no resolution input the stage runs at 4 steps per beat; both setters come before the
    // clock runs so this block already uses the new rate.
    const double stepsPerBeat = resolution != nullptr ? resolution[0] : 4.0;
    clock.setStepsPerBeat(stepsPerBeat);
    sequencer.setStepsPerBeat(stepsPerBeat);
    clock.process(clockBuffer, n, bufferOffset);
    sequencer.process(output, n, clock.getPositions(), clockBuffer, randomness);
}
