#pragma once
// The kernel's feedback values of a slot, reached through the processor behind a parameter tree.

#include "Processors/PluginProcessor.h"

#include <atomic>

// Null when the tree's processor is not one of ours or the slot publishes no feedback.
inline const std::atomic<float>* kernelFeedback(juce::AudioProcessorValueTreeState& tree, int index)
{
    auto* processor = dynamic_cast<PluginProcessor*>(&tree.processor);
    return processor != nullptr ? processor->getKernel().getFeedback(static_cast<size_t>(index)) : nullptr;
}
