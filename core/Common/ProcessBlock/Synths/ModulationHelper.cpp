#include "ModulationHelper.h"

#include "Common/Math/Accelerate/SignalProcessing.h"
#include "Common/Math/Lanes/Lanes.h"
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

// The way back from toModulationSpace, holding the result inside the destination's range (the pitch
// curve and plain values take their way back in processDestinations' pass).
void fromModulationSpace(const ModulationDestination& d, float* t, size_t n)
{
    using namespace SignalProcessing;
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
void processDestinations(const ModulationNode& node, size_t n, const float* s,
                         ModulationDestinationGroup* group, bool unipolarSignal, float amountScale)
{
    using namespace SignalProcessing;
    ModulationDestination& d = group->destinations.at(static_cast<size_t>(node.destination));
    const float* a = node.amountBuffer;
    if (a == nullptr || n == 0 || (node.amountSteady ? a[0] == 0.0f : isZeroThroughout(a, n)))
        return;
    const bool centre = unipolarSignal && d.centreSignal;
    if (!centre && isZeroThroughout(s, n))
        return;

    // The destination as it is before this link: a value that holds still over the call (the usual
    // case) is converted into modulation space once, and its buffer is then written without a copy.
    float* t = d.buffer;
    bool still = false;
    float base = 0.0f;
    if (t == nullptr)
    {
        if (d.bufferList == nullptr || d.parameter == nullptr)
            return;
        const auto index = static_cast<size_t>(d.parameter->index);
        const float* before = d.bufferList->read(index);
        if (before == nullptr)
            return;
        still = d.bufferList->isSteady(index) || isConstant(before, n);
        base = before[0];
        t = d.bufferList->getBuffer(d.voice, index, still);
    }
    else if (isConstant(t, n))
    {
        still = true;
        base = t[0];
    }
    const float k = toModulationSpace(d, still ? &base : t, still ? 1 : n, amountScale * d.range);

    // t = (t + s k a) taken back to the destination's range, in one pass where the way back is a clamp
    // (with a scale on the pitch curve, a cube and a scale on the cubic curve); the signal enters as
    // (s k) a, or ((s 2k) - k) a when re-centred.
    const float scale = centre ? 2.0f * k : k, shift = centre ? -k : 0.0f;
    const bool pitchCurve = onPitchCurve(d);
    const bool direct = !d.pitch && !d.modulateAsPitch && !d.indexed;
    const bool plain = direct && d.toValue == nullptr;
    const bool cubic = direct && d.toValue == GenericTemplates::powThree;
    const float lo = pitchCurve ? 0.0f : d.minimum, hi = pitchCurve ? 1.0f : d.maximum;
    const float noteLow = Pitch::frequencyToNote(d.minimum), noteHigh = Pitch::frequencyToNote(d.maximum);
    const bool steadyAmount = node.amountSteady;
    const float amount = a[0];
    Lanes::forEach(n,
                   [&](auto lane, size_t i)
                   {
                       using V = decltype(lane);
                       V signal = Lanes::load<V>(s + i) * scale;
                       if (centre)
                           signal = signal + shift;
                       const V gain = steadyAmount ? Lanes::splat<V>(amount) : Lanes::load<V>(a + i);
                       V v = (still ? Lanes::splat<V>(base) : Lanes::load<V>(t + i)) + signal * gain;
                       if (pitchCurve)
                           v = Lanes::clip(v, 0.0f, 1.0f) * (noteHigh - noteLow) + noteLow;
                       else if (cubic)
                       {
                           v = Lanes::clip(v, 0.0f, 1.0f);
                           v = Lanes::clip((v * v * v) * (hi - lo) + lo, lo, hi);
                       }
                       else if (plain)
                           v = Lanes::clip(v, lo, hi);
                       Lanes::store(t + i, v);
                   });
    if (!pitchCurve && !plain && !cubic)
        fromModulationSpace(d, t, n);
}
} // namespace ModulationHelper
