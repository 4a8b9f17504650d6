#include "ModulationHelper.h"

#include "Common/Math/Accelerate/SignalProcessing.h"
#include "Common/Math/Pitch.h"
#include "Common/Parameters/GenericTemplates.h"
#include "Common/Parameters/Parameter.h"
#include "Common/Parameters/ParameterBufferList.h"

namespace
{
bool isConstant(const float* a, size_t n)
{
    float lo = 0.0f, hi = 0.0f;
    SignalProcessing::minMax(a, lo, hi, n);
    return lo == hi;
}

bool isZeroThroughout(const float* a, size_t n)
{
    return a[0] == 0.0f && isConstant(a, n);
}

// A note-number buffer on the exponential knob curve: the curve's position is linear in the note
// number, so Hz -> position -> Hz reduces to a clamp and a scale in the note domain.
bool onPitchCurve(const ModulationDestination& d)
{
    return d.pitch && d.toNormalised == GenericTemplates::frequenciesToRatio &&
           d.toValue == GenericTemplates::ratioToFrequencies;
}

bool isListed(const ModulationDestination& d)
{
    return d.indexed && d.parameter != nullptr && !d.parameter->values.empty();
}

// Moves n values of the destination into the space in which the amount is added (knob position,
// list index or the value itself); returns the scale of a 100 % amount in that space.
float toModulationSpace(const ModulationDestination& d, float* t, size_t n, float k)
{
    using namespace SignalProcessing;
    if (onPitchCurve(d))
    {
        const float lo = Pitch::frequencyToNote(d.minimum), hi = Pitch::frequencyToNote(d.maximum);
        clip(t, lo, hi, t, n);
        for (size_t i = 0; i < n; ++i)
            t[i] = (t[i] - lo) / (hi - lo);
        return 0.01f;
    }
    if (d.pitch)
        Pitch::noteToFrequency(t, t, n);
    else if (d.modulateAsPitch)
        Pitch::frequencyToNote(t, t, n);
    if (d.toNormalised != nullptr)
    {
        d.toNormalised(d.minimum, d.maximum, t, n);
        k = 0.01f;
    }
    if (isListed(d))
        d.parameter->valueToIndex(t, n);
    return k;
}

// The way back from toModulationSpace, holding the result inside the destination's range.
void fromModulationSpace(const ModulationDestination& d, float* t, size_t n)
{
    using namespace SignalProcessing;
    if (onPitchCurve(d))
    {
        const float lo = Pitch::frequencyToNote(d.minimum), hi = Pitch::frequencyToNote(d.maximum);
        clip(t, 0.0f, 1.0f, t, n);
        mul_s_add_s(t, hi - lo, lo, t, n);
        return;
    }
    if (d.toValue != nullptr)
        d.toValue(d.minimum, d.maximum, t, n);
    if (d.pitch)
    {
        clip(t, d.minimum, d.maximum, t, n);
        Pitch::frequencyToNote(t, t, n);
    }
    else if (d.modulateAsPitch)
        Pitch::noteToFrequency(t, t, n);

    if (d.indexed)
    {
        roundToInt(t, t, n);
        if (isListed(d))
            d.parameter->indexToValue(t, n);
    }
    if (!d.pitch)
        clip(t, d.minimum, d.maximum, t, n);
}
} // namespace

namespace ModulationHelper
{
void processDestinations(const ModulationNode& node, size_t n, const float* s, float* scratch,
                         ModulationDestinationGroup* group, bool unipolarSignal, float amountScale)
{
    using namespace SignalProcessing;
    ModulationDestination& d = group->destinations.at(static_cast<size_t>(node.destination));

    float* t = d.buffer;
    bool steady = false;
    if (t == nullptr)
    {
        if (d.bufferList == nullptr || d.parameter == nullptr)
            return;
        const auto index = static_cast<size_t>(d.parameter->index);
        steady = d.bufferList->isSteady(index);
        t = d.bufferList->getBuffer(d.voice, index);
        if (t == nullptr)
            return;
    }
    const float* a = node.amountBuffer;
    if (a == nullptr || n == 0 || (node.amountSteady ? a[0] == 0.0f : isZeroThroughout(a, n)))
        return;
    const bool centre = unipolarSignal && d.centreSignal;
    if (!centre && isZeroThroughout(s, n))
        return;

    // A destination that holds still over the call (the usual case) is converted once.
    const bool still = steady || isConstant(t, n);
    const float k = toModulationSpace(d, t, still ? 1 : n, amountScale * d.range);
    if (still)
        fill(t + 1, t[0], n - 1);

    if (centre)
        mul_s_add_s(s, 2.0f * k, -k, scratch, n); // (s - 0.5) * 2k
    else
        mul_s(s, k, scratch, n);
    mul(scratch, a, scratch, n);
    add(t, scratch, t, n);
    fromModulationSpace(d, t, n);
}
} // namespace ModulationHelper
