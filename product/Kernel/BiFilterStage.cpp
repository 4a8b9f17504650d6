/*
 * Runs one of the effect's two second-order biquads on a block, blended with the unfiltered signal
 * through that filter's own unbalanced dry/wet mix. Each call first converts the frequency
 * parameter from note numbers to Hertz in a buffer that both filters share. A fully wet mix
 * filters in place. Otherwise the signal is copied into the wet buffers, filtered there, and mixed
 * back over the dry signal kept in the caller's buffers.
 */
#include "BiFilterStage.h"

#include "Common/Math/Accelerate/SignalProcessing.h"
#include "Common/Math/Pitch.h"

#include <algorithm>

BiFilterStage::BiFilterStage()
{
    filter1.setOrder(2);
    filter2.setOrder(2);
    mix1.balanced = false;
    mix2.balanced = false;
}

void BiFilterStage::init(int channels, double rate)
{
    filter1.init(channels, rate);
    filter2.init(channels, rate);
    mix1.init(channels, rate);
    mix2.init(channels, rate);
}

void BiFilterStage::clear()
{
    filter1.clear();
    filter2.clear();
}

// Only multiples of step are written; the entries between them keep older values, which the filter
// does not read.
void BiFilterStage::toHertz(const float* notes, size_t n, size_t step)
{
    // The filter holds its frequency for each sub-block and reads it at the sub-block's first
    // sample, so only those samples need converting from note numbers.
    for (size_t i = 0; i < n; i += step)
        frequency[i] = Pitch::noteToFrequency(notes[i]);
}

void BiFilterStage::filterProcess(float* buffer, size_t n, size_t channel, BiquadFilter& filter,
                                  QuarneDSP::DryWet& mix, BiFilterStageParameters p)
{
    // The shared frequency buffer is rewritten right before each filter reads it, so the two
    // filters never mix up their frequencies.
    toHertz(p.frequency, n, filter.updateInterval);
    if (mix.isWetOnly(p.mix))
    {
        filter.process(buffer, n, channel, frequency, p.resonance, p.gain);
        return;
    }
    // The caller's buffer stays dry, and the mix writes dry blended with wet back into it.
    std::copy(buffer, buffer + n, wet.data());
    filter.process(wet, n, channel, frequency, p.resonance, p.gain);
    mix.process(buffer, wet, buffer, n, p.mix);
}

void BiFilterStage::filterProcessStereo(float* left, float* right, size_t n, BiquadFilter& filter,
                                        QuarneDSP::DryWet& mix, BiFilterStageParameters p)
{
    toHertz(p.frequency, n, filter.updateInterval);
    const BiquadFilterParameters settings{BlockParameter::fromBuffer(frequency),
                                          BlockParameter::fromBuffer(p.resonance),
                                          BlockParameter::fromBuffer(p.gain)};
    if (mix.isWetOnly(p.mix))
    {
        // Fully wet: the mix would copy the filtered signal back unchanged.
        filter.processStereo(left, right, n, settings);
        return;
    }
    // Both channels get a wet copy, so the stereo filter runs once on the pair.
    std::copy(left, left + n, wet.data());
    std::copy(right, right + n, wetRight.data());
    filter.processStereo(wet, wetRight, n, settings);
    mix.process(left, wet, left, n, p.mix);
    mix.process(right, wetRight, right, n, p.mix);
}
