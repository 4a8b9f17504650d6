/*
 * Turns a container type and its parameters into the matching UI container. build switches on the
 * type number and passes each constructor the form of the main parameter it takes: a Parameter, a
 * ParameterUI, or the untouched ParameterBase, with extras, labels and colours where used. An
 * unknown type, or a waveshaper view with fewer than two extras, yields nullptr, which callers
 * must handle.
 */
#include "ContainerBuilder.h"

#include "ContainerType.h"
#include "UI/Controls/Button/SimpleButtonContainer.h"
#include "UI/Controls/Curve/SimpleCurveContainer.h"
#include "UI/Controls/CurveSequencer/CurveSequencerContainer.h"
#include "UI/Controls/DropdownList/DropdownListContainer.h"
#include "UI/Controls/Filter/DoubleFilterContainer.h"
#include "UI/Controls/Knob/KnobContainer.h"
#include "UI/Controls/Meters/PeakMeterContainer.h"
#include "UI/Controls/OnOff/OnOffContainer.h"
#include "UI/Controls/Radio/RadioContainer.h"
#include "UI/Controls/Slider/SliderContainer.h"
#include "UI/Controls/Waveshaper/TableWaveshaperViewContainer.h"

#include <string>

namespace
{
Parameter* asParameter(ParameterBase* p)
{
    // Null-safe; a base that is not a Parameter also gives nullptr through asParameter.
    return p != nullptr ? p->asParameter() : nullptr;
}

ParameterUI* asUIParameter(ParameterBase* p)
{
    // dynamic_cast gives nullptr both for a null pointer and for a parameter of another kind.
    return dynamic_cast<ParameterUI*>(p);
}

// Picks the frequency, resonance, gain and state of two filters from a list of parameters, by unit: the
// first of each kind belongs to the first filter, the second to the second.
std::unique_ptr<UIContainer> doubleFilter(const std::vector<ParameterBase*>& parameters, const std::string& title)
{
    FilterParameterGroup groups[2];
    int frequencies = 0, resonances = 0, gains = 0, states = 0;
    // count is how many of this kind are placed already and picks the group, so a third or later
    // one of the same kind is dropped. member is a pointer to the field to fill.
    auto place = [](int& count, auto member, FilterParameterGroup* g, Parameter* p) {
        if (count < 2)
            g[count++].*member = p;
    };
    for (ParameterBase* base : parameters)
    {
        Parameter* p = asParameter(base);
        if (p == nullptr)
            continue;
        // The resonance test must come before the gain test, since both are Decibels. For example,
        // main Filter1Freq with extras Filter1Res, Filter1Gain, Filter2Freq and Filter2Res gives
        // group 0 a frequency, resonance and gain, and group 1 a frequency and resonance.
        if (p->unit == Frequency)
            place(frequencies, &FilterParameterGroup::frequency, groups, p);
        else if (p->unit == OnOff)
            place(states, &FilterParameterGroup::state, groups, p);
        else if (p->unit == Decibels && p->name.find("Res") != std::string::npos)
            place(resonances, &FilterParameterGroup::resonance, groups, p);
        else if (p->unit == Decibels)
            place(gains, &FilterParameterGroup::gain, groups, p);
    }
    return std::make_unique<DoubleFilterContainer>(groups[0], groups[1], title);
}
} // namespace

std::unique_ptr<UIContainer> ContainerBuilder::build(ParameterBase* main, const std::string& title, int containerType,
                                                     const std::vector<ParameterBase*>& extras,
                                                     const std::vector<std::string>& labels,
                                                     const std::vector<juce::Colour>& colours)
{
    // nullptr when main is null or not a Parameter; the cases pass it on as it is.
    Parameter* parameter = asParameter(main);
    switch (containerType)
    {
    case ContainerType::Slider:
        return std::make_unique<SliderContainer>(parameter, title, false, labels);
    case ContainerType::Knob:
        if (extras.empty())
            return std::make_unique<KnobContainer>(parameter, title, false, labels);
        // The first extra, as a ParameterUI, is the knob's second parameter; further extras are
        // not used.
        return std::make_unique<KnobContainer>(parameter, asUIParameter(extras[0]), title, false, labels);
    case ContainerType::OnOff:
        return std::make_unique<OnOffContainer>(parameter, title, labels);
    case ContainerType::SimpleButton:
        return std::make_unique<SimpleButtonContainer>(parameter, title);
    case ContainerType::Radio:
        return std::make_unique<RadioContainer>(parameter, title, labels);
    case ContainerType::DropdownList:
        return std::make_unique<DropdownListContainer>(main, title, labels, colours);
    case ContainerType::DoubleFilter:
    {
        // main goes first so that it takes the first slot of its kind, ahead of the extras.
        std::vector<ParameterBase*> all{main};
        all.insert(all.end(), extras.begin(), extras.end());
        return doubleFilter(all, title);
    }
    case ContainerType::PeakMeter:
        return std::make_unique<PeakMeterContainer>(asUIParameter(main), title);
    case ContainerType::CurveSequencer:
    {
        std::vector<Parameter*> steps;
        // Extras that are not Parameters stay as nullptr entries, so step k matches extras[k].
        for (ParameterBase* e : extras)
            steps.push_back(asParameter(e));
        return std::make_unique<CurveSequencerContainer>(parameter, steps, title);
    }
    case ContainerType::TableWaveshaperView:
        if (extras.size() < 2)
            return nullptr;
        return std::make_unique<TableWaveshaperViewContainer>(parameter, asParameter(extras[0]), asParameter(extras[1]),
                                                              title);
    case ContainerType::SimpleCurve:
        return std::make_unique<SimpleCurveContainer>(parameter, title,
                                                      extras.size() > 0 ? asUIParameter(extras[0]) : nullptr,
                                                      extras.size() > 1 ? asParameter(extras[1]) : nullptr);
    default:
        return nullptr;
    }
}
