#pragma once
// The parameters of one filter shown by the filter response view; null where the filter has none.

#include "Common/Parameters/Parameter.h"

struct FilterParameterGroup
{
    Parameter* frequency = nullptr;
    Parameter* resonance = nullptr;
    Parameter* gain = nullptr;
    Parameter* state = nullptr;
};
