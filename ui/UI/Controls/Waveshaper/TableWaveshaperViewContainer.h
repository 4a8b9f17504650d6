#pragma once
// The waveshaper's central display: the table view with a vertical position slider at its right, a
// horizontal fold slider below it, the fold mode switch over its corner and the "3D"/"2D" toggle.

#include "LookAndFeel/ButtonLookAndFeel.h"
#include "PenButton.h"
#include "TableWaveshaperWindow.h"
#include "UI/Controls/OnOff/OnOffContainer.h"
#include "UI/Controls/Slider/SliderContainer.h"

#include <atomic>
#include <functional>
#include <vector>

class TableWaveshaperViewContainer : public UIContainer
{
public:
    TableWaveshaperViewContainer(Parameter* position, Parameter* fold, Parameter* foldMode,
                                 std::string title);
    ~TableWaveshaperViewContainer() override;

    // The product kernel's table display (points, frame count) and flags: a new table and the stored
    // view mode (which the toggle takes over).
    void setTableData(const std::atomic<float>* display, const std::atomic<int>* frameCount,
                      std::atomic<bool>* tableChanged, std::atomic<bool>* viewModeFlag);
    // What brings the display of the frames the view draws up to date (see TableWaveshaperWindow).
    void setDisplayRefresh(std::function<bool(const std::vector<int>&)> refresh);

    void attach(juce::AudioProcessorValueTreeState& tree) override;
    void update() override;
    void setMainColor(juce::Colour colour) override;
    void resized() override;

    // The pen button's action: opening the table editor.
    std::function<void()> onDraw;

    TableWaveshaperWindow& getWindow() { return window; }
    PenButton& getPenButton() { return penButton; }
    juce::ToggleButton& getViewToggle() { return viewToggle; }

protected:
    std::vector<ControlParameter> getControlParameters() override;

private:
    void updateVisualisationMode();

    Parameter* positionParameter;
    Parameter* foldParameter;
    TableWaveshaperWindow window;
    SliderContainer positionSlider;
    SliderContainer foldSlider;
    OnOffContainer foldModeSwitch;
    ButtonLookAndFeel toggleLookAndFeel;
    juce::ToggleButton viewToggle;
    PenButton penButton;
    std::atomic<bool>* viewModeFlag = nullptr;
};
