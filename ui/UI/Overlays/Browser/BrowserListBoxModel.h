#pragma once
// The rows of one browser list (directories or presets, not owned): paints their backgrounds, gives
// each row its item component and reports selections and favourite clicks.

#include "BrowserListBoxItem.h"

#include <vector>

class BrowserListBoxModel;

class BrowserListBoxModelDelegate
{
public:
    virtual ~BrowserListBoxModelDelegate() = default;
    virtual void onItemSelected(BrowserListBoxModel* model, PresetObject* element, int row) = 0;
    virtual void onPresetFav(Preset* preset) = 0;
};

class BrowserListBoxModel : public juce::ListBoxModel, public BrowserListBoxItemDelegate
{
public:
    explicit BrowserListBoxModel(BrowserListBoxModelDelegate* delegate);

    template <typename Element> void setElements(const std::vector<Element*>& list)
    {
        elements.assign(list.begin(), list.end());
    }
    PresetObject* getElement(int row) const;
    int getIndexOfElement(const PresetObject* element) const;

    int getNumRows() override;
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool isSelected) override;
    juce::Component* refreshComponentForRow(int row, bool isSelected, juce::Component* existing) override;
    void selectedRowsChanged(int lastRowSelected) override;
    void onPresetFav(Preset* preset) override;

    // The fill of a row that is not selected.
    static juce::Colour rowColour(int row);

private:
    std::vector<PresetObject*> elements;
    BrowserListBoxModelDelegate* delegate;
};
