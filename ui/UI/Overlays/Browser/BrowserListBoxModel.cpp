/*
 * Feeds a JUCE ListBox from a vector of element pointers: it paints each row's shade or the
 * selected colour, reuses or creates the row components, and forwards selections and favourite
 * toggles to its delegate. Rows past the end of the vector count as empty everywhere.
 */
#include "BrowserListBoxModel.h"

#include "LookAndFeel/Quarne.h"

#include <algorithm>

BrowserListBoxModel::BrowserListBoxModel(BrowserListBoxModelDelegate* modelDelegate) : delegate(modelDelegate)
{
}

PresetObject* BrowserListBoxModel::getElement(int row) const
{
    // An out-of-range row gives null rather than failing.
    return row >= 0 && row < static_cast<int>(elements.size()) ? elements[static_cast<size_t>(row)] : nullptr;
}

int BrowserListBoxModel::getIndexOfElement(const PresetObject* element) const
{
    const auto it = std::find(elements.begin(), elements.end(), element);
    // -1 when absent; with duplicates, the first index.
    return it == elements.end() ? -1 : static_cast<int>(it - elements.begin());
}

int BrowserListBoxModel::getNumRows()
{
    return static_cast<int>(elements.size());
}

juce::Colour BrowserListBoxModel::rowColour(int row)
{
    // Even rows are a touch darker than odd ones.
    return Quarne::background.brighter(row % 2 == 0 ? 0.04f : 0.08f);
}

void BrowserListBoxModel::paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool isSelected)
{
    if (getElement(row) == nullptr)
        return;
    g.setColour(isSelected ? Quarne::blue : rowColour(row));
    // The 1-pixel inset leaves a gap between rows.
    g.fillRect(1, 1, width - 2, height - 2);
}

juce::Component* BrowserListBoxModel::refreshComponentForRow(int row, bool, juce::Component* existing)
{
    // Any component that is not a row item is deleted and replaced; the ListBox owns what is
    // returned.
    auto* item = dynamic_cast<BrowserListBoxItem*>(existing);
    if (item == nullptr)
    {
        delete existing;
        // The model is every row's delegate, so favourite toggles come back through onPresetFav.
        item = new BrowserListBoxItem(this);
    }
    item->setElement(getElement(row));
    return item;
}

void BrowserListBoxModel::selectedRowsChanged(int lastRowSelected)
{
    // Negative means nothing is selected; rows without an element are skipped as well.
    if (lastRowSelected >= 0 && delegate != nullptr)
        if (PresetObject* element = getElement(lastRowSelected))
            delegate->onItemSelected(this, element, lastRowSelected);
}

void BrowserListBoxModel::onPresetFav(Preset* preset)
{
    // The toggle goes on to the model's delegate, if any.
    if (delegate != nullptr)
        delegate->onPresetFav(preset);
}
