/*
 * Packs a target into one 64-bit atomic, with the ramp length in the high 32 bits and the float's
 * bit pattern in the low 32, so that it is written by one store and read by one load.
 */
#include "ParameterValue.h"

#include <algorithm>
#include <cstring>

ParameterValue::ParameterValue(bool hasRamper, bool round)
    : ramper(hasRamper ? std::make_unique<ParameterRamper>() : nullptr), roundToInt(round)
{
}

void ParameterValue::publish(float v, size_t frames)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    // Lengths past UINT32_MAX are clamped so that they fit in the high half.
    const auto length = static_cast<uint64_t>(std::min<size_t>(frames, UINT32_MAX));
    target.store(length << 32 | bits, std::memory_order_release);
}

ParameterValue::Target ParameterValue::published() const
{
    const uint64_t word = target.load(std::memory_order_acquire);
    const auto bits = static_cast<uint32_t>(word);
    Target t;
    std::memcpy(&t.value, &bits, sizeof bits);
    t.frames = static_cast<uint32_t>(word >> 32);
    return t;
}

void ParameterValue::takeTarget(bool jump)
{
    // Parameters without a ramper have no ramp to retarget.
    if (ramper == nullptr)
        return;
    const Target t = published();
    ramper->startRamp(t.value, jump ? 0 : t.frames, roundToInt);
}
