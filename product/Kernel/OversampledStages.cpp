/*
 * Runs the chain from the shaper on for the mode the crossfade plays and, during a change, for its
 * target too, then mixes the two by the crossfade's share and, with the clip on, bounds the mix
 * with the ceiling. Each call needs begin, process and end in that order with the same n: begin
 * fixes the modes and the shares, and end keeps the shaper's last settings and advances the
 * change.
 */
#include "OversampledStages.h"

#include <algorithm>
#include <cassert>
#include <cstring>

OversampledStages::OversampledStages()
{
    // Slot q holds quality q + 1, so run indexes it by quality - 1; Off has no path.
    for (size_t q = 0; q < paths.size(); ++q)
        paths[q] = std::make_unique<HighQualityPath>(static_cast<int>(q + 1));
}

void OversampledStages::prepare(int channels, double sampleRate)
{
    for (auto& path : paths)
        path->prepare(channels, sampleRate);
    for (auto& line : outputDelays)
        line.prepare(channels, static_cast<size_t>(longestLatency()), maxFrames);
    crossfade.init(sampleRate);
    ceiling.init(sampleRate);
}

QualityCrossfade::Mode OversampledStages::modeOf(int quality, int latency)
{
    quality = std::clamp(quality, 0, highestQuality);
    // The wait is the latency asked for, clamped between the quality's own and the longest, less
    // the quality's own. A latency below the quality's own waits 0, and quality -1 plays Off.
    return {quality, std::clamp(latency, latencyOf(quality), longestLatency()) - latencyOf(quality)};
}

void OversampledStages::reset(int quality, int latency)
{
    for (auto& path : paths)
        path->reset();
    for (auto& line : outputDelays)
        line.reset();
    ceiling.reset();
    crossfade.reset(modeOf(quality, latency));
}

bool OversampledStages::begin(int quality, int latency, size_t n)
{
    assert(n <= maxFrames);
    const QualityCrossfade::Mode wanted = modeOf(quality, latency);
    // The new path starts from stale or empty filters and delay lines: it runs unheard until every tap of
    // its trips and every sample it waits for holds this signal.
    crossfade.begin(wanted, static_cast<size_t>(latencyOf(wanted.quality) + wanted.wait) + 2, n);
    return crossfade.playing() == QualityCrossfade::Mode{} && !crossfade.changing();
}

void OversampledStages::process(float* const* work, const float* const* dry, size_t channels, size_t n,
                                TableWaveshaper& shaper, const TableWaveshaperParameters& shaping,
                                const PostChain& post, HostRateChain& hostRate)
{
    assert(channels <= maxChannels);
    const QualityCrossfade::Mode playing = crossfade.playing(), target = crossfade.target();
    if (!crossfade.changing())
    {
        run(playing, work, dry, channels, n, shaper, shaping, post, hostRate);
        // The line is written even with a wait of 0, so it already holds history when a later
        // change adds a wait.
        wait(playing, work, channels, n, true);
    }
    else
    {
        float* next[maxChannels] = {other[0].data(), other[1].data()};
        const bool sameQuality = target.quality == playing.quality;
        for (size_t c = 0; c < channels; ++c)
            std::memcpy(next[c], work[c], n * sizeof(float));
        run(playing, work, dry, channels, n, shaper, shaping, post, hostRate);
        // With the same quality the two modes differ only in wait. Running the path twice would
        // step its state twice, so the target takes a copy of the playing output instead.
        if (sameQuality)
            for (size_t c = 0; c < channels; ++c)
                std::memcpy(next[c], work[c], n * sizeof(float));
        else
            run(target, next, dry, channels, n, shaper, shaping, post, hostRate);
        wait(playing, work, channels, n, true);
        // With the same quality both modes read one line, already written above; writing it again
        // would store the block twice.
        wait(target, next, channels, n, !sameQuality);
        for (size_t c = 0; c < channels; ++c)
            crossfade.mix(work[c], next[c], n);
    }
    if (post.clipOn)
        ceiling.process(work, channels, n);
}

void OversampledStages::run(const QualityCrossfade::Mode& mode, float* const* work, const float* const* dry,
                            size_t channels, size_t n, TableWaveshaper& shaper,
                            const TableWaveshaperParameters& shaping, const PostChain& post,
                            HostRateChain& hostRate)
{
    if (mode.quality == 0)
    {
        hostRate.runHostRate(work, dry, channels, n);
        return;
    }
    // The outgoing table's share only falls, but where a new table starts fading in: its steps start
    // from the whole share there.
    OversampledShaper::Before from = before;
    if (n > 0 && shaping.outgoing.at(0) > from.outgoing)
        from.outgoing = 1.0f;
    paths[static_cast<size_t>(mode.quality - 1)]->process(work, dry, work, channels, n, shaper, shaping, from,
                                                          post);
}

void OversampledStages::wait(const QualityCrossfade::Mode& mode, float* const* work, size_t channels,
                             size_t n, bool write)
{
    SampleDelay& line = outputDelays[static_cast<size_t>(mode.quality)];
    for (size_t c = 0; c < channels; ++c)
    {
        if (write)
            line.write(c, work[c], n);
        if (mode.wait > 0)
            std::memmove(work[c], line.read(c, static_cast<size_t>(mode.wait)), n * sizeof(float));
    }
}

void OversampledStages::end(size_t n, const TableWaveshaperParameters& shaping)
{
    // With n = 0 the settings of the call before stay. Otherwise the last frame's settings are
    // what run compares the next call's first frame against.
    if (n > 0)
        before = {shaping.position.at(n - 1), shaping.fold.at(n - 1), shaping.outgoing.at(n - 1)};
    crossfade.end(n);
}
