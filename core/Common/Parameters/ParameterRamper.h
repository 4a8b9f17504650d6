#pragma once
// Linear 20 ms dezippering of one continuous parameter into a per-sample buffer. Owned by the
// processing thread: other threads never touch it, they publish targets through ParameterValue.

#include <cstddef>
#include <cstdint>
#include <memory>

class ParameterRamper
{
public:
    static constexpr size_t bufferCapacity = 4096;

    ParameterRamper();

    // Ramps from the current position to v over frames samples (frames 0 jumps); returns the goal.
    float startRamp(float v, size_t frames, bool round);
    // The buffer of this block's values; changed is set when anything was written. Once the ramp is
    // over, the whole buffer holds the goal, for blocks of any length.
    float* getAndStep(size_t frames, bool& changed);
    // Whether the last getAndStep gave one value throughout (no ramp under way).
    bool wasSteady() const { return steady; }

    float getGoal() const { return goal; }
    uint64_t getSamplesRemaining() const { return samplesRemaining; }

private:
    float goal = 0.0f;
    float increment = 0.0f;
    uint64_t samplesRemaining = 0;
    bool bufferFilled = false;
    bool steady = false;
    std::unique_ptr<float[]> buffer;
};
