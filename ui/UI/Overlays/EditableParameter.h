#pragma once
// A control's parameter as the control editor changes it: the host-visible parameter of the tree
// and what the control reported (caption and parameter).

#include "UI/Controls/ControlParameter.h"

#include <juce_audio_processors/juce_audio_processors.h>

struct EditableParameter
{
    EditableParameter(juce::RangedAudioParameter* hostParameter, ControlParameter controlParameter)
        : treeParameter(hostParameter), control(std::move(controlParameter))
    {
    }

    juce::RangedAudioParameter* treeParameter;
    ControlParameter control;
};
