#pragma once
// The kernel's parameters by index: slot k holds the parameter whose index is k; the processing
// parameters are also kept in the order of addition, which is the order the host sees.

#include "Parameter.h"

#include <atomic>
#include <memory>
#include <vector>

class ParameterBufferList;

class ParameterList
{
public:
    explicit ParameterList(int slotCount);
    virtual ~ParameterList();
    ParameterList(const ParameterList&) = delete;
    ParameterList& operator=(const ParameterList&) = delete;

    virtual std::vector<size_t> getFavourites() = 0;
    virtual std::vector<size_t> getUnrandomizable() { return {}; }
    virtual bool displayModulations() { return true; }

    void addTemplate(size_t index, std::string name, const ParameterTemplate& t, float defaultValue,
                     int feedbackCount);
    void addTemplate(size_t index, std::string name, const SyncRateParameterTemplate& t,
                     QuarneDSP::SyncRate defaultRate, int feedbackCount);
    void add(size_t index, std::string name, float minimum, float maximum, float defaultValue,
             ParameterUnit unit, const std::vector<ParameterFlags>& flags, float dspFactor);
    void addUI(size_t index, std::string name, int feedbackCount);
    void addDSPParameter(Parameter* p);

    Parameter* getDSPParameter(int index) const;
    ParameterBase* getSlot(size_t index) const { return slots.at(index); }
    size_t getSlotCount() const { return slots.size(); }
    const std::vector<Parameter*>& getProcessingParameters() const { return processingParameters; }
    // The first processing parameter with this identifier, or null.
    Parameter* findParameter(const std::string& name) const;

    // Any thread, after publishing a parameter's new target: the processing thread takes it next.
    void markChanged(size_t index) { changed[index].store(true, std::memory_order_release); }
    // Processing thread: whether the parameter has a target it has not taken yet (clears the mark).
    bool takeChange(size_t index)
    {
        return changed[index].load(std::memory_order_acquire) &&
               changed[index].exchange(false, std::memory_order_acq_rel);
    }
    // Processing thread: takes the new targets of the ramped parameters that changed and hands the
    // block's buffers of those that changed or are ramping to the list; the others keep the steady
    // buffers they handed in before.
    void checkOutBuffers(size_t frames, ParameterBufferList& list);
    // Preparing thread, while no block runs: the ramped parameters take their new targets now (a
    // change made before the ramp length was known lands at once, before any ramp that follows it);
    // their next checkout still hands in their buffers.
    void takePendingTargets();

    std::atomic<size_t> rampLength{0};

private:
    void store(ParameterBase* p);

    std::vector<ParameterBase*> slots;
    std::vector<Parameter*> processingParameters;
    // Side by side, the little a checkout looks at for every ramped parameter: the parameter, its index
    // and, by index, whether it has a new target or is ramping.
    std::vector<Parameter*> rampedParameters;
    std::vector<size_t> rampedIndices;
    std::unique_ptr<std::atomic<bool>[]> changed;
    std::vector<char> ramping;
};
