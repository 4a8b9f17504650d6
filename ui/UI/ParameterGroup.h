#pragma once
// An enable rule: the governed controls are enabled while every state parameter holds, greyed
// otherwise. Values arrive from any thread (atomics); the editor's timer applies dirty groups.

#include <atomic>
#include <vector>

struct ParameterGroup
{
    struct StateParameter
    {
        StateParameter(int id, std::vector<int> allowed) : parameterId(id), values(std::move(allowed)) {}
        StateParameter(const StateParameter& other)
            : parameterId(other.parameterId), values(other.values), currentValue(other.currentValue.load())
        {
        }

        // Holds when the current value is one of the allowed values, or is not 0 when none are listed.
        bool holds() const;

        int parameterId;
        std::vector<int> values;
        std::atomic<int> currentValue{0};
    };

    ParameterGroup(std::vector<StateParameter> states, std::vector<int> governedIds)
        : stateParameters(std::move(states)), parameterIds(std::move(governedIds))
    {
    }

    bool isEnabled() const;

    std::vector<StateParameter> stateParameters;
    std::vector<int> parameterIds;
    std::atomic<bool> dirty{false};
};
