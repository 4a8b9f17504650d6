#include "OversampledStages.h"

#include "Common/Math/Accelerate/SignalProcessing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace
{
// The dry signal waits for the shaper's round trip only: it joins the wet one before the clip.
size_t dryLatencyOf(int quality)
{
    return quality == 0 ? 0 : static_cast<size_t>(Oversampler::latencyOf(quality));
}

// The high-rate samples of host sample i step evenly from sample i - 1's value to sample i's.
template <size_t factor>
void ramps(const BlockParameter& p, float previous, size_t start, size_t frames, float* out)
{
    constexpr auto steps = []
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
            o[j] = previous + change * steps[j];
        previous = value;
    }
}

// The largest magnitude among n samples.
float peakOf(const float* x, size_t n)
{
    float lo = 0.0f, hi = 0.0f;
    SignalProcessing::minMax(x, lo, hi, n);
    return std::max(-lo, hi);
}
} // namespace

void OversampledStages::prepare(int channels, double sampleRate)
{
    for (auto* trips : {&shaperTrips, &clipTrips})
        for (auto& trip : *trips)
            trip.prepare(channels);
    dryDelay.prepare(channels, static_cast<size_t>(Oversampler::latencyOf(highestQuality)), share.size());
    for (auto& line : outputDelays)
        line.prepare(channels, static_cast<size_t>(longestLatency()), share.size());
    clipInput.prepare(channels, restMemory, share.size());
    for (auto& rests : clipRests)
        rests.assign(static_cast<size_t>(std::max(channels, 0)), ClipRest{});
    // The audible part of a change: 3 ms.
    fadeLength = static_cast<size_t>(std::max(64.0, std::round(0.003 * sampleRate)));
}

OversampledStages::Mode OversampledStages::modeOf(int quality, int latency)
{
    quality = std::clamp(quality, 0, highestQuality);
    return {quality, std::clamp(latency, latencyOf(quality), longestLatency()) - latencyOf(quality)};
}

void OversampledStages::reset(int quality, int latency)
{
    for (auto* trips : {&shaperTrips, &clipTrips})
        for (auto& trip : *trips)
            trip.reset();
    dryDelay.reset();
    clipInput.reset();
    for (auto& line : outputDelays)
        line.reset();
    for (auto& rests : clipRests)
        std::fill(rests.begin(), rests.end(), ClipRest{});
    playing = target = modeOf(quality, latency);
    elapsed = 0;
}

void OversampledStages::begin(int quality, int latency, size_t n)
{
    const Mode wanted = modeOf(quality, latency);
    if (!changing() && wanted != playing)
    {
        // The new stages start from stale or empty filters and delay lines: they run unheard until every
        // tap of their round trips and every sample they wait for holds this signal.
        target = wanted;
        elapsed = 0;
        warmUp = static_cast<size_t>(latencyOf(target.quality) + target.wait) + 2;
    }
    if (!changing())
        return;
    const double start = static_cast<double>(elapsed) - static_cast<double>(warmUp);
    const double length = static_cast<double>(fadeLength);
    for (size_t i = 0; i < n; ++i)
        share[i] = static_cast<float>(std::clamp((start + static_cast<double>(i + 1)) / length, 0.0, 1.0));
}

void OversampledStages::end(size_t n, const BlockParameter& position, const BlockParameter& fold)
{
    if (n > 0)
    {
        lastPosition = position.at(n - 1);
        lastFold = fold.at(n - 1);
    }
    if (!changing())
        return;
    elapsed += n;
    if (elapsed >= warmUp + fadeLength)
        playing = target;
}

void OversampledStages::writeDry(size_t channel, const float* in, size_t n)
{
    dryDelay.write(channel, in, n);
}

const float* OversampledStages::dry(size_t channel, size_t n)
{
    const float* now = dryDelay.read(channel, dryLatencyOf(playing.quality));
    if (!changing())
        return now;
    std::memcpy(dryMix.data(), now, n * sizeof(float));
    crossfade(dryMix, dryDelay.read(channel, dryLatencyOf(target.quality)), n);
    return dryMix;
}

void OversampledStages::shape(float* const* work, size_t channels, size_t n, TableWaveshaper& shaper,
                              const TableWaveshaperParameters& parameters)
{
    if (!changing() || target.quality == playing.quality)
    {
        runShaper(playing.quality, work, channels, n, shaper, parameters);
        return;
    }
    float* next[2] = {other[0].data(), other[1].data()};
    for (size_t c = 0; c < channels; ++c)
        std::memcpy(next[c], work[c], n * sizeof(float));
    runShaper(playing.quality, work, channels, n, shaper, parameters);
    runShaper(target.quality, next, channels, n, shaper, parameters);
    for (size_t c = 0; c < channels; ++c)
        crossfade(work[c], next[c], n);
}

void OversampledStages::clip(float* work, size_t channel, size_t n, bool on)
{
    // The round trip gives back the delayed input minus what the clip cuts off, which would let a NaN
    // or an infinity through: held first within +36 dBFS (a NaN at its low end), far past anything the
    // clip lets pass, the output is finite as HQ Off's clip makes it.
    if (on)
        SignalProcessing::clip(work, -64.0f, 64.0f, work, n);
    clipInput.write(channel, work, n);
    if (!changing())
    {
        runClip(playing.quality, work, channel, n, on);
        delay(playing, work, channel, n);
        return;
    }
    float* next = other[0].data();
    std::memcpy(next, work, n * sizeof(float));
    runClip(playing.quality, work, channel, n, on);
    if (target.quality == playing.quality)
        std::memcpy(next, work, n * sizeof(float));
    else
        runClip(target.quality, next, channel, n, on);
    delay(playing, work, channel, n);
    delay(target, next, channel, n);
    crossfade(work, next, n);
}

void OversampledStages::delay(const Mode& mode, float* work, size_t channel, size_t n)
{
    // A quality's line takes its output once per call, whichever modes read it.
    SampleDelay& line = outputDelays[static_cast<size_t>(mode.quality)];
    if (mode == playing || target.quality != playing.quality)
        line.write(channel, work, n);
    if (mode.wait > 0)
        std::memmove(work, line.read(channel, static_cast<size_t>(mode.wait)), n * sizeof(float));
}

void OversampledStages::runShaper(int quality, float* const* work, size_t channels, size_t n,
                                  TableWaveshaper& shaper, const TableWaveshaperParameters& parameters)
{
    if (quality == 0)
    {
        for (size_t c = 0; c < channels; ++c)
            shaper.process(work[c], n, c, parameters);
        return;
    }
    Oversampler& trip = shaperTrips[static_cast<size_t>(quality - 1)];
    const size_t factor = trip.factor(), part = trip.maxFrames();
    for (size_t start = 0; start < n; start += part)
    {
        const size_t frames = std::min(part, n - start);
        TableWaveshaperParameters p = parameters;
        p.position = interpolate(parameters.position, lastPosition, start, frames, factor, highPosition);
        p.fold = interpolate(parameters.fold, lastFold, start, frames, factor, highFold);
        for (size_t c = 0; c < channels; ++c)
        {
            trip.up(c, work[c] + start, frames, high);
            shaper.process(high, frames * factor, c, p);
            trip.down(c, high, frames, work[c] + start);
        }
    }
}

void OversampledStages::runClip(int quality, float* work, size_t channel, size_t n, bool on)
{
    if (quality == 0)
    {
        if (on)
            SignalProcessing::clip(work, -1.0f, 1.0f, work, n);
        return;
    }
    Oversampler& trip = clipTrips[static_cast<size_t>(quality - 1)];
    ClipRest& rest = clipRests[static_cast<size_t>(quality - 1)][channel];
    const size_t factor = trip.factor(), part = trip.maxFrames();
    const float limit = 0.999f / trip.peakGain(); // a margin for the filters' rounding
    for (size_t start = 0; start < n; start += part)
    {
        const size_t frames = std::min(part, n - start);
        // The part's input with restMemory samples before it, and the input delayed by the latency.
        const float* input = clipInput.read(channel, restMemory) + start;
        const float* delayed = input + restMemory - static_cast<size_t>(trip.latency());
        float* out = work + start;
        const float peak = on ? peakOf(input, restMemory + frames) : 0.0f;
        // Below the limit, every high-rate sample the up filters would make lies within [-1, 1]: they
        // rest (and catch up from the kept input when needed again).
        bool cut = false;
        if (peak > limit)
        {
            if (rest.upBehind)
                trip.up(channel, input, restMemory, high);
            rest.upBehind = false;
            trip.up(channel, input + restMemory, frames, high);
            cut = SignalProcessing::clipResidual(high, -1.0f, 1.0f, frames * factor);
        }
        else
            rest.upBehind = true;
        if (cut)
            rest.downQuiet = 0;
        else
        {
            const bool quiet = rest.downQuiet >= restMemory;
            rest.downQuiet += frames;
            if (quiet)
            {
                std::memcpy(out, delayed, frames * sizeof(float));
                continue;
            }
            if (rest.upBehind)
                std::fill(high.data(), high.data() + frames * factor, 0.0f);
        }
        trip.down(channel, high, frames, high);
        SignalProcessing::sub(delayed, high, out, frames);
    }
}

BlockParameter OversampledStages::interpolate(const BlockParameter& p, float last, size_t start,
                                              size_t frames, size_t factor, float* out) const
{
    if (!p.useBuffer && p.value == last)
        return p;
    const float previous = start == 0 ? last : p.at(start - 1);
    if (factor == 2)
        ramps<2>(p, previous, start, frames, out);
    else if (factor == 4)
        ramps<4>(p, previous, start, frames, out);
    else if (factor == 8)
        ramps<8>(p, previous, start, frames, out);
    else
        ramps<16>(p, previous, start, frames, out);
    return BlockParameter::fromBuffer(out);
}

void OversampledStages::crossfade(float* work, const float* next, size_t n) const
{
    for (size_t i = 0; i < n; ++i)
        work[i] += (next[i] - work[i]) * share[i];
}
