/*
 * Runs the shaper-to-clip chain for a block in parts no larger than the trips and the shaper
 * allow. Each part's wet input goes up to twice the host rate, through the shaper, the post chain
 * and the clip, and then back down. The dry input makes its own trip and waits in dryDelay for the
 * shaper's latency so the mix lines the two up. keptDry lets that trip catch up after fully wet
 * stretches. prepare must run before process.
 */
#include "HighQualityPath.h"

#include "Common/Math/Accelerate/SignalProcessing.h"

#include <algorithm>
#include <cmath>

// trip is built with the same arguments that latencyOf passes, so the latency this path reports
// matches its trip.
HighQualityPath::HighQualityPath(int q)
    : quality(q), shaper(q), clip(q),
      trip(1, 1, OversampledShaper::latencyOf(q) + OversampledClip::latencyOf(q)), dryTrip(1, 1)
{
    dryWet.balanced = false;
}

void HighQualityPath::prepare(int channels, double rate)
{
    shaper.prepare(channels);
    clip.prepare(channels, Oversampler::capacity);
    trip.prepare(channels);
    dryTrip.prepare(channels);
    // The dry delay holds at least the shaper's latency, since the mix reads the dry signal that
    // many twice-rate samples back, level with the shaped signal.
    dryDelay.prepare(channels, static_cast<size_t>(OversampledShaper::latencyOf(quality)),
                     Oversampler::capacity);
    // keptDry keeps the last dryMemory host samples before each call, for calls of up to 4096
    // samples.
    keptDry.prepare(channels, dryMemory, 4096);
    // Everything after the shaper runs at twice the host rate, so these blocks are set up at 2 *
    // rate.
    filters.init(channels, 2.0 * rate);
    outputGain.init(channels, 2.0 * rate);
    dryWet.init(channels, 2.0 * rate);
    dcBlocker.init(channels, 2.0 * rate);
    // The DC blocker's pole at twice the rate, where the host rate has it at 0.999: the same corner.
    dcCoefficient = static_cast<float>(std::sqrt(0.999));
    reset();
}

void HighQualityPath::reset()
{
    shaper.reset();
    clip.reset();
    trip.reset();
    dryTrip.reset();
    dryDelay.reset();
    keptDry.reset();
    dryBehind = true;
    filters.clear();
    dcBlocker.clear();
}

BlockParameter HighQualityPath::twiceOf(const BlockParameter& p, size_t start, size_t frames, float* out)
{
    // A constant parameter passes unchanged. Only a buffered one is spread into out, which must
    // hold 2 * frames values.
    if (!p.useBuffer)
        return p;
    return BlockParameter::fromBuffer(twiceOf(p.buffer, start, frames, out));
}

const float* HighQualityPath::twiceOf(const float* p, size_t start, size_t frames, float* out)
{
    // For example, host values a and b from start become a, a, b, b.
    for (size_t i = 0; i < frames; ++i)
        out[2 * i] = out[2 * i + 1] = p[start + i];
    return out;
}

void HighQualityPath::followFilters(const BiFilterStage& host)
{
    // The host-rate filters' types and orders are the user's; these follow them (a change clears them).
    for (auto [mine, theirs] :
         {std::pair{&filters.filter1, &host.filter1}, std::pair{&filters.filter2, &host.filter2}})
    {
        mine->setType(theirs->getType());
        // Only a real change of order goes through setOrder, so the filters keep their state while
        // nothing changes.
        if (mine->getOrder() != theirs->getOrder())
            mine->setOrder(theirs->getOrder());
    }
    filters.mode1 = host.mode1.load();
    filters.mode2 = host.mode2.load();
}

void HighQualityPath::runPost(size_t channels, size_t start, size_t frames, const PostChain& post,
                              bool wetOnly)
{
    const size_t m = 2 * frames;
    float* work[2] = {twice[0].data(), twice[1].data()};
    size_t next = 0;
    // Each call takes the next four of the ten parameter buffers. When both filters run, filter 1
    // uses buffers 0 to 3 and filter 2 uses 4 to 7. When only filter 2 runs, it starts at 0.
    const auto filterParameters = [&](const BiFilterStageParameters& p)
    {
        BiFilterStageParameters t{};
        t.frequency = twiceOf(p.frequency, start, frames, parameters[next++]);
        t.resonance = twiceOf(p.resonance, start, frames, parameters[next++]);
        t.gain = twiceOf(p.gain, start, frames, parameters[next++]);
        t.mix = twiceOf(p.mix, start, frames, parameters[next++]);
        return t;
    };
    const auto runFilter = [&](BiquadFilter& filter, QuarneDSP::DryWet& mix, const BiFilterStageParameters& p)
    {
        // Two channels are filtered together; any other count filters work[0] alone as channel 0.
        if (channels == 2)
            filters.filterProcessStereo(work[0], work[1], m, filter, mix, p);
        else
            filters.filterProcess(work[0], m, 0, filter, mix, p);
    };
    // Only a filter whose mode is FilterPost runs at this point.
    if (filters.mode1 == FilterPost)
        runFilter(filters.filter1, filters.mix1, filterParameters(post.filter1));
    if (filters.mode2 == FilterPost)
        runFilter(filters.filter2, filters.mix2, filterParameters(post.filter2));
    // Output gain and wetness always take buffers 8 and 9, whichever filters ran, so no two
    // parameters share a buffer.
    next = 8;
    outputGain.process(work, channels, m,
                       GainParameters{twiceOf(post.outputGain, start, frames, parameters[next++])});
    const BlockParameter wetness = twiceOf(post.wetness, start, frames, parameters[next++]);
    for (size_t c = 0; c < channels; ++c)
    {
        // When fully wet, the dry trip has not run for this call, so dryDelay is not read.
        if (!wetOnly)
            dryWet.process(dryDelay.read(c, static_cast<size_t>(OversampledShaper::latencyOf(quality))),
                           work[c], work[c], m, wetness);
        if (post.dcBlockerOn)
            dcBlocker.process(work[c], m, c, {dcCoefficient});
        // The clip gives back the delayed input minus what it cuts off, which would let a NaN or an
        // infinity through: held first within +36 dBFS (a NaN at its low end), far past anything the clip
        // lets pass, the output is finite as HQ Off's clip makes it.
        if (post.clipOn)
            SignalProcessing::clip(work[c], -64.0f, 64.0f, work[c], m);
        // The clip runs even when off, giving back the delayed input, so the latency is the same
        // either way.
        clip.process(work[c], c, m, post.clipOn);
    }
}

void HighQualityPath::process(const float* const* wet, const float* const* dry, float* const* out,
                              size_t channels, size_t n, TableWaveshaper& tableShaper,
                              const TableWaveshaperParameters& shaping,
                              const OversampledShaper::Before& before, const PostChain& post)
{
    static_assert(dryMemory >= 2 * HalfbandCoefficients::first.size() + 16,
                  "the kept dry input covers the trip");
    followFilters(*post.filters);
    const bool wetOnly = dryWet.isWetOnly(post.wetness);
    // The dry input is kept on every call, even a fully wet one, so the history is ready when the
    // mix moves.
    for (size_t c = 0; c < channels; ++c)
        keptDry.write(c, dry[c], n);
    // On the first call that is not fully wet after a wet stretch or a reset, the dry trip is fed
    // the dryMemory samples kept before this call. It takes them in pieces of at most maxFrames,
    // so its filters and dryDelay are refilled before the new input follows.
    if (!wetOnly && dryBehind)
        for (size_t c = 0; c < channels; ++c)
            for (size_t done = 0; done < dryMemory; done += dryTrip.maxFrames())
            {
                const size_t frames = std::min(dryTrip.maxFrames(), dryMemory - done);
                dryTrip.up(c, keptDry.read(c, dryMemory) + done, frames, dryTwice);
                dryDelay.write(c, dryTwice, 2 * frames);
            }
    // dryBehind stays true through fully wet calls, so the catching up happens only once, when the
    // mix leaves fully wet.
    dryBehind = wetOnly;
    // A part never exceeds what either the trip or the shaper can take in one go.
    const size_t part = std::min(trip.maxFrames(), shaper.maxFrames());
    for (size_t start = 0; start < n; start += part)
    {
        const size_t frames = std::min(part, n - start);
        for (size_t c = 0; c < channels; ++c)
        {
            // Wet and dry go up part by part together, so dryDelay receives as many twice-rate
            // samples as the shaped path.
            trip.up(c, wet[c] + start, frames, twice[c]);
            if (!wetOnly)
            {
                dryTrip.up(c, dry[c] + start, frames, dryTwice);
                dryDelay.write(c, dryTwice, 2 * frames);
            }
        }
        float* work[2] = {twice[0].data(), twice[1].data()};
        // start lets the shaper and the post chain index the host-rate parameter buffers at this
        // part.
        shaper.process(work, channels, start, frames, tableShaper, shaping, before);
        runPost(channels, start, frames, post, wetOnly);
        for (size_t c = 0; c < channels; ++c)
            trip.down(c, twice[c], frames, out[c] + start);
    }
}
