#pragma once
// A control swap: the controls listed under the selector's current value are shown, all others of the
// group hidden. The value arrives from any thread (atomics); the editor's timer applies dirty groups.

#include <atomic>
#include <vector>

struct MutableGroup
{
    MutableGroup(int selector, std::vector<std::vector<int>> idsPerValue)
        : selectorId(selector), parameterIdsPerValue(std::move(idsPerValue))
    {
    }

    int selectorId;
    std::vector<std::vector<int>> parameterIdsPerValue;
    std::atomic<bool> dirty{false};
    std::atomic<int> currentValue{0};
};
