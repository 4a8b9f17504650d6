#pragma once
// A ceiling at full scale for the last stage of a path: where a sample would pass +-1, the gain drops at
// once to what holds it there, stays while the signal keeps reaching it (a hold longer than the period of
// any tone, so that a steady note is turned down by a constant, not modulated) and then comes back with a
// slow release. Both channels share the gain, which keeps the stereo image. Below full scale, and with the
// gain back at 1, it changes nothing.

#include "Common/ProcessBlock/Buffer.h"

#include <cstddef>

class Ceiling
{
public:
    // The hold and the release's time constant at this rate (not on the audio thread).
    void init(double rate, double holdSeconds = 0.05, double releaseSeconds = 0.1);
    void reset()
    {
        gain = 1.0f;
        held = 0;
    }

    // The channels' n samples (at most Buffer's default size), in place: none passes +-1 afterwards.
    void process(float* const* channels, size_t count, size_t n);

private:
    float gain = 1.0f, release = 1.0f;
    size_t hold = 0, held = 0; // samples to hold after the ceiling was last reached, and those left
    Buffer<float> neededGains, scratch;
};
