#pragma once
// What a right click on a control hands to the control editor: the caption to show and the parameter.

#include "Common/Parameters/Parameter.h"

#include <juce_core/juce_core.h>

struct ControlParameter
{
    ControlParameter(juce::String displayName, Parameter* controlParameter)
        : name(std::move(displayName)), parameter(controlParameter)
    {
    }

    juce::String name;
    Parameter* parameter;
};
