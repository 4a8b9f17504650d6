/*
 * Reproduces the window behind a component by painting each ancestor up to the nearest opaque one,
 * outermost first, shifted into the component's coordinates.
 */
#include "PaintBehind.h"

#include <vector>

void paintBehind(const juce::Component& component, juce::Graphics& g)
{
    std::vector<juce::Component*> below;
    for (auto* c = component.getParentComponent(); c != nullptr; c = c->getParentComponent())
    {
        below.push_back(c);
        // With no opaque ancestor, every ancestor up to the top is painted.
        if (c->isOpaque())
            break;
    }
    for (auto it = below.rbegin(); it != below.rend(); ++it)
    {
        const juce::Graphics::ScopedSaveState saved(g);
        // Aligns the ancestor's coordinates; only its own paint runs, not its children's.
        g.setOrigin(-(*it)->getLocalPoint(&component, juce::Point<int>()));
        (*it)->paint(g);
    }
}
