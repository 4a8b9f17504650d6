#pragma once
// The product's 105 parameter slots: identifiers, indices, ranges, defaults, units, flags, curves
// and texts. The order of addition is the order the host sees.

#include "Brantor2ParameterIds.h"
#include "Common/Parameters/ParameterList.h"
#include "ModulationDestinations.h"

#include <array>
#include <memory>
#include <string>

namespace Brantor2Texts
{
std::string filterModeIndexToString(int index);
std::string highPassTypeChoiceIndexToString(int index);
std::string lowPassTypeChoiceIndexToString(int index);
std::string lfoSyncModeIndexToString(int index);
std::string sequencerStepsPerBeatIndexToString(int index);
} // namespace Brantor2Texts

class Brantor2ParameterList : public ParameterList
{
public:
    static constexpr int slotCount = static_cast<int>(ParameterId::count);

    Brantor2ParameterList();

    std::vector<size_t> getFavourites() override { return {ParameterId::DryWet}; }

    // The destination list behind a modulator's destination selectors (names and ranges).
    ModulationDestinationGroup* getDestinationGroup(EModulator m)
    {
        return groups[static_cast<size_t>(m)].get();
    }

private:
    // The rows of the table: each parameter by its identity, which gives both index and identifier.
    void addTemplate(ParameterId::Index id, const ParameterTemplate& t, float defaultValue,
                     int feedbackCount);
    void addTemplate(ParameterId::Index id, const SyncRateParameterTemplate& t,
                     QuarneDSP::SyncRate defaultRate, int feedbackCount);
    void add(ParameterId::Index id, float minimum, float maximum, float defaultValue, ParameterUnit unit,
             const std::vector<ParameterFlags>& flags);
    void addUI(ParameterId::Index id, int feedbackCount);

    std::array<std::unique_ptr<ModulationDestinations>, 4> groups;
};
