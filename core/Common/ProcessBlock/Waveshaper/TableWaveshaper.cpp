#include "TableWaveshaper.h"

#include "Common/Math/Lanes/InstructionSet.h"
#include "TableShaperLanes.h"

#include <algorithm>
#include <cmath>

void TableWaveshaper::setTable(const float* samples, size_t length)
{
    table.store(samples, std::memory_order_relaxed);
    frameCount.store(std::max<size_t>(1, length / frameLength), std::memory_order_release);
}

void TableWaveshaper::process(float* buffer, size_t n, size_t, TableWaveshaperParameters parameters)
{
    const size_t frames = frameCount.load(std::memory_order_acquire);
    const float* samples = table.load(std::memory_order_relaxed);
    if (samples == nullptr || n == 0)
        return;
    const BlockParameter& fold = parameters.fold;
    const BlockParameter& position = parameters.position;
    TableShaperLanes::Shaping s{};
    s.samples = samples;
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
        s.restingFrame = samples + static_cast<size_t>(resting) * frameLength;
    TELOMA_DISPATCH(TableShaperLanes, shape)(buffer, n, s);
}
