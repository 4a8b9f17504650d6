/*
 * Collects a (name, index) pair for every filled slot and sorts the pairs by strcmp, so that
 * indexOf can find a name with lower_bound; empty slots are left out.
 */
#include "ParameterIndexTable.h"

#include <algorithm>
#include <cstring>

namespace
{
bool before(const std::pair<const char*, int>& entry, const char* identifier)
{
    return std::strcmp(entry.first, identifier) < 0;
}
} // namespace

ParameterIndexTable::ParameterIndexTable(const ParameterList& list)
{
    for (size_t i = 0; i < list.getSlotCount(); ++i)
        if (const ParameterBase* slot = list.getSlot(i))
            sorted.emplace_back(slot->name.c_str(), static_cast<int>(i));
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return std::strcmp(a.first, b.first) < 0; });
}

int ParameterIndexTable::indexOf(const char* identifier) const
{
    const auto found = std::lower_bound(sorted.begin(), sorted.end(), identifier, before);
    // lower_bound gives the first name not before the identifier; only an exact match returns its
    // index.
    return found != sorted.end() && std::strcmp(found->first, identifier) == 0 ? found->second : -1;
}
