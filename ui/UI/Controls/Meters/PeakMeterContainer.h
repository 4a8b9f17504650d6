#pragma once
// The container of a level or modulator meter: lays out its PeakMeterView below the caption and points
// it at the kernel's feedback values of its slot.

#include "PeakMeterView.h"
#include "UI/Controls/UIContainer.h"

class PeakMeterContainer : public UIContainer
{
public:
    PeakMeterContainer(ParameterUI* main, std::string title);

    void attach(juce::AudioProcessorValueTreeState& tree) override;
    void update() override { view.update(); }
    void setMainColor(juce::Colour colour) override;
    void resized() override;

    void setIsStereo(bool stereo) { view.setIsStereo(stereo); }
    void setForceAdapt(bool adapt) { view.setForceAdapt(adapt); }
    void setIsSymmetric(bool symmetric) { view.setIsSymmetric(symmetric); }
    void setIsDecibel(bool decibel) { view.setIsDecibel(decibel); }
    void setIsUp(bool up) { view.setIsUp(up); }

    PeakMeterView& getView() { return view; }

private:
    PeakMeterView view;
};
