/*
 * A linear delay line per channel. Each write slides the last longest samples to the front and
 * appends the call, so read returns a pointer into the line for any delay up to longest.
 */
#include "SampleDelay.h"

#include <algorithm>
#include <cstring>

void SampleDelay::prepare(int channels, size_t maxDelay, size_t maxFrames)
{
    const auto count = static_cast<size_t>(std::max(channels, 0));
    longest = maxDelay;
    written.assign(count, 0);
    lines.assign(count, std::vector<float>(maxDelay + maxFrames, 0.0f));
}

void SampleDelay::reset()
{
    std::fill(written.begin(), written.end(), 0);
    for (auto& line : lines)
        std::fill(line.begin(), line.end(), 0.0f);
}

void SampleDelay::write(size_t channel, const float* in, size_t n)
{
    // The line holds the last `longest` samples before the call, then the call.
    float* line = lines[channel].data();
    // Shifting by the last call's length keeps exactly the newest longest samples.
    std::memmove(line, line + written[channel], longest * sizeof(float));
    std::memcpy(line + longest, in, n * sizeof(float));
    written[channel] = n;
}

const float* SampleDelay::read(size_t channel, size_t delay) const
{
    return lines[channel].data() + longest - delay;
}
