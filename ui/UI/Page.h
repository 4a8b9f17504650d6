#pragma once
// One page of the editor: its sections side by side in rows, sized by their width and height weights.

#include "UILayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

class Page : public juce::Component
{
public:
    Page(std::vector<UISection> entries, std::string title);

    const std::vector<UISection>& getEntries() const { return entries; }
    const std::string& getTitle() const { return title; }

    void resized() override;

private:
    const std::vector<UISection> entries;
    const std::string title;
    float totalWidth = 0.0f;
    float totalHeight = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Page)
};
