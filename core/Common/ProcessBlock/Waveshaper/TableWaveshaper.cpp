#include "TableWaveshaper.h"

#include "Common/Math/Lanes/InstructionSet.h"
#include "TableIntegrals.h"

#include <algorithm>
#include <cassert>
#include <cmath>

void TableWaveshaper::setTable(const float* samples, size_t length, const float* integralCells)
{
    table.store(samples, std::memory_order_relaxed);
    cells.store(integralCells, std::memory_order_relaxed);
    frameCount.store(std::max<size_t>(1, length / frameLength), std::memory_order_release);
}

TableShaperLanes::Shaping TableWaveshaper::shapingFor(size_t n,
                                                      const TableWaveshaperParameters& parameters) const
{
    const size_t frames = frameCount.load(std::memory_order_acquire);
    const BlockParameter& fold = parameters.fold;
    const BlockParameter& position = parameters.position;
    TableShaperLanes::Shaping s{};
    s.samples = table.load(std::memory_order_relaxed);
    s.cells = cells.load(std::memory_order_relaxed);
    s.fold = fold.useBuffer ? fold.buffer : nullptr;
    s.foldValue = fold.value;
    s.position = position.useBuffer ? position.buffer : nullptr;
    s.positionValue = position.value;
    s.folding = !fold.isZero(n);
    s.bipolar = parameters.foldBipolar;
    s.last = static_cast<float>(frames - 1);
    s.lastPair = std::max(s.last - 1.0f, 0.0f);
    // A position that rests on one frame over the call reads that frame alone (its weight is exactly 1).
    const float resting = position.value * s.last;
    if (!position.useBuffer && resting == std::floor(resting) && resting >= 0.0f && resting <= s.last)
    {
        const auto start = static_cast<size_t>(resting) * frameLength;
        s.restingFrame = s.samples + start;
        s.restingCells = s.cells != nullptr ? s.cells + TableIntegrals::cellSize * start : nullptr;
    }
    return s;
}

void TableWaveshaper::process(float* buffer, size_t n, size_t, TableWaveshaperParameters parameters)
{
    if (n == 0)
        return;
    const TableShaperLanes::Shaping s = shapingFor(n, parameters);
    if (s.samples != nullptr)
        TELOMA_DISPATCH(TableShaperLanes, shape)(buffer, n, s);
}

void TableWaveshaper::processAntialiased(float* buffer, size_t n, TableWaveshaperParameters parameters,
                                         TableShaperLanes::Previous& previous)
{
    assert(n <= antialiasedCallLimit);
    if (n == 0)
        return;
    const TableShaperLanes::Shaping s = shapingFor(n, parameters);
    if (s.samples == nullptr)
        return;
    if (s.cells == nullptr)
        TELOMA_DISPATCH(TableShaperLanes, shape)(buffer, n, s);
    else
        TELOMA_DISPATCH(TableShaperLanes, shapeAntialiased)(buffer, n, s, previous, scratch);
}
