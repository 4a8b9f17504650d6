/*
 * Shapes a twice-rate signal at the quality's rate. Above 2x each channel goes up, through the
 * table shaper (its antialiased form from quality 3) and back down; at 2x it is shaped in place.
 * Position, fold and outgoing are first turned into ramps at the shaper's rate, starting from
 * their values before the part, and all channels share them. previous keeps each channel's
 * antialiased shaper state across calls.
 */
#include "OversampledShaper.h"

#include <algorithm>
#include <array>

namespace
{
// The values at `factor` samples per host sample: host sample i's steps run evenly from sample i - 1's
// value to sample i's.
template <size_t factor>
void steps(const BlockParameter& p, float previous, size_t start, size_t frames, float* out)
{
    // For factor 4 the fractions are 0.25, 0.5, 0.75 and 1, so a move from 0 to 1 gives 0.25, 0.5,
    // 0.75, 1 and ends exactly on the host value.
    constexpr auto fractions = []
    {
        std::array<float, factor> s{};
        for (size_t j = 0; j < factor; ++j)
            s[j] = static_cast<float>(j + 1) / static_cast<float>(factor);
        return s;
    }();
    const float* values = p.useBuffer ? p.buffer + start : nullptr;
    for (size_t i = 0; i < frames; ++i)
    {
        const float value = p.useBuffer ? values[i] : p.value, change = value - previous;
        float* o = out + i * factor;
        for (size_t j = 0; j < factor; ++j)
            o[j] = previous + change * fractions[j];
        // Each host sample's ramp starts where the one before it ended.
        previous = value;
    }
}
} // namespace

OversampledShaper::OversampledShaper(int q) : quality(q), factor(size_t{1} << q)
{
    // At 2x there is no trip. Above it the trip's extra delay is the antialiased shaper's only
    // when that shaper is used, with the same arguments latencyOf passes.
    if (quality >= 2)
        trip = std::make_unique<Oversampler>(2, quality,
                                             isAntialiased(quality) ? TableShaperLanes::antialiasedDelay : 0);
}

void OversampledShaper::prepare(int channels)
{
    if (trip != nullptr)
        trip->prepare(channels);
    previous.assign(static_cast<size_t>(std::max(channels, 0)), TableShaperLanes::Previous{});
}

void OversampledShaper::reset()
{
    if (trip != nullptr)
        trip->reset();
    std::fill(previous.begin(), previous.end(), TableShaperLanes::Previous{});
}

BlockParameter OversampledShaper::stepped(const BlockParameter& p, float last, size_t start, size_t frames,
                                          float* out) const
{
    // A constant parameter equal to its value before the call needs no ramp and passes unchanged.
    if (!p.useBuffer && p.value == last)
        return p;
    // The first part ramps from the value before the call; a later part ramps from the host sample
    // just before start.
    const float before = start == 0 ? last : p.at(start - 1);
    if (factor == 2)
        steps<2>(p, before, start, frames, out);
    else if (factor == 4)
        steps<4>(p, before, start, frames, out);
    else if (factor == 8)
        steps<8>(p, before, start, frames, out);
    else
        steps<16>(p, before, start, frames, out);
    return BlockParameter::fromBuffer(out);
}

void OversampledShaper::process(float* const* twice, size_t channels, size_t start, size_t frames,
                                TableWaveshaper& shaper, const TableWaveshaperParameters& parameters,
                                const Before& before)
{
    TableWaveshaperParameters p = parameters;
    p.position = stepped(parameters.position, before.position, start, frames, position);
    p.fold = stepped(parameters.fold, before.fold, start, frames, fold);
    p.outgoing = stepped(parameters.outgoing, before.outgoing, start, frames, outgoing);
    const size_t n = frames * factor;
    for (size_t c = 0; c < channels; ++c)
    {
        // With no trip the shaper works in the caller's buffer, where factor 2 makes n equal to 2
        // * frames.
        float* at = trip != nullptr ? high.data() : twice[c];
        if (trip != nullptr)
            trip->up(c, twice[c], 2 * frames, at);
        // The antialiased shaper carries its state in previous[c]; the plain one takes the channel
        // index instead.
        if (isAntialiased(quality))
            shaper.processAntialiased(at, n, p, previous[c]);
        else
            shaper.process(at, n, c, p);
        if (trip != nullptr)
            trip->down(c, at, 2 * frames, twice[c]);
    }
}
