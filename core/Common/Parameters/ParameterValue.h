#pragma once
// The value of a parameter as threads share it: any thread publishes a new target (the processing
// value and its ramp length, together in one word); the processing thread takes it and, for
// continuous parameters, turns it into a ramp of the ramper it alone owns.

#include "ParameterRamper.h"

#include <atomic>
#include <cstdint>
#include <memory>

class ParameterValue
{
public:
    struct Target
    {
        float value = 0.0f;
        uint32_t frames = 0; // the ramp length; 0 jumps
    };

    ParameterValue(bool hasRamper, bool roundToInt);

    // Any thread: one store, so that a reader sees the whole of one target or of another.
    void publish(float v, size_t frames);
    Target published() const;
    float getTarget() const { return published().value; }
    // Processing thread: ramps to the published target (or jumps to it when jump is set or its ramp
    // length is 0).
    void takeTarget(bool jump = false);

    const std::unique_ptr<ParameterRamper> ramper;
    const bool roundToInt;

private:
    std::atomic<uint64_t> target{0};
};
