/*
 * Chains the LFO's stages per channel: a free or tempo phase, then the waveform, then optional
 * smoothing and a fixed low-pass, then a clip. processSyncRate chooses the beat phasor's rate from
 * the sync parameter. setType chooses between the shaped oscillator and the random one.
 */
#include "Lfo2.h"

#include <cmath>

namespace QuarneDSP
{
const std::array<float, 24> Lfo2::straightRates{
    256.0f, 128.0f,       64.0f,   32.0f,        16.0f,       8.0f,      4.0f,       2.0f,
    1.0f,   0.5f,         0.375f,  1.0f / 3.0f,  1.0f / 3.0f, 0.25f,     0.1875f,    1.0f / 6.0f,
    0.125f, 1.0f / 12.0f, 0.0625f, 1.0f / 24.0f, 0.03125f,    0.015625f, 0.0078125f, 0.00390625f};

Lfo2::Lfo2()
{
    filter.setOrder(1);
}

void Lfo2::init(int channels, double rate)
{
    ProcessBlock::init(channels, rate);
    phasor.init(channels, rate);
    beatPhasor.init(channels, rate);
    oscillator.init(channels, rate);
    randomOscillator.init(channels, rate);
    smoother.init(channels, rate);
    filter.init(channels, rate);
}

void Lfo2::clear()
{
    phasor.clear();
    beatPhasor.clear();
    oscillator.clear();
    randomOscillator.clear();
    smoother.clear();
    filter.clear();
}

void Lfo2::processContext(const MusicalContextStruct& context, const TransportStateStruct& transport,
                          size_t bufferOffset)
{
    beatPhasor.processContext(context, transport, bufferOffset);
}

void Lfo2::setType(int t)
{
    // Types 0..4 map to the shaped oscillator and anything above 4 to the random one; a negative
    // type selects the oscillator but leaves its waveform as it was.
    static constexpr int oscillatorTypes[] = {Oscillator::Cosine, Oscillator::Triangle, Oscillator::Saw,
                                              Oscillator::InverseSaw, Oscillator::Square};
    type.store(t, std::memory_order_relaxed);
    generator.store(t > 4 ? 1 : 0, std::memory_order_relaxed);
    if (t >= 0 && t <= 4)
        oscillator.setType(oscillatorTypes[t]);
}

void Lfo2::processSyncRate(float rate)
{
    if (allowTriplets.load(std::memory_order_relaxed))
    {
        beatPhasor.syncRate = rate;
        return;
    }
    const float scaled = 64.0f * rate;
    // A multiple of 1/64 bar is used as it stands.
    if (scaled == std::trunc(scaled))
    {
        beatPhasor.syncRate = rate;
        return;
    }
    // Otherwise the first table entry strictly below the rate is taken, which is the largest such
    // entry since the table descends: 1/3 gives 0.25 and 0.18 gives 1/6. A rate below every entry
    // leaves syncRate unchanged.
    for (float straight : straightRates)
        if (straight < rate)
        {
            beatPhasor.syncRate = straight;
            return;
        }
}

void Lfo2::process(float* buffer, size_t n, size_t channel, Lfo2Parameters parameters)
{
    const PhaseShaping shaping{nullptr, parameters.phaseOffset, parameters.timeShape};
    const int mode = syncMode.load(std::memory_order_relaxed);
    if (mode == Free)
        phasor.process(buffer, n, channel, {shaping, parameters.freeRate});
    else
    {
        // The sync rate is read once per call, at its first sample.
        processSyncRate(parameters.syncRate.first());
        beatPhasor.process(buffer, n, channel, {shaping, mode == Beat});
    }

    if (generator.load(std::memory_order_relaxed) == 0)
        oscillator.processPhase(buffer, n);
    else
        randomOscillator.processPhase(buffer, n, channel);

    if (smoothOn)
        smoother.process(buffer, n, channel, {parameters.smooth});
    if (filterOn)
        filter.process(buffer, n, channel,
                       {BlockParameter::constant(1000.0f), BlockParameter::constant(-3.0f),
                        BlockParameter::constant(0.0f)});
    SignalProcessing::clip(buffer, -1.0f, 1.0f, buffer, n);
}
} // namespace QuarneDSP
