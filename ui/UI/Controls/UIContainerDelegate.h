#pragma once
// How a control asks the editor to open the control editor for its parameters.

#include "ControlParameter.h"

#include <vector>

class UIContainerDelegate
{
public:
    virtual ~UIContainerDelegate() = default;
    virtual void onRightClickOnControl(std::vector<ControlParameter> controls) = 0;
};
