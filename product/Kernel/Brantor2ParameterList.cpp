/*
 * Builds the product's parameter table. Helpers in the unnamed namespace make the recurring
 * template shapes (linear, cubic-mapped, frequency-mapped, text choices and tempo-synced rates),
 * and the Brantor2Texts functions supply display texts for the choice parameters. The constructor
 * first creates the four modulation destination groups, because destination parameters are built
 * from pointers to them. It then registers every slot through private wrappers that take a
 * ParameterId::Index and derive both the slot number and the identifier from it.
 */
#include "Brantor2ParameterList.h"

#include "Common/Parameters/GenericTemplates.h"

#include <vector>

namespace Brantor2Texts
{
namespace
{
// vector::at throws std::out_of_range for an index outside the list. A negative int becomes a huge
// size_t and throws as well.
const std::string& textAt(const std::vector<std::string>& list, int index)
{
    return list.at(static_cast<size_t>(index));
}
} // namespace

std::string filterModeIndexToString(int index)
{
    // The function-local static is built once, on first call. Indices 0, 1 and 2 match the 0..2
    // range that choice(2, ...) gives the filter state parameters.
    static const std::vector<std::string> texts{"Off", "Pre", "Post"};
    return textAt(texts, index);
}

std::string highPassTypeChoiceIndexToString(int index)
{
    static const std::vector<std::string> texts{"HighPass", "Bell", "Notch"};
    return textAt(texts, index);
}

std::string lowPassTypeChoiceIndexToString(int index)
{
    static const std::vector<std::string> texts{"LowPass", "Bell", "Notch"};
    return textAt(texts, index);
}

std::string lfoSyncModeIndexToString(int index)
{
    static const std::vector<std::string> texts{"Free", "Sync", "Beat"};
    return textAt(texts, index);
}

std::string sequencerStepsPerBeatIndexToString(int index)
{
    // Thirteen texts for indices 0..12, in the same order as the thirteen values given to
    // SequencerResolution below. Index 5, its default, reads "1/4".
    static const std::vector<std::string> texts{"Off",  "4 bars", "2 bars", "1 bar", "1/2",  "1/4",  "1/8",
                                                "1/8T", "1/16",   "1/16T",  "1/32",  "1/64", "1/128"};
    return textAt(texts, index);
}
} // namespace Brantor2Texts

namespace
{
using namespace Brantor2Texts;

std::string nameOf(ParameterId::Index id)
{
    return std::string(ParameterId::identifier(id));
}

ParameterTemplate plain(float min, float max, int unit, int flags = 0, float factor = 1.0f)
{
    return ParameterTemplate(min, max, unit, flags, factor);
}

// Same as plain with factor 1, but with GenericTemplates::powThree and invertPowThree passed as
// the template's pair of mapping functions.
ParameterTemplate cubic(float min, float max, int unit, int flags = 0)
{
    return ParameterTemplate(min, max, unit, flags, 1.0f, {}, {}, GenericTemplates::powThree,
                             GenericTemplates::invertPowThree);
}

ParameterTemplate exponential(float min, float max, int unit, int flags = 0)
{
    return ParameterTemplate(min, max, unit, flags, 1.0f, {}, {}, GenericTemplates::ratioToFrequencies,
                             GenericTemplates::frequenciesToRatio);
}

// An integer range 0..max whose values are shown through texts, so max 2 gives three choices.
// Unless other flags are passed, the NotRamped and StoreAsText flags are set.
ParameterTemplate choice(float max, IndexToStringFunction texts, int flags = NotRamped | StoreAsText)
{
    return ParameterTemplate(0.0f, max, Integer, flags, 1.0f, {}, {}, nullptr, nullptr, texts);
}

// Twenty-one rates from 128/1 down to 1/64, each turned into its ratio: 3/8 gives 0.375 and 1/3
// about 0.333. The integer range 0..20 indexes them in order of falling ratio.
SyncRateParameterTemplate syncRates()
{
    const std::vector<QuarneDSP::SyncRate> rates{
        {128, 1}, {64, 1}, {32, 1}, {16, 1}, {8, 1}, {4, 1},  {2, 1},  {1, 1},  {1, 2},  {3, 8}, {1, 3},
        {5, 16},  {1, 4},  {3, 16}, {1, 6},  {1, 8}, {1, 12}, {1, 16}, {1, 24}, {1, 32}, {1, 64}};
    std::vector<float> ratios;
    for (const auto& r : rates)
        ratios.push_back(static_cast<float>(r.numerator) / static_cast<float>(r.denominator));
    ParameterTemplate base(0.0f, 20.0f, Integer, StoreAsText, 1.0f, ratios);
    return SyncRateParameterTemplate(base, rates, 1);
}
} // namespace

Brantor2ParameterList::Brantor2ParameterList() : ParameterList(slotCount)
{
    using namespace ParameterId;
    // Group m is built for EModulator m. Below, groups 0 and 1 serve the two LFOs, 2 the envelope
    // follower and 3 the sequencer.
    for (size_t m = 0; m < groups.size(); ++m)
        groups[m] = std::make_unique<ModulationDestinations>(static_cast<EModulator>(m));

    // The feedback count passed to continuous parameters is 1 when displayModulations() is true,
    // otherwise 0. Parameters that pass 0 directly get none either way.
    const int fb = displayModulations() ? 1 : 0;
    const ParameterTemplate percent = plain(0, 100, Percent);
    const ParameterTemplate unitPercent = plain(0, 100, Percent, 0, 0.01f);
    const ParameterTemplate amount = plain(-100, 100, Percent);
    const ParameterTemplate onOff = plain(0, 1, OnOff, NotRamped);
    const ParameterTemplate filterDb = plain(-24, 24, Decibels, RawFeedback);
    const SyncRateParameterTemplate rates = syncRates();
    // The default sync rate, which is entry 8 of the rate list (ratio 0.5).
    const QuarneDSP::SyncRate half{1, 2};

    // Each call writes the slot its id names, so DryWet, added last in this group, still lands in
    // slot 0.
    addTemplate(InputGain, plain(-12, 36, Decibels), 0, fb);
    addUI(InputMeter, 2);
    addUI(TableId, 0);
    addTemplate(WaveshaperPosition, unitPercent, 0, fb);
    addTemplate(WaveshaperFold, plain(-100, 100, Percent, 0, 0.01f), 0, fb);
    addTemplate(FoldMode, onOff, 0, 0);
    addTemplate(DCBlockerState, onOff, 1, 0);
    addTemplate(HardClipState, onOff, 1, 0);
    addTemplate(OutputGain, plain(-36, 12, Decibels), 0, fb);
    addUI(OutputMeter, 2);
    addTemplate(DryWet, percent, 100, fb);

    addTemplate(Filter1State, choice(2, filterModeIndexToString), 0, 0);
    // Default 40 within 20..20000, through the ratio/frequency mapping pair. Filter2Freq below
    // uses the same range with a default of 8000.
    addTemplate(Filter1Freq, exponential(20, 20000, Frequency, RawFeedback), 40, fb);
    addTemplate(Filter1Res, filterDb, -3, fb);
    addTemplate(Filter1Gain, filterDb, 0, fb);
    addTemplate(Filter1Mix, percent, 100, fb);
    addTemplate(Filter2State, choice(2, filterModeIndexToString), 0, 0);
    addTemplate(Filter2Freq, exponential(20, 20000, Frequency, RawFeedback), 8000, fb);
    addTemplate(Filter2Res, filterDb, -3, fb);
    addTemplate(Filter2Gain, filterDb, 0, fb);
    addTemplate(Filter2Mix, percent, 100, fb);
    // The two type selectors share a 0..2 range but differ in the first text: Filter1 offers
    // HighPass and Filter2 offers LowPass.
    addTemplate(Filter1Type, choice(2, highPassTypeChoiceIndexToString), 0, 0);
    addTemplate(Filter2Type, choice(2, lowPassTypeChoiceIndexToString), 0, 0);
    addUI(FilterViewParameter, 0);

    // LFO l takes its indices from lfoParameters[l] and its destination list from groups[l], so
    // both of its destination selectors offer the same group.
    for (size_t l = 0; l < 2; ++l)
    {
        const LfoIds& id = lfoParameters[l];
        ModulationDestinationGroup* group = groups[l].get();
        addTemplate(id.state, onOff, 0, 0);
        addUI(id.meter, 1);
        // Integer 0..5, default 0, not ramped, with no text function attached.
        add(id.waveform, 0, 5, 0, Integer, {NotRamped});
        addTemplate(id.timeShape, plain(-0.95f, 0.95f, Plain), 0, fb);
        addTemplate(id.syncMode, choice(2, lfoSyncModeIndexToString), 0, 0);
        addTemplate(id.noTriplets, onOff, 0, 0);
        addTemplate(id.timeOffset, unitPercent, 0, fb);
        addTemplate(id.freeRate, cubic(0.015625f, 40, Rate), 1, fb);
        addTemplate(id.syncRate, rates, half, fb);
        addTemplate(id.smooth, plain(0, 500, Milliseconds), 0, fb);
        addTemplate(id.amount1, amount, 0, fb);
        addTemplate(id.destination1, ParameterTemplate(group), 0, 0);
        addTemplate(id.amount2, amount, 0, fb);
        addTemplate(id.destination2, ParameterTemplate(group), 0, 0);
    }

    ModulationDestinationGroup* envelopeGroup = groups[2].get();
    addTemplate(EnvelopeFollowerState, onOff, 0, 0);
    addUI(EnvelopeFollowerMeter, 1);
    addTemplate(EnvelopeFollowerGain, plain(-24, 24, Decibels), 0, fb);
    addTemplate(EnvelopeFollowerAttack, plain(1, 1000, Milliseconds), 20, fb);
    addTemplate(EnvelopeFollowerRelease, plain(5, 1000, Milliseconds), 200, fb);
    addTemplate(EnvelopeFollowerAmount1, amount, 0, fb);
    addTemplate(EnvelopeFollowerDestination1, ParameterTemplate(envelopeGroup), 0, 0);
    addTemplate(EnvelopeFollowerAmount2, amount, 0, fb);
    addTemplate(EnvelopeFollowerDestination2, ParameterTemplate(envelopeGroup), 0, 0);

    addTemplate(SequencerState, onOff, 0, 0);
    // Index 0..12 into the value list, default 5, whose value is 1 and text "1/4". The value list
    // and the text list must stay the same length.
    addTemplate(SequencerResolution,
                ParameterTemplate(0, 12, Integer, 0, 1.0f,
                                  {0, 0.0625f, 0.125f, 0.25f, 0.5f, 1, 2, 3, 4, 6, 8, 16, 32}, {}, nullptr,
                                  nullptr, sequencerStepsPerBeatIndexToString),
                5, 0);
    addTemplate(SequencerGridSnap, onOff, 0, 0);
    addTemplate(SequencerSmooth, cubic(0, 1000, Milliseconds, NotRamped), 0, 0);
    addUI(SequencerReset, 1);
    // sequencerStepValue and sequencerStepCurve place each step's pair. Every value is 0..1 with
    // default 0.5, and every curve is an integer 0..4.
    for (int step = 0; step < sequencerSteps; ++step)
    {
        addTemplate(sequencerStepValue(step), plain(0, 1, Plain, NotRamped), 0.5f, 0);
        addTemplate(sequencerStepCurve(step), plain(0, 4, Integer, NotRamped), 0, 0);
    }
    addUI(SequencerFeedback, 2);
    // Length 1..16 with default 8, matching the sixteen steps registered above.
    add(SequencerLength, 1, 16, 8, Integer, {NotRamped});
    addTemplate(SequencerRandomness, unitPercent, 0, 0);
    ModulationDestinationGroup* sequencerGroup = groups[3].get();
    addTemplate(SequencerAmount1, amount, 0, fb);
    addTemplate(SequencerDestination1, ParameterTemplate(sequencerGroup), 0, 0);
    addTemplate(SequencerAmount2, amount, 0, fb);
    addTemplate(SequencerDestination2, ParameterTemplate(sequencerGroup), 0, 0);
}

// The slot number and the name both come from id, so a slot can never be registered under another
// parameter's identifier.
void Brantor2ParameterList::addTemplate(ParameterId::Index id, const ParameterTemplate& t, float defaultValue,
                                        int feedbackCount)
{
    ParameterList::addTemplate(static_cast<size_t>(id), nameOf(id), t, defaultValue, feedbackCount);
}

void Brantor2ParameterList::addTemplate(ParameterId::Index id, const SyncRateParameterTemplate& t,
                                        QuarneDSP::SyncRate defaultRate, int feedbackCount)
{
    ParameterList::addTemplate(static_cast<size_t>(id), nameOf(id), t, defaultRate, feedbackCount);
}

void Brantor2ParameterList::add(ParameterId::Index id, float minimum, float maximum, float defaultValue,
                                ParameterUnit unit, const std::vector<ParameterFlags>& flags)
{
    ParameterList::add(static_cast<size_t>(id), nameOf(id), minimum, maximum, defaultValue, unit, flags,
                       1.0f);
}

void Brantor2ParameterList::addUI(ParameterId::Index id, int feedbackCount)
{
    ParameterList::addUI(static_cast<size_t>(id), nameOf(id), feedbackCount);
}
