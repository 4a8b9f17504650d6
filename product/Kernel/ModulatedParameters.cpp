#include "ModulatedParameters.h"

#include "Brantor2ParameterIds.h"

namespace ModulatedParameters
{
// Lists every parameter a modulator can reach, in a fixed order, each paired with a flag. The
// envelope follower's five parameters carry false and every other entry carries true.
const std::vector<ParameterElement>& list()
{
    using namespace ParameterId;
    // clang-format off
    static const std::vector<ParameterElement> elements{
        {InputGain, true}, {WaveshaperPosition, true}, {WaveshaperFold, true}, {OutputGain, true}, {DryWet, true},
        {Filter1Freq, true}, {Filter1Res, true}, {Filter1Gain, true}, {Filter1Mix, true},
        {Filter2Freq, true}, {Filter2Res, true}, {Filter2Gain, true}, {Filter2Mix, true},
        {Lfo1FreeRate, true}, {Lfo1SyncRate, true}, {Lfo1TimeOffset, true}, {Lfo1TimeShape, true},
        {Lfo1Smooth, true}, {Lfo1Amount1, true}, {Lfo1Amount2, true},
        {Lfo2FreeRate, true}, {Lfo2SyncRate, true}, {Lfo2TimeOffset, true}, {Lfo2TimeShape, true},
        {Lfo2Smooth, true}, {Lfo2Amount1, true}, {Lfo2Amount2, true},
        {EnvelopeFollowerGain, false}, {EnvelopeFollowerAttack, false}, {EnvelopeFollowerRelease, false},
        {EnvelopeFollowerAmount1, false}, {EnvelopeFollowerAmount2, false},
        {SequencerAmount1, true}, {SequencerAmount2, true}};
    // clang-format on
    return elements;
}
} // namespace ModulatedParameters
