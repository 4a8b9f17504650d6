/*
 * Owns every slot, storing each parameter at the slot of its own index; processing parameters are
 * listed in order of addition, and those with a ramper are listed again for checkouts. A per-slot
 * atomic mark links other threads to the processing thread: markChanged sets it after a publish,
 * and checkOutBuffers clears it with takeChange before the parameter takes its target and hands
 * its buffer to a ParameterBufferList. The ramping marks let a checkout skip parameters that
 * neither changed nor are still ramping.
 */
#include "ParameterList.h"

#include "Common/ContractFailure.h"
#include "ParameterBufferList.h"

ParameterList::ParameterList(int slotCount)
    : slots(static_cast<size_t>(slotCount), nullptr),
      changed(new std::atomic<bool>[static_cast<size_t>(slotCount)]),
      ramping(static_cast<size_t>(slotCount), 0)
{
    // The first checkout hands in every buffer.
    for (size_t i = 0; i < slots.size(); ++i)
        changed[i].store(true);
}

ParameterList::~ParameterList()
{
    for (auto* p : slots)
        delete p;
}

void ParameterList::addTemplate(size_t index, std::string name, const ParameterTemplate& t,
                                float defaultValue, int feedbackCount)
{
    addDSPParameter(new Parameter(static_cast<int>(index), std::move(name), t, defaultValue, feedbackCount));
}

void ParameterList::addTemplate(size_t index, std::string name, const SyncRateParameterTemplate& t,
                                QuarneDSP::SyncRate defaultRate, int feedbackCount)
{
    addDSPParameter(
        new SyncRateParameter(static_cast<int>(index), std::move(name), t, defaultRate, feedbackCount));
}

void ParameterList::add(size_t index, std::string name, float minimum, float maximum, float defaultValue,
                        ParameterUnit unit, const std::vector<ParameterFlags>& flags, float dspFactor)
{
    addDSPParameter(new Parameter(static_cast<int>(index), std::move(name), minimum, maximum, defaultValue,
                                  unit, flags, dspFactor));
}

void ParameterList::addUI(size_t index, std::string name, int feedbackCount)
{
    store(new ParameterUI(static_cast<int>(index), std::move(name), feedbackCount));
}

void ParameterList::addDSPParameter(Parameter* p)
{
    if (p->name.find(':') != std::string::npos)
        contractFailure("Parameter names must not contain ':'.");
    store(p);
    processingParameters.push_back(p);
    if (p->value->ramper != nullptr)
    {
        rampedParameters.push_back(p);
        rampedIndices.push_back(static_cast<size_t>(p->index));
    }
}

void ParameterList::store(ParameterBase* p)
{
    // Held in a unique_ptr until it is stored, so that p is deleted rather than leaked when
    // slots.at throws for an index at or past the slot count.
    std::unique_ptr<ParameterBase> owned(p);
    ParameterBase*& slot = slots.at(static_cast<size_t>(p->index));
    if (slot != nullptr)
        contractFailure("Parameter slot filled twice.");
    slot = owned.release();
}

Parameter* ParameterList::getDSPParameter(int index) const
{
    ParameterBase* slot = slots.at(static_cast<size_t>(index));
    // Empty slots and ParameterUI slots both give null, the latter through asParameter.
    return slot != nullptr ? slot->asParameter() : nullptr;
}

Parameter* ParameterList::findParameter(const std::string& name) const
{
    // A linear scan in order of addition, so the first parameter added with a given name wins.
    for (auto* p : processingParameters)
        if (p->name == name)
            return p;
    return nullptr;
}

void ParameterList::checkOutBuffers(size_t frames, ParameterBufferList& list)
{
    list.beginBlock(frames);
    for (size_t k = 0; k < rampedIndices.size(); ++k)
    {
        const size_t index = rampedIndices[k];
        const bool isNew = takeChange(index);
        // A parameter with no new target whose last buffer was steady is skipped, because the list
        // still holds its earlier buffer.
        if (!isNew && !ramping[index])
            continue;
        bool written = false, steady = false;
        float* b = rampedParameters[k]->checkoutValue(frames, isNew, &written, &steady);
        list.writeAt(index, b, written, steady);
        // The mark stays set while checkouts report a buffer that is not steady, so that a ramp
        // spanning several blocks is checked out again each block until it settles.
        ramping[index] = steady ? 0 : 1;
    }
}

void ParameterList::takePendingTargets()
{
    // The mark is only read, not exchanged, which leaves it set for the next checkout.
    for (Parameter* p : rampedParameters)
        if (changed[static_cast<size_t>(p->index)].load(std::memory_order_acquire))
            p->value->takeTarget();
}
