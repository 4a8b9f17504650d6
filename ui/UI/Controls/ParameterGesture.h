#pragma once
// A control's write of a tree parameter as one user gesture: a new undo step, and a change that the
// host sees between the begin and the end of a gesture.

#include <juce_audio_processors/juce_audio_processors.h>

inline void setParameterAsGesture(juce::AudioProcessorValueTreeState& tree,
                                  juce::RangedAudioParameter& parameter, float value)
{
    if (tree.undoManager != nullptr)
        tree.undoManager->beginNewTransaction();
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost(parameter.convertTo0to1(value));
    parameter.endChangeGesture();
}
