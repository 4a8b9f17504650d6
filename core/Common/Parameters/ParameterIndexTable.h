#pragma once
// Identifier -> index of every slot of a parameter list, made once: a lookup is a binary search over
// the sorted identifiers that allocates nothing, for listeners that run on the audio thread.

#include "ParameterList.h"

#include <utility>
#include <vector>

class ParameterIndexTable
{
public:
    explicit ParameterIndexTable(const ParameterList& list);

    // The index of the slot with this identifier, or -1.
    int indexOf(const char* identifier) const;

private:
    // The identifiers point into the slots' names, which live as long as the list.
    std::vector<std::pair<const char*, int>> sorted;
};
