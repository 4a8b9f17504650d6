#pragma once
// The container of the filter response view: connects it to the parameter tree and the kernel's
// modulated filter settings, and offers the filter parameters to the control editor.

#include "DoubleFilterView.h"
#include "Processors/PluginProcessor.h"
#include "UI/Controls/UIContainer.h"

class DoubleFilterContainer : public UIContainer
{
public:
    DoubleFilterContainer(FilterParameterGroup filter2, FilterParameterGroup filter1, std::string title);

    void attach(juce::AudioProcessorValueTreeState& tree) override;
    void update() override;
    void setIsGrey(bool grey) override;
    void setMainColor(juce::Colour colour) override;
    void resized() override;

    // Any thread. index 0 = the first group (filter 2), 1 = the second (filter 1); type: BiquadFilterType.
    void setCurrentState(int index, bool active) { view.setCurrentState(index, active); }
    void setType(int index, int type) { view.setType(index, type); }

    DoubleFilterView& getView() { return view; }

protected:
    std::vector<ControlParameter> getControlParameters() override;

private:
    std::array<FilterParameterGroup, 2> groups;
    DoubleFilterView view;
    // The kernel's sample rate is the rate the drawn filters run at.
    PluginProcessor* processor = nullptr;
};
