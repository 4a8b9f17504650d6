/*
 * Lays out a page's sections by weight. The constructor sums each row's widths and takes its
 * tallest height. The widest row then fills the page width, and the rows' heights together fill
 * the page height.
 */
#include "Page.h"

#include "Section.h"

#include <algorithm>
#include <map>

Page::Page(std::vector<UISection> pageEntries, std::string pageTitle)
    : entries(std::move(pageEntries)), title(std::move(pageTitle))
{
    std::map<int, float> rowWidths, rowHeights;
    for (const auto& entry : entries)
    {
        addAndMakeVisible(entry.section);
        rowWidths[entry.row] += entry.width;
        // Example: row 0 with widths 1 and 2 at height 1, and row 1 with width 2 at height 0.5,
        // give totalWidth 3 and totalHeight 1.5.
        rowHeights[entry.row] = std::max(rowHeights[entry.row], entry.height);
    }
    for (const auto& [row, width] : rowWidths)
        totalWidth = std::max(totalWidth, width);
    for (const auto& [row, height] : rowHeights)
        totalHeight += height;
}

void Page::resized()
{
    if (entries.empty() || totalWidth <= 0.0f || totalHeight <= 0.0f)
        return;
    const float w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    float x = 0.0f, y = 0.0f;
    int row = entries.front().row;
    size_t rowStart = 0;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const UISection& entry = entries[i];
        // A row ends wherever the row number changes, so the entries of one row are expected to be
        // adjacent.
        if (entry.row != row)
        {
            // A new row starts under the anchor entry of the row before.
            const size_t anchor = std::min(rowStart + static_cast<size_t>(std::max(entry.anchor, 0)), i - 1);
            // The anchor counts within the previous row. A negative anchor counts as 0, and one
            // past that row's end falls back to its last entry.
            const juce::Rectangle<int> above = entries[anchor].section->getBounds();
            x = static_cast<float>(above.getX());
            y += static_cast<float>(above.getBottom());
            row = entry.row;
            rowStart = i;
        }
        const float width = entry.width * w / totalWidth;
        const float height = entry.height * h / totalHeight;
        entry.section->setBounds(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                                 static_cast<int>(height));
        x += width;
    }
}
