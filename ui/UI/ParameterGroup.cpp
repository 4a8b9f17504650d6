/*
 * Evaluates an enable rule: a group is enabled only while every state parameter holds, and a group
 * with none is always enabled.
 */
#include "ParameterGroup.h"

#include <algorithm>

bool ParameterGroup::StateParameter::holds() const
{
    const int v = currentValue.load(std::memory_order_relaxed);
    if (values.empty())
        return v != 0;
    return std::find(values.begin(), values.end(), v) != values.end();
}

bool ParameterGroup::isEnabled() const
{
    return std::all_of(stateParameters.begin(), stateParameters.end(),
                       [](const StateParameter& s) { return s.holds(); });
}
