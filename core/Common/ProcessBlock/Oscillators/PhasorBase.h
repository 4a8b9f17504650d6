#pragma once
// The phase generators' common part: per-channel phase state and the post-processing of a phase
// buffer (phase offset, modulation and the time-shape bend), leaving it in [0, 1).

#include "Common/Math/Lanes/Lanes.h"
#include "Common/ProcessBlock/BlockParameter.h"
#include "Common/ProcessBlock/Buffer.h"
#include "Common/ProcessBlock/ProcessBlock.h"
#include "Common/ProcessBlock/Waveshaper/Waveshaper.h"

#include <algorithm>
#include <cmath>
#include <vector>

// What both phase records start with.
struct PhaseShaping
{
    const float* const* phaseModulation = nullptr; // per channel, may be null
    BlockParameter phaseOffset;                    // cycles
    BlockParameter timeShape;                      // -0.95..0.95; a null buffer leaves the phase unbent
};

template <typename Parameters> class PhasorBase : public MultiChannelProcessBlock<Parameters>
{
public:
    void init(int channels, double rate) override
    {
        ProcessBlock::init(channels, rate);
        phases.assign(static_cast<size_t>(channels), 0.0);
    }
    void clear() override { std::fill(phases.begin(), phases.end(), 0.0); }
    virtual void resync(size_t channel)
    {
        if (channel < phases.size())
            phases[channel] = 0.0;
    }
    virtual void setTrigger(bool on) { trigger = on; }

    virtual void postProcessPhase(float* phase, size_t n, size_t channel, const PhaseShaping& shaping)
    {
        // One pass: offsets and modulation added, wrapped, bent by the time shape (the sigmoid of
        // Waveshaper, which leaves the phase alone while the shape is 0), wrapped again.
        const float constant = phaseOffsetConstant;
        const BlockParameter offset = shaping.phaseOffset, shape = shaping.timeShape;
        const bool offsetting = !offset.isZero(n);
        const float* modulation =
            shaping.phaseModulation != nullptr ? shaping.phaseModulation[channel] : nullptr;
        const bool shaped = shape.useBuffer || shape.value != 0.0f;
        const bool bending = shaped && !shape.isZero(n);
        Lanes::forEach(n,
                       [&](auto lane, size_t i)
                       {
                           using V = decltype(lane);
                           V p = Lanes::load<V>(phase + i);
                           if (constant != 0.0f)
                               p = p + constant;
                           if (offsetting)
                               p = p + (offset.useBuffer ? Lanes::load<V>(offset.buffer + i)
                                                         : Lanes::splat<V>(offset.value));
                           if (modulation != nullptr)
                               p = p + Lanes::load<V>(modulation + i);
                           if (shaped)
                               p = Lanes::frac(p);
                           if (bending)
                               p = Waveshaper::sigmoid(p, (shape.useBuffer ? Lanes::load<V>(shape.buffer + i)
                                                                           : Lanes::splat<V>(shape.value)) *
                                                              Waveshaper::foldFactor);
                           Lanes::store(phase + i, Lanes::frac(p));
                       });
    }

protected:
    // Advances the channel's phase (in cycles) by per-sample increments; writes phase[i] before step i.
    void accumulate(float* phase, size_t n, size_t channel, const float* increments, float constantIncrement)
    {
        if (channel >= phases.size())
            return;
        double p = phases[channel];
        for (size_t i = 0; i < n; ++i)
        {
            phase[i] = static_cast<float>(p);
            p += increments != nullptr ? increments[i] : constantIncrement;
        }
        phases[channel] = p - std::floor(p);
    }

    float phaseOffsetConstant = 0.0f;
    bool trigger = false;
    std::vector<double> phases;
    Buffer<float> accumulation;
};
