/*
 * One X-macro list is expanded twice, once into the enum Index and once into the array of
 * identifier strings, so a parameter's number and its text key come from the same position and
 * cannot drift apart. LfoIds and the sequencer step helpers name groups of those indices by role,
 * so code can loop over both LFOs and all sixteen steps instead of spelling each one out. The
 * static_asserts at the end tie the helpers to the list's layout at compile time.
 */
#pragma once
// Every parameter's identity, written once: its identifier (the host's parameter ID and the key in
// presets and states) and its index (the kernel's parameter number), for all code and tests.

#include <array>
#include <cstddef>
#include <string_view>

// X(identifier) for each parameter; its position in this list is its index.
// clang-format off
#define BRANTOR2_PARAMETER_IDS(X) \
    X(DryWet) \
    X(InputGain) \
    X(InputMeter) \
    X(TableId) \
    X(WaveshaperPosition) \
    X(WaveshaperFold) \
    X(FoldMode) \
    X(DCBlockerState) \
    X(HardClipState) \
    X(OutputGain) \
    X(OutputMeter) \
    X(Filter1State) \
    X(Filter1Type) \
    X(Filter1Freq) \
    X(Filter1Res) \
    X(Filter1Gain) \
    X(Filter1Mix) \
    X(Filter2State) \
    X(Filter2Type) \
    X(Filter2Freq) \
    X(Filter2Res) \
    X(Filter2Gain) \
    X(Filter2Mix) \
    X(FilterViewParameter) \
    X(Lfo1State) \
    X(Lfo1Meter) \
    X(Lfo1Waveform) \
    X(Lfo1TimeShape) \
    X(Lfo1SyncMode) \
    X(Lfo1NoTriplets) \
    X(Lfo1TimeOffset) \
    X(Lfo1FreeRate) \
    X(Lfo1SyncRate) \
    X(Lfo1Smooth) \
    X(Lfo1Destination1) \
    X(Lfo1Amount1) \
    X(Lfo1Destination2) \
    X(Lfo1Amount2) \
    X(Lfo2State) \
    X(Lfo2Meter) \
    X(Lfo2Waveform) \
    X(Lfo2TimeShape) \
    X(Lfo2SyncMode) \
    X(Lfo2NoTriplets) \
    X(Lfo2TimeOffset) \
    X(Lfo2FreeRate) \
    X(Lfo2SyncRate) \
    X(Lfo2Smooth) \
    X(Lfo2Destination1) \
    X(Lfo2Amount1) \
    X(Lfo2Destination2) \
    X(Lfo2Amount2) \
    X(EnvelopeFollowerState) \
    X(EnvelopeFollowerMeter) \
    X(EnvelopeFollowerGain) \
    X(EnvelopeFollowerAttack) \
    X(EnvelopeFollowerRelease) \
    X(EnvelopeFollowerDestination1) \
    X(EnvelopeFollowerAmount1) \
    X(EnvelopeFollowerDestination2) \
    X(EnvelopeFollowerAmount2) \
    X(SequencerState) \
    X(SequencerResolution) \
    X(SequencerGridSnap) \
    X(SequencerReset) \
    X(SequencerLength) \
    X(SequencerRandomness) \
    X(SequencerSmooth) \
    X(SequencerStep01Curve) \
    X(SequencerStep01Value) \
    X(SequencerStep02Curve) \
    X(SequencerStep02Value) \
    X(SequencerStep03Curve) \
    X(SequencerStep03Value) \
    X(SequencerStep04Curve) \
    X(SequencerStep04Value) \
    X(SequencerStep05Curve) \
    X(SequencerStep05Value) \
    X(SequencerStep06Curve) \
    X(SequencerStep06Value) \
    X(SequencerStep07Curve) \
    X(SequencerStep07Value) \
    X(SequencerStep08Curve) \
    X(SequencerStep08Value) \
    X(SequencerStep09Curve) \
    X(SequencerStep09Value) \
    X(SequencerStep10Curve) \
    X(SequencerStep10Value) \
    X(SequencerStep11Curve) \
    X(SequencerStep11Value) \
    X(SequencerStep12Curve) \
    X(SequencerStep12Value) \
    X(SequencerStep13Curve) \
    X(SequencerStep13Value) \
    X(SequencerStep14Curve) \
    X(SequencerStep14Value) \
    X(SequencerStep15Curve) \
    X(SequencerStep15Value) \
    X(SequencerStep16Curve) \
    X(SequencerStep16Value) \
    X(SequencerDestination1) \
    X(SequencerAmount1) \
    X(SequencerDestination2) \
    X(SequencerAmount2) \
    X(SequencerFeedback)
// clang-format on

namespace ParameterId
{
// Unscoped, so enumerators convert to int and can take part in arithmetic. DryWet is 0, each later
// entry counts up by one, and the list ends with SequencerFeedback at 104.
enum Index : int
{
#define BRANTOR2_PARAMETER_INDEX(identifier) identifier,
    BRANTOR2_PARAMETER_IDS(BRANTOR2_PARAMETER_INDEX)
#undef BRANTOR2_PARAMETER_INDEX
};

// The element type and size are deduced from the expansion, and #identifier turns each entry into
// its own spelling. For example, identifiers[InputGain] is "InputGain" at position 1, matching the
// enum.
inline constexpr std::array identifiers{
#define BRANTOR2_PARAMETER_IDENTIFIER(identifier) std::string_view(#identifier),
    BRANTOR2_PARAMETER_IDS(BRANTOR2_PARAMETER_IDENTIFIER)
#undef BRANTOR2_PARAMETER_IDENTIFIER
};
// Follows the list: adding or removing an X entry changes count, and with it
// Brantor2ParameterList::slotCount, with no further edits.
inline constexpr size_t count = identifiers.size();
// id must be a real enumerator, 0 to count - 1, because std::array's operator[] does no range
// check.
constexpr std::string_view identifier(Index id)
{
    return identifiers[static_cast<size_t>(id)];
}

// The parameters of one LFO; LFO 1 and LFO 2 are alike.
struct LfoIds
{
    Index state, meter, waveform, timeShape, syncMode, noTriplets, timeOffset, freeRate, syncRate, smooth,
        destination1, amount1, destination2, amount2;
};
// Aggregate initialisation is positional, so each row must list its indices in the field order of
// LfoIds. Entry 0 is LFO 1 and entry 1 is LFO 2.
inline constexpr LfoIds lfoParameters[2] = {
    {Lfo1State, Lfo1Meter, Lfo1Waveform, Lfo1TimeShape, Lfo1SyncMode, Lfo1NoTriplets, Lfo1TimeOffset,
     Lfo1FreeRate, Lfo1SyncRate, Lfo1Smooth, Lfo1Destination1, Lfo1Amount1, Lfo1Destination2, Lfo1Amount2},
    {Lfo2State, Lfo2Meter, Lfo2Waveform, Lfo2TimeShape, Lfo2SyncMode, Lfo2NoTriplets, Lfo2TimeOffset,
     Lfo2FreeRate, Lfo2SyncRate, Lfo2Smooth, Lfo2Destination1, Lfo2Amount1, Lfo2Destination2, Lfo2Amount2}};

// The sequencer's steps 0..15: curve and value alternate from SequencerStep01Curve on.
inline constexpr int sequencerSteps = 16;
// Steps count from 0: step 3 gives SequencerStep01Curve + 6, which is SequencerStep04Curve. step
// is not checked, so it must lie in 0..sequencerSteps - 1.
constexpr Index sequencerStepCurve(int step)
{
    return static_cast<Index>(SequencerStep01Curve + 2 * step);
}
constexpr Index sequencerStepValue(int step)
{
    return static_cast<Index>(SequencerStep01Value + 2 * step);
}
// These fail the build if the list stops alternating curve and value, or gains or loses a step,
// since both helpers rely on that layout.
static_assert(sequencerStepValue(0) == SequencerStep01Curve + 1);
static_assert(sequencerStepCurve(sequencerSteps - 1) == SequencerStep16Curve);
static_assert(sequencerStepValue(sequencerSteps - 1) == SequencerStep16Value);
} // namespace ParameterId
