/*
 * Carries parameter values from any thread into a processing kernel. allocParameters adopts the
 * list and builds the per-slot feedback arrays, the list of not-ramped parameters and the
 * modulation-destination selectors. initParameters then sets every processing parameter to its
 * default, and init fixes the rate and ramp length, failing the contract unless both ran first.
 * startRamp publishes each change: ramped parameters get a target with a ramp, the others a flag
 * that applyPendingUpdates turns into updateParameter calls at the start of process. getParameter
 * reverses startRamp's scaling, and fillModulationFeedbacks publishes normalised modulated values
 * and modulation flags to the editor.
 */
#include "DSPKernel.h"

#include "Common/ContractFailure.h"
#include "Common/Math/Accelerate/SignalProcessing.h"
#include "Common/Math/Pitch.h"
#include "Common/ModulationDestination.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

DSPKernel::~DSPKernel() = default;

// Default hook that returns the drawn value unchanged; an override also receives the values
// already drawn for earlier parameters in the same randomize call.
float DSPKernel::getFineTunedRandomize(const std::map<int, float>&, int, float value)
{
    return value;
}

void DSPKernel::handleMIDIEvent(const uint8_t*, int64_t, int64_t) {}

void DSPKernel::allocParameters(ParameterList* list)
{
    // A second call returns at once and leaves the first list in place.
    if (parametersAllocated)
        return;
    parameters.reset(list);
    // Every slot gets an entry in feedbackValues and a modulation flag. Slots without feedback
    // keep a null entry, which setFeedback and fillModulationFeedbacks skip.
    const size_t slotCount = list->getSlotCount();
    feedbackValues.resize(slotCount);
    modulatedFlags.reset(new std::atomic<bool>[slotCount]);
    for (size_t i = 0; i < slotCount; ++i)
        modulatedFlags[i].store(false);

    for (size_t i = 0; i < slotCount; ++i)
    {
        ParameterBase* slot = list->getSlot(i);
        // Every slot must be filled before the list is handed over.
        if (slot == nullptr)
            contractFailure("Parameter not setted.");
        if (slot->feedbackCount >= 1)
        {
            const auto count = static_cast<size_t>(slot->feedbackCount);
            feedbackValues[i].reset(new std::atomic<float>[count]);
            for (size_t k = 0; k < count; ++k)
                feedbackValues[i][k].store(0.0f);
        }
        Parameter* p = slot->asParameter();
        if (p != nullptr && p->hasFlag(NotRamped))
            notRampedParameters.push_back(p);
        if (p != nullptr && p->destinationGroup != nullptr)
        {
            for (auto& d : p->destinationGroup->destinations)
                d.parameter = list->findParameter(destinationNameToParameter(d.name));
            destinationSelectors.push_back(p);
        }
    }
    // One selected slot per selector, refilled on each fillModulationFeedbacks call.
    selectedDestinations.resize(destinationSelectors.size());
    parametersAllocated = true;
}

void DSPKernel::initParameters()
{
    if (parametersInitialised)
        return;
    for (Parameter* p : parameters->getProcessingParameters())
    {
        // rampLength is still 0 here, because init needs this method to have run first, so each
        // default is applied over a zero-frame ramp.
        startRamp(static_cast<size_t>(p->index), p->defaultValue, rampLength);
        p->init();
    }
    applyPendingUpdates(); // still in the constructor: the defaults take effect at once
    parametersInitialised = true;
}

void DSPKernel::init(int channels, double rate)
{
    if (!parametersAllocated || !parametersInitialised)
        contractFailure("You should call allocParameters() at the beginning of child constructor and "
                        "initParameters() at the end of child constructor.");
    SignalProcessing::init();
    channelCount = channels;
    const auto sr = static_cast<float>(rate);
    sampleRate = sr;
    // The Nyquist reciprocal is recomputed only when the rate changes.
    if (sr / 2.0f != nyquist)
    {
        nyquist = sr / 2.0f;
        inverseNyquist = 1.0f / nyquist;
    }
    // At 48000 Hz the product is just below 960, so floor gives 959 frames; startRamp never ramps
    // over fewer frames than this.
    rampLength = static_cast<size_t>(std::floor(static_cast<double>(sr) * 0.019999999552965164));
    parameters->rampLength.store(rampLength);
    // The list's pending targets are taken first, then any not-ramped changes already flagged
    // reach updateParameter before the first block.
    parameters->takePendingTargets();
    applyPendingUpdates();
}

void DSPKernel::startRamp(size_t index, float x, size_t rampFrames)
{
    Parameter* p = parameters->getDSPParameter(static_cast<int>(index));
    // Unknown indices and non-finite values are dropped without any effect.
    if (p == nullptr || !std::isfinite(x))
        return;
    const float f = p->dspFactor;

    if (p->hasFlag(NotRamped))
    {
        // The value is published first, then the flags: the processing thread reads it after them.
        p->setValue(std::clamp(x, p->minimum * f, p->maximum * f), 0);
        parameters->markChanged(index);
        anyPendingUpdate.store(true, std::memory_order_release);
        return;
    }

    // A ramp is at least rampLength frames long, whatever the caller asks for.
    const size_t frames = std::max(rampFrames, rampLength);
    float v = 0.0f;
    if (!p->values.empty())
    {
        // For a list-valued parameter x is an index. For example, 2.6 with maximum 3 rounds to 3
        // and reads values[3], while currentIndex keeps 2.6 for getParameter.
        const int i = std::clamp(static_cast<int>(std::round(x)), 0, static_cast<int>(p->maximum));
        p->currentIndex.store(std::clamp(x, 0.0f, p->maximum), std::memory_order_relaxed);
        v = p->values.at(static_cast<size_t>(i));
    }
    else if (p->isNoteFrequency())
        v = std::clamp(Pitch::frequencyToNote(x), Pitch::frequencyToNote(p->minimum),
                       Pitch::frequencyToNote(p->maximum));
    else
        v = std::clamp(x * f, p->minimum * f, p->maximum * f);
    // The target is in processing units: a note number for note-frequency parameters, the table
    // entry for lists, and x times dspFactor otherwise.
    p->setValue(v, frames);
    parameters->markChanged(index);
}

float DSPKernel::getParameter(size_t index) const
{
    Parameter* p = parameters->getDSPParameter(static_cast<int>(index));
    if (p == nullptr)
        return 0.0f;
    // Not-ramped and list parameters report what the user set rather than a processing value: the
    // stored UI value, or the unrounded index.
    if (p->hasFlag(NotRamped) || !p->values.empty())
        return p->values.empty() ? p->getUIValue() : p->currentIndex.load(std::memory_order_relaxed);
    if (p->isNoteFrequency())
    {
        const float n = p->getUIValue();
        // Note numbers at the ends of the range map to 0 and to a fixed large frequency instead of
        // going through noteToFrequency.
        if (n <= -1500.0f)
            return 0.0f;
        if (n > 1499.0f)
            return 3.282408e38f;
        return Pitch::noteToFrequency(n);
    }
    // Undoes the dspFactor scaling applied in startRamp.
    return p->getUIValue() / p->dspFactor;
}

void DSPKernel::applyPendingUpdates()
{
    // The acquire exchange pairs with the release store in startRamp, so the value written before
    // the flag is visible here. Clearing the flag before the loop means a change published during
    // the loop sets it again for the next call.
    if (!anyPendingUpdate.exchange(false, std::memory_order_acquire))
        return;
    for (Parameter* p : notRampedParameters)
    {
        const auto index = static_cast<size_t>(p->index);
        // Parameters whose change takeChange does not report are skipped.
        if (!parameters->takeChange(index))
            continue;
        const float v = p->getDSPValue();
        if (auto* s = dynamic_cast<SyncRateParameter*>(p))
        {
            // A sync-rate value is an index into rates and is delivered as a ratio: an entry 1/4
            // reaches updateParameter as 0.25.
            const auto& r = s->rates.at(static_cast<size_t>(std::round(v)));
            updateParameter(index, static_cast<float>(r.numerator) / static_cast<float>(r.denominator));
        }
        else
            updateParameter(index, v / p->dspFactor);
    }
}

void DSPKernel::process(size_t, size_t, long)
{
    applyPendingUpdates();
    // Several requestClear calls before a block collapse into one clear, run here on the
    // processing thread.
    if (clearRequested.exchange(false))
        clear();
}

std::vector<std::pair<Parameter*, float>> DSPKernel::randomize()
{
    // Randomising clears the kernel at the start of the next block.
    requestClear();
    const std::vector<size_t> fixedIndices = parameters->getUnrandomizable();
    std::map<int, float> fixed;
    std::vector<std::pair<Parameter*, float>> result;
    for (Parameter* p : parameters->getProcessingParameters())
    {
        // Unrandomizable parameters are left out of the result.
        if (std::find(fixedIndices.begin(), fixedIndices.end(), static_cast<size_t>(p->index)) !=
            fixedIndices.end())
            continue;
        float v = 0.0f;
        // On/off parameters are on for remainders 501 to 999, which is 499 of the 1000 possible
        // remainders.
        if (p->unit == OnOff)
            v = std::rand() % 1000 > 500 ? 1.0f : 0.0f;
        else
        {
            float r = static_cast<float>(std::rand() * 4.656612873077393e-10); // 2^-31
            if (p->toValue != nullptr)
            {
                // The uniform draw is mapped in place through the parameter's own mapping between
                // minimum and maximum.
                p->toValue(p->minimum, p->maximum, &r, 1);
                v = r;
            }
            else
                v = r * (p->maximum - p->minimum) + p->minimum;
            if (p->unit == Integer)
                v = std::round(v);
        }
        // Each value passes through getFineTunedRandomize along with the values drawn so far,
        // keyed by parameter index. The pairs are returned for the caller to apply; nothing is set
        // here.
        v = getFineTunedRandomize(fixed, p->index, v);
        fixed[p->index] = v;
        result.emplace_back(p, v);
    }
    return result;
}

void DSPKernel::fillModulationFeedbacks(ParameterBufferList& list,
                                        const std::vector<ParameterElement>& elements)
{
    if (!editorOpen.load(std::memory_order_relaxed))
        return;
    // slotCount is one past the last slot, so it marks a selector whose destination has no
    // parameter.
    const size_t none = parameters->getSlotCount();
    for (size_t s = 0; s < destinationSelectors.size(); ++s)
    {
        const Parameter* selector = destinationSelectors[s];
        // The selector's current value is taken as an index into its destination list.
        const auto k = static_cast<size_t>(getParameter(static_cast<size_t>(selector->index)));
        const ModulationDestination& d = selector->destinationGroup->destinations.at(k);
        selectedDestinations[s] = d.parameter != nullptr ? static_cast<size_t>(d.parameter->index) : none;
    }
    for (const auto& e : elements)
    {
        auto* feedback = feedbackValues.at(e.index).get();
        Parameter* p = parameters->getDSPParameter(static_cast<int>(e.index));
        if (feedback == nullptr || p == nullptr)
            continue;
        // Each flag is written once with its final value: a reader never sees a passing false.
        modulatedFlags[e.index].store(std::find(selectedDestinations.begin(), selectedDestinations.end(),
                                                e.index) != selectedDestinations.end(),
                                      std::memory_order_relaxed);
        // The element's modulated value at sample 0 is converted to UI units. Unless RawFeedback
        // is set, it is then mapped to 0..1; with minimum 20, maximum 20000 and the linear
        // formula, 10010 gives 0.5.
        float v = p->convertValueForUI(list.getModulatedValue(e, 0));
        if (!p->hasFlag(RawFeedback))
        {
            if (p->toNormalised != nullptr)
                p->toNormalised(p->minimum, p->maximum, &v, 1);
            else
                v = (v - p->minimum) / (p->maximum - p->minimum);
        }
        // Only element 0 is written here. After the loop, every selected destination is flagged
        // again, which covers slots that were not among the elements.
        feedback[0].store(v, std::memory_order_relaxed);
    }
    for (size_t index : selectedDestinations)
        if (index != none)
            modulatedFlags[index].store(true, std::memory_order_relaxed);
}
