/*
 * Builds the destination list for one modulator: "None" first, then the 13 audio-path parameters.
 * Each modulator from Lfo2 on adds LFO 1's seven parameters, from EnvelopeFollower on LFO 2's
 * seven, and from Sequencer on the envelope follower's five. For example, EnvelopeFollower gets 1
 * + 13 + 7 + 7 = 28 entries.
 */
#include "ModulationDestinations.h"

#include "Brantor2ParameterIds.h"

#include <string>

namespace
{
using namespace ParameterId;

const Index audioPath[] = {InputGain,   WaveshaperPosition, WaveshaperFold, OutputGain, DryWet,
                           Filter1Freq, Filter1Res,         Filter1Gain,    Filter1Mix, Filter2Freq,
                           Filter2Res,  Filter2Gain,        Filter2Mix};
const Index lfo1[] = {Lfo1FreeRate, Lfo1SyncRate, Lfo1TimeOffset, Lfo1TimeShape,
                      Lfo1Smooth,   Lfo1Amount1,  Lfo1Amount2};
const Index lfo2[] = {Lfo2FreeRate, Lfo2SyncRate, Lfo2TimeOffset, Lfo2TimeShape,
                      Lfo2Smooth,   Lfo2Amount1,  Lfo2Amount2};
const Index envelope[] = {EnvelopeFollowerGain, EnvelopeFollowerAttack, EnvelopeFollowerRelease,
                          EnvelopeFollowerAmount1, EnvelopeFollowerAmount2};
} // namespace

ModulationDestinations::ModulationDestinations(EModulator modulator)
{
    auto addAll = [this](const auto& parameters)
    {
        for (Index p : parameters)
            add(std::string(identifier(p)), 1.0f, false, false, 0.0f, 1.0f);
    };
    add("None", 1.0f, false, false, 0.0f, 1.0f);
    addAll(audioPath);
    if (modulator >= EModulator::Lfo2)
        addAll(lfo1);
    if (modulator >= EModulator::EnvelopeFollower)
        addAll(lfo2);
    if (modulator >= EModulator::Sequencer)
        addAll(envelope);
}
