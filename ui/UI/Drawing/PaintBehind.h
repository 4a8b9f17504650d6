#pragma once
// What the window shows behind a component: the painting of its ancestors, from the nearest opaque
// one down to its parent, in the component's coordinates. For a view that draws its background itself
// (and so can be opaque, which spares JUCE painting everything below it again).

#include <juce_gui_basics/juce_gui_basics.h>

void paintBehind(const juce::Component& component, juce::Graphics& g);
