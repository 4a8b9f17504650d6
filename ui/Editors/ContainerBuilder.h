#pragma once
// Makes the control of one parameter from its container type code, caption, texts and colours.

#include "Common/Parameters/Parameter.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <string>
#include <vector>

class UIContainer;

class ContainerBuilder
{
public:
    virtual ~ContainerBuilder() = default;

    // The new control, or null for a code without one.
    virtual std::unique_ptr<UIContainer> build(ParameterBase* main, const std::string& title, int containerType,
                                               const std::vector<ParameterBase*>& extras,
                                               const std::vector<std::string>& labels,
                                               const std::vector<juce::Colour>& colours);
};
