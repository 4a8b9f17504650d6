#pragma once
// How the design shows one parameter: its kind of control, caption, texts, colours, link stubs and the
// further parameters its control receives.

#include <juce_graphics/juce_graphics.h>

#include <string>
#include <vector>

class UIContainer;

struct ParameterUISettings
{
    std::string title;
    int containerType = -1; // -1: no control of its own
    std::vector<int> extraParameterIds;
    std::vector<std::string> labels;
    std::vector<bool> linkLines{false, false}; // stub at the left edge, at the right edge
    std::vector<juce::Colour> colours;
    juce::Colour sectionColour{0xff000000};
    UIContainer* customContainer = nullptr; // a ready-made control used instead of building one
};
