/*
 * Keeps the current and the outgoing table as borrowed pointers with frame counts, turns each
 * call's parameters into a Shaping for a table, and runs the lane routines picked for the
 * instruction set. withOutgoing shapes a copy of the inputs with the outgoing table first, then
 * the buffer in place with the current one, and mixes the two by the outgoing share. The
 * antialiased path carries the channel's history forward only through the current table's run.
 */
#include "TableWaveshaper.h"

#include "Common/Math/Accelerate/SignalProcessing.h"
#include "Common/Math/Lanes/InstructionSet.h"
#include "TableIntegrals.h"

#include <algorithm>
#include <cassert>
#include <cmath>

void TableWaveshaper::setTable(const float* samples, size_t length, const float* integralCells)
{
    // The frame count is rounded down and held at one or more: 5000 samples give 2 frames, 1000
    // give 1.
    current = {samples, integralCells, std::max<size_t>(1, length / frameLength)};
}

void TableWaveshaper::setOutgoingTable(const float* samples, size_t length, const float* integralCells)
{
    leaving = {samples, integralCells, std::max<size_t>(1, length / frameLength)};
}

TableShaperLanes::Shaping TableWaveshaper::shapingFor(const Loaded& loaded, size_t n,
                                                      const TableWaveshaperParameters& parameters)
{
    const BlockParameter& fold = parameters.fold;
    const BlockParameter& position = parameters.position;
    TableShaperLanes::Shaping s{};
    s.samples = loaded.samples;
    s.cells = loaded.cells;
    s.fold = fold.useBuffer ? fold.buffer : nullptr;
    s.foldValue = fold.value;
    s.position = position.useBuffer ? position.buffer : nullptr;
    s.positionValue = position.value;
    s.folding = !fold.isZero(n);
    s.bipolar = parameters.foldBipolar;
    // With 3 frames, last is 2 and lastPair 1; with one frame both are 0, so first and second are
    // the same frame.
    s.last = static_cast<float>(loaded.frames - 1);
    s.lastPair = std::max(s.last - 1.0f, 0.0f);
    // A position that rests on one frame over the call reads that frame alone (its weight is exactly 1).
    const float resting = position.value * s.last;
    // With 3 frames, a steady position of 0.5 gives 1.0 and reads frame 1 alone from sample 2048;
    // 0.3 gives 0.6 and takes the crossfade.
    if (!position.useBuffer && resting == std::floor(resting) && resting >= 0.0f && resting <= s.last)
    {
        const auto start = static_cast<size_t>(resting) * frameLength;
        s.restingFrame = s.samples + start;
        s.restingCells = s.cells != nullptr ? s.cells + TableIntegrals::cellSize * start : nullptr;
    }
    return s;
}

template <typename Shape>
void TableWaveshaper::withOutgoing(float* buffer, size_t n, const TableWaveshaperParameters& p, Shape shape)
{
    // Without an outgoing table, or with a share of 0 across the call, only the current table
    // runs.
    const bool fading = leaving.samples != nullptr && !p.outgoing.isZero(n);
    if (fading)
    {
        // The copy is taken first because the current table's run overwrites buffer in place.
        std::copy(buffer, buffer + n, outgoingOutput.data());
        shape(outgoingOutput.data(), shapingFor(leaving, n, p), true);
    }
    shape(buffer, shapingFor(current, n, p), false);
    if (!fading)
        return;
    // buffer + (outgoing - buffer) * share
    SignalProcessing::sub(outgoingOutput, buffer, outgoingOutput, n);
    // Current 0.8, outgoing 0.4, share 0.25 gives 0.8 + (0.4 − 0.8) × 0.25 = 0.7.
    if (p.outgoing.useBuffer)
        SignalProcessing::mul_add(outgoingOutput, p.outgoing.buffer, buffer, buffer, n);
    else
        SignalProcessing::mul_s_add(outgoingOutput, p.outgoing.value, buffer, buffer, n);
}

void TableWaveshaper::process(float* buffer, size_t n, size_t, TableWaveshaperParameters parameters)
{
    // Both scratch and outgoingOutput are sized by antialiasedCallLimit, so a longer call would
    // overrun them.
    assert(n <= antialiasedCallLimit);
    // With no table, the buffer is left as it came in.
    if (n == 0 || current.samples == nullptr)
        return;
    withOutgoing(buffer, n, parameters,
                 [n](float* b, const TableShaperLanes::Shaping& s, bool) {
                     // The plain shaper keeps no history, so the outgoing flag is not used.
                     TELOMA_DISPATCH(TableShaperLanes, shape)(b, n, s);
                 });
}

void TableWaveshaper::processAntialiased(float* buffer, size_t n, TableWaveshaperParameters parameters,
                                         TableShaperLanes::Previous& previous)
{
    assert(n <= antialiasedCallLimit);
    if (n == 0 || current.samples == nullptr)
        return;
    // The outgoing curve shapes the same inputs from the same history: its run leaves the history alone.
    withOutgoing(buffer, n, parameters,
                 [&](float* b, const TableShaperLanes::Shaping& s, bool outgoing)
                 {
                     // Without cells there are no running integrals, so the plain shaper runs and
                     // the history stays as it was.
                     if (s.cells == nullptr)
                         TELOMA_DISPATCH(TableShaperLanes, shape)(b, n, s);
                     else if (outgoing)
                     {
                         // The outgoing run goes first, so previous still holds the history from
                         // before this call when the current run reads and advances it.
                         TableShaperLanes::Previous copy = previous;
                         TELOMA_DISPATCH(TableShaperLanes, shapeAntialiased)(b, n, s, copy, scratch);
                     }
                     else
                         TELOMA_DISPATCH(TableShaperLanes, shapeAntialiased)(b, n, s, previous, scratch);
                 });
}
