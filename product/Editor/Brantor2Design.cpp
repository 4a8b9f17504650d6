/*
 * Builds the product's editor layout once, in the constructor, and hands it out through the design
 * overrides. Small helpers turn parameter ids into slots, columns and sections. The design owns
 * every section, and the pages point into them, which fixes the order of teardown. Parameter
 * groups tie controls to the values of state parameters. Mutable groups swap each LFO's rate
 * control by sync mode. getUiSettings maps every parameter id to its kind of control, title,
 * labels, link lines and extra ids, building a fresh map on each call.
 */
#include "Brantor2Design.h"

#include "Brantor2ParameterIds.h"
#include "Editors/ContainerType.h"
#include "FontData.h"
#include "LookAndFeel/Quarne.h"
#include "UI/Page.h"
#include "UI/PluginHeader.h"
#include "UI/Section.h"

namespace
{
using namespace ParameterId;

// The product logo: a saturation curve inside a ring.
const char* const appLogoSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 400">
  <circle cx="200" cy="200" r="170" fill="none" stroke="#00b8f8" stroke-width="28"/>
  <path d="M80 300 C150 300 150 300 200 200 C250 100 250 100 320 100" fill="none" stroke="#eee2df"
        stroke-width="30" stroke-linecap="round"/>
</svg>)";

// By default a slot has no spacing before it, full width and no alternative ids; the LFO rate slot
// is the one that passes an alternative, its sync rate.
UIParameter slot(Index id, float height, float spacingBefore = 0.0f, float widthFactor = 1.0f,
                 std::vector<int> alternatives = {})
{
    return {id, height, spacingBefore, widthFactor, std::move(alternatives)};
}

// A column may be empty; the waveshaper section passes two such columns after its position and
// table slots.
UIColumn column(float width, std::vector<UIParameter> slots = {})
{
    return {std::move(slots), width};
}

// Every section gets the same trailing constructor arguments; only the title, colour, state id and
// columns differ, and -1 is passed as the state id by the sections without a state parameter.
std::unique_ptr<Section> section(std::string title, juce::Colour colour, int stateId, std::vector<UIColumn> columns)
{
    return std::make_unique<Section>(std::move(columns), std::move(title), colour, stateId, -1, false, true, true);
}

// Both filters share this two-column shape: state, frequency and gain on the left, type, resonance
// and mix on the right, with the first row taller (5 against 4).
std::vector<UIColumn> filterColumns(Index state, Index type, Index freq, Index res, Index gain, Index mix)
{
    return {column(1, {slot(state, 5), slot(freq, 4), slot(gain, 4)}),
            column(1, {slot(type, 5), slot(res, 4), slot(mix, 4)})};
}

// A narrow meter column comes first, then four equal columns. The rate slot shows the free rate
// and names the sync rate as its alternative, which matches the mutable groups built in the
// constructor.
std::vector<UIColumn> lfoColumns(const LfoIds& lfo)
{
    return {column(0.72f, {slot(lfo.meter, 3)}),
            column(3, {slot(lfo.waveform, 2), slot(lfo.timeShape, 1)}),
            column(3, {slot(lfo.syncMode, 1.5f), slot(lfo.noTriplets, 0.5f), slot(lfo.timeOffset, 1)}),
            column(3, {slot(lfo.freeRate, 1, 0, 1, {lfo.syncRate}), slot(lfo.destination1, 1),
                       slot(lfo.destination2, 1)}),
            column(3, {slot(lfo.smooth, 1), slot(lfo.amount1, 1), slot(lfo.amount2, 1)})};
}

// Unless given, a control has no labels, no link line on either side and no extra parameter ids.
ParameterUISettings settings(int type, std::string title, std::vector<std::string> labels = {},
                             std::vector<bool> linkLines = {false, false}, std::vector<int> extras = {})
{
    ParameterUISettings s;
    s.title = std::move(title);
    s.containerType = type;
    s.labels = std::move(labels);
    s.linkLines = std::move(linkLines);
    s.extraParameterIds = std::move(extras);
    return s;
}

// Link-line pairs: destination dropdowns use right, amount knobs use left, and plain controls use
// none.
const std::vector<bool> right{false, true};
const std::vector<bool> left{true, false};
const std::vector<bool> none{false, false};
// The LFO shape radio's labels, in the order of its options.
const std::vector<std::string> waveforms{"sin", "tri", "saw", "isaw", "sqr", "rand"};
} // namespace

// Both logos are parsed from XML text once; if parsing fails the pointer stays null, and the logo
// getters return null.
Brantor2Design::Brantor2Design()
    : appLogo(juce::XmlDocument::parse(appLogoSvg)),
      quarneLogo(juce::XmlDocument::parse(juce::String::fromUTF8(FontData::QUARNE_svg, FontData::QUARNE_svgSize)))
{
    const auto lightgrey = juce::Colours::lightgrey;
    // The sections vector keeps ownership; the returned raw pointer is what the pages below are
    // given, and it stays valid while the design lives.
    auto add = [this](std::unique_ptr<Section> s) { return sections.emplace_back(std::move(s)).get(); };

    Section* pre = add(section("PRE", Quarne::green, -1, {column(1, {slot(InputGain, 10), slot(InputMeter, 23)})}));
    // The position view takes four times the normal width with one unit of space before it, and
    // the table list twice the width.
    Section* shaper = add(section("WAVESHAPER", Quarne::red, -1,
                                  {column(1, {slot(WaveshaperPosition, 10, 1, 4)}), column(1, {slot(TableId, 1, 0, 2)}),
                                   column(1), column(1)}));
    Section* mix = add(section("MIX", lightgrey, -1,
                               {column(1, {slot(OutputGain, 10), slot(DryWet, 17), slot(DCBlockerState, 3),
                                           slot(HardClipState, 3)}),
                                column(1, {slot(OutputMeter, 33)})}));
    Section* filterView = add(section(" ", Quarne::blue, -1, {column(4, {slot(FilterViewParameter, 1)})}));
    Section* filter1 = add(section("FILTER 1", Quarne::blue, -1,
                                   filterColumns(Filter1State, Filter1Type, Filter1Freq, Filter1Res, Filter1Gain,
                                                 Filter1Mix)));
    Section* filter2 = add(section("FILTER 2", Quarne::blue, -1,
                                   filterColumns(Filter2State, Filter2Type, Filter2Freq, Filter2Res, Filter2Gain,
                                                 Filter2Mix)));
    // Unlike the sections above, the LFO, envelope and sequencer sections pass their own state
    // parameter as the state id.
    Section* lfo1 = add(section("LFO 1", Quarne::green, Lfo1State, lfoColumns(lfoParameters[0])));
    Section* lfo2 = add(section("LFO 2", Quarne::red, Lfo2State, lfoColumns(lfoParameters[1])));
    Section* envelope = add(section(
        "ENVELOPE FOLLOWER", Quarne::orange, EnvelopeFollowerState,
        {column(0.75f, {slot(EnvelopeFollowerMeter, 3)}), column(1.5f, {slot(EnvelopeFollowerGain, 3)}),
         column(3, {slot(EnvelopeFollowerAttack, 1), slot(EnvelopeFollowerDestination1, 1),
                    slot(EnvelopeFollowerDestination2, 1)}),
         column(3, {slot(EnvelopeFollowerRelease, 1), slot(EnvelopeFollowerAmount1, 1),
                    slot(EnvelopeFollowerAmount2, 1)})}));
    Section* sequencer = add(section(
        "MOTION SEQUENCER", Quarne::blue, SequencerState,
        {column(1, {slot(SequencerLength, 1), slot(SequencerResolution, 1), slot(SequencerGridSnap, 0.7f),
                    slot(SequencerReset, 0.3f)}),
         column(9, {slot(SequencerStep01Value, 3)}),
         column(1, {slot(SequencerRandomness, 1), slot(SequencerDestination1, 1), slot(SequencerDestination2, 1)}),
         column(1, {slot(SequencerSmooth, 1), slot(SequencerAmount1, 1), slot(SequencerAmount2, 1)})}));

    // Pages hold the raw section pointers, each paired with a number, and are listed in the order
    // the editor stacks them.
    auto page = [this](std::vector<UISection> entries, std::string title) {
        pages.push_back(std::make_unique<Page>(std::move(entries), std::move(title)));
    };
    page({{pre, 2}, {shaper, 12}, {mix, 3}}, "SATURATION");
    page({{filter1, 3}, {filterView, 6}, {filter2, 3}}, "FILTER");
    page({{lfo1, 3}, {lfo2, 3}, {envelope, 2}}, "MODULATION");
    page({{sequencer, 1}}, "SEQUENCER");

    using State = ParameterGroup::StateParameter;
    // A group pairs state parameters, each with the values it must take, with the ids those values
    // govern. For example, Filter1Gain below depends on Filter1State being 1 or 2 and also on
    // Filter1Type being 1, while the other filter 1 controls need only the state.
    auto group = [this](std::vector<State> states, std::vector<int> ids) {
        parameterGroups.push_back(std::make_unique<ParameterGroup>(std::move(states), std::move(ids)));
    };
    // The no-triplets switch depends on the LFO being on (state 1) and its sync mode being 1 or 2.
    group({{Lfo1State, {1}}, {Lfo1SyncMode, {1, 2}}}, {Lfo1NoTriplets});
    group({{Lfo2State, {1}}, {Lfo2SyncMode, {1, 2}}}, {Lfo2NoTriplets});
    group({{Filter1State, {1, 2}}}, {Filter1Type, Filter1Freq, Filter1Res, Filter1Mix});
    group({{Filter1State, {1, 2}}, {Filter1Type, {1}}}, {Filter1Gain});
    group({{Filter2State, {1, 2}}}, {Filter2Type, Filter2Freq, Filter2Res, Filter2Mix});
    group({{Filter2State, {1, 2}}, {Filter2Type, {1}}}, {Filter2Gain});

    // For each LFO the sync mode picks one id list by its value: mode 0 uses the free rate, modes
    // 1 and 2 the sync rate.
    for (const auto& l : lfoParameters)
        mutableGroups.push_back(std::make_unique<MutableGroup>(
            l.syncMode, std::vector<std::vector<int>>{{l.freeRate}, {l.syncRate}, {l.syncRate}}));
}

// Pages hold raw pointers into sections, so they are cleared before the sections.
Brantor2Design::~Brantor2Design()
{
    // The header and the pages go before the sections they show.
    header.reset();
    pages.clear();
    sections.clear();
}

// The three getters hand out non-owning pointers; they stay valid only while the design lives.
std::vector<ParameterGroup*> Brantor2Design::getParameterGroups()
{
    std::vector<ParameterGroup*> result;
    for (auto& g : parameterGroups)
        result.push_back(g.get());
    return result;
}

std::vector<MutableGroup*> Brantor2Design::getMutableGroups()
{
    std::vector<MutableGroup*> result;
    for (auto& g : mutableGroups)
        result.push_back(g.get());
    return result;
}

std::vector<Page*> Brantor2Design::getUiStack()
{
    std::vector<Page*> result;
    for (auto& p : pages)
        result.push_back(p.get());
    return result;
}

// The preset categories, returned in this fixed order.
std::vector<juce::String> Brantor2Design::getCategories()
{
    return {"Soft", "Hard", "Textured", "Experimental", "Rythmic", "Utils"};
}

// The curve sequencer control carries the other step parameters as extra ids. Values start from
// step 1 while curves start from step 0, so with a count of 16 the list holds 15 values followed
// by 16 curves.
std::map<int, ParameterUISettings> Brantor2Design::getUiSettings()
{
    using namespace ContainerType;
    std::vector<int> stepParameters;
    for (int step = 1; step < sequencerSteps; ++step)
        stepParameters.push_back(sequencerStepValue(step));
    for (int step = 0; step < sequencerSteps; ++step)
        stepParameters.push_back(sequencerStepCurve(step));

    // Fixed single controls go in the initializer; the two loops below add the per-filter and
    // per-LFO ids through operator[], which inserts each one.
    std::map<int, ParameterUISettings> map{
        {InputGain, settings(Knob, "DRIVE")},
        {InputMeter, settings(PeakMeter, "INPUT LEVEL")},
        {TableId, settings(DropdownList, "TABLEID")},
        {WaveshaperPosition,
         settings(TableWaveshaperView, "POSITION", {}, none, {WaveshaperFold, FoldMode})},
        {DCBlockerState, settings(OnOff, "DC BLOCKER", {"DC", "DC"})},
        {HardClipState, settings(OnOff, "CLIP", {"CLIP", "CLIP"})},
        {OutputGain, settings(Knob, "GAIN")},
        {OutputMeter, settings(PeakMeter, "OUTPUT LEVEL")},
        {DryWet, settings(Slider, "Dry/Wet")},
        {FilterViewParameter, settings(DoubleFilter, "", {}, none,
                                       {Filter2Freq, Filter2Res, Filter2Gain, Filter1Freq, Filter1Res, Filter1Gain})},
        {EnvelopeFollowerState, settings(OnOff, "STATE")},
        {EnvelopeFollowerMeter, settings(PeakMeter, "METER")},
        {EnvelopeFollowerGain, settings(Slider, "GAIN")},
        {EnvelopeFollowerAttack, settings(Knob, "ATTACK")},
        {EnvelopeFollowerRelease, settings(Knob, "RELEASE")},
        {EnvelopeFollowerDestination1, settings(DropdownList, "DESTINATION", {}, right)},
        {EnvelopeFollowerAmount1, settings(Knob, "AMOUNT", {}, left)},
        {EnvelopeFollowerDestination2, settings(DropdownList, "DESTINATION", {}, right)},
        {EnvelopeFollowerAmount2, settings(Knob, "AMOUNT", {}, left)},
        {SequencerState, settings(OnOff, "STATE")},
        {SequencerResolution, settings(Knob, "RESOLUTION")},
        {SequencerGridSnap, settings(OnOff, "GRID", {"Snap", "Snap"})},
        {SequencerReset, settings(SimpleButton, "RESET")},
        {SequencerLength, settings(Knob, "LENGTH")},
        {SequencerRandomness, settings(Knob, "RANDOMNESS")},
        {SequencerSmooth, settings(Knob, "SMOOTH")},
        {SequencerDestination1, settings(DropdownList, "DESTINATION", {}, right)},
        {SequencerDestination2, settings(DropdownList, "DESTINATION", {}, right)},
        {SequencerAmount1, settings(Knob, "AMOUNT", {}, left)},
        {SequencerAmount2, settings(Knob, "AMOUNT", {}, left)},
        {SequencerStep01Value, settings(CurveSequencer, "", {}, none, stepParameters)},
    };
    // Both filters get the same titles, indexed by the position of each id in its row.
    const Index filters[2][6] = {{Filter1State, Filter1Type, Filter1Freq, Filter1Res, Filter1Gain, Filter1Mix},
                                 {Filter2State, Filter2Type, Filter2Freq, Filter2Res, Filter2Gain, Filter2Mix}};
    for (const auto& f : filters)
    {
        map[f[0]] = settings(Radio, "Filter Mode");
        map[f[1]] = settings(Radio, "Filter Type");
        map[f[2]] = settings(Knob, "FREQUENCY");
        map[f[3]] = settings(Knob, "RESONANCE");
        map[f[4]] = settings(Knob, "Gain");
        map[f[5]] = settings(Knob, "Mix");
    }
    // Each LFO's ids come from its LfoIds record, so both LFOs get identical controls.
    for (const auto& l : lfoParameters)
    {
        map[l.state] = settings(OnOff, "STATE");
        map[l.meter] = settings(PeakMeter, "METER");
        map[l.waveform] = settings(Radio, "SHAPE", waveforms);
        map[l.timeShape] = settings(SimpleCurve, "TIME SHAPE");
        map[l.syncMode] = settings(Radio, "MODE");
        map[l.noTriplets] = settings(OnOff, "NO TRIPLETS", {"No Triplets", "No Triplets"});
        map[l.timeOffset] = settings(Knob, "OFFSET");
        map[l.freeRate] = settings(Knob, "RATE");
        map[l.syncRate] = settings(Knob, "RATE");
        map[l.smooth] = settings(Knob, "SMOOTH");
        map[l.destination1] = settings(DropdownList, "DESTINATION", {}, right);
        map[l.amount1] = settings(Knob, "AMOUNT", {}, left);
        map[l.destination2] = settings(DropdownList, "DESTINATION", {}, right);
        map[l.amount2] = settings(Knob, "AMOUNT", {}, left);
    }
    return map;
}
