/*
 * Applies a decibel gain as a multiplication by exp(db * ln10 / 20), the same factor for constant
 * and per-sample gains. A moving gain is converted lane by lane, while a constant one becomes a
 * single factor. The multichannel form converts a moving gain into the factors buffer once and
 * reuses it for every channel.
 */
#include "Gain.h"

#include "Common/Math/FastMath.h"

namespace
{
template <typename V> V factorOf(V db)
{
    // Adding and subtracting 100 rounds db to the float spacing near 100, so a gain within a few
    // millionths of a dB of 0 becomes exactly 0.
    return FastMath::exp(((db + 100.0f) - 100.0f) * 0.11512925464970002f);
}
} // namespace

float Gain::dbToFactor(float db)
{
    return factorOf(db);
}

void Gain::process(float* buffer, size_t frameCount, GainParameters parameters)
{
    const BlockParameter& g = parameters.gain;
    if (g.useBuffer && !g.isConstant(frameCount))
    {
        Lanes::forEach(frameCount,
                       [buffer, db = g.buffer](auto lane, size_t i)
                       {
                           using V = decltype(lane);
                           Lanes::store(buffer + i,
                                        Lanes::load<V>(buffer + i) * factorOf(Lanes::load<V>(db + i)));
                       });
        return;
    }
    // A gain that holds still over the call costs one factor.
    const float factor = dbToFactor(g.first());
    // 0 dB gives exactly 1, so the buffer is left untouched.
    if (factor != 1.0f)
        SignalProcessing::mul_s(buffer, factor, buffer, frameCount);
}

void Gain::process(float* const* buffers, size_t channels, size_t frameCount, GainParameters parameters)
{
    const BlockParameter& g = parameters.gain;
    if (channels < 2 || !g.useBuffer || g.isConstant(frameCount))
    {
        for (size_t c = 0; c < channels; ++c)
            process(buffers[c], frameCount, parameters);
        return;
    }
    float* f = factors;
    Lanes::forEach(frameCount,
                   [f, db = g.buffer](auto lane, size_t i)
                   {
                       using V = decltype(lane);
                       Lanes::store(f + i, factorOf(Lanes::load<V>(db + i)));
                   });
    for (size_t c = 0; c < channels; ++c)
        SignalProcessing::mul(buffers[c], f, buffers[c], frameCount);
}

void Gain::process(float* buffer, size_t frameCount, const float* gainBuffer)
{
    process(buffer, frameCount, GainParameters{BlockParameter::fromBuffer(gainBuffer)});
}
