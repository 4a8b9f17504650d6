#pragma once
// Per channel, the calls written to it delayed by a whole number of samples (read at up to two delays
// for a crossfade): a signal kept in step with one that took a latency.

#include <cstddef>
#include <vector>

class SampleDelay
{
public:
    // Allocates for delays up to maxDelay and calls of up to maxFrames (not on the audio thread).
    void prepare(int channels, size_t maxDelay, size_t maxFrames);
    void reset();

    // The next n samples of a channel.
    void write(size_t channel, const float* in, size_t n);
    // The n samples last written to the channel, delay samples earlier (delay <= maxDelay).
    const float* read(size_t channel, size_t delay) const;

private:
    size_t longest = 0;
    std::vector<size_t> written; // per channel: the length of its last call
    std::vector<std::vector<float>> lines;
};
