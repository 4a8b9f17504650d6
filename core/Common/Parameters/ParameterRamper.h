#pragma once
// Linear 20 ms dezippering of one continuous parameter into a per-sample buffer.
// startRamp runs on whichever thread changes the parameter, getAndStep on the audio thread;
// the shared fields are single words, stored and loaded without locks.

#include <atomic>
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
    // Whether the last getAndStep gave one value throughout (no ramp under way); audio thread only.
    bool wasSteady() const { return steady; }

    float getUITarget() const { return uiTarget.load(std::memory_order_relaxed); }
    float getGoal() const { return goal.load(std::memory_order_relaxed); }
    uint64_t getSamplesRemaining() const { return samplesRemaining.load(std::memory_order_relaxed); }
    // Lands on the target at once.
    void jumpToTarget();

private:
    std::atomic<float> uiTarget{0.0f};
    std::atomic<float> goal{0.0f};
    std::atomic<float> increment{0.0f};
    std::atomic<uint64_t> samplesRemaining{0};
    std::atomic<bool> bufferFilled{false};
    bool steady = false;
    std::unique_ptr<float[]> buffer;
};
