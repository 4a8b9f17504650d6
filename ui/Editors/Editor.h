#pragma once
// The plug-in window built from a design: the header with its overlays, the page tabs and every page with
// its sections and controls, each control attached to the parameter tree; enable rules and control swaps
// follow the parameters at the next tick of one 60 Hz timer; the header's preset commands are relayed to
// the preset library and the processor.

#include "ContainerBuilder.h"
#include "LookAndFeel/CommonLookAndFeel.h"
#include "PluginDesign.h"
#include "Processors/PluginProcessor.h"
#include "UI/AudioDeviceNotice.h"
#include "UI/Controls/UIContainerDelegate.h"
#include "UI/Overlays/ControlEditorOverlay.h"
#include "UI/PageSelector.h"
#include "UI/PluginHeaderDelegate.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class PluginHeader;
class UIContainer;

class Editor : public juce::AudioProcessorEditor,
               public juce::AudioProcessorValueTreeState::Listener,
               public PluginHeaderDelegate,
               public UIContainerDelegate,
               public PageSelectorDelegate,
               public CommonLookAndFeel::Owner,
               public juce::Timer
{
public:
    Editor(PluginProcessor& processor, std::unique_ptr<PluginDesign> design,
           std::unique_ptr<ContainerBuilder> builder);
    ~Editor() override;

    // The first window's width for a design on a display whose user area has the given width (if any).
    static float firstWindowWidth(const PluginDesign& design, std::optional<float> displayWidth);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void parameterChanged(const juce::String& parameterId, float value) override;
    void onPageSelected(int index) override;
    void onRightClickOnControl(std::vector<ControlParameter> controls) override;

    float getParameterValue(int id) const;
    void setParameterValue(int id, float value);
    // The slot index of a tree parameter's identifier, or -1; allocates nothing (listeners run on the
    // audio thread).
    int parameterIndex(const juce::String& parameterId) const;
    void updatePresetsList();

    void onPresetDirectorySelected(PresetDirectory* directory) override;
    void onPresetSelected(Preset* preset) override;
    juce::String savePreset(Preset* preset) override;
    juce::String savePresetAs(const juce::String& name, const std::vector<juce::String>& categories) override;
    void deletePreset(Preset* preset) override;
    void onSelectedCategoriesChanged(const std::vector<juce::String>& categories) override;
    void onSearchStringChanged(const juce::String& text) override;
    void onPresetFav(Preset* preset) override;
    void onRandomize() override;
    void onUndo() override;
    void onRedo() override;
    void onPresetBrowserOpened() override;

    UIContainer* getContainer(int id) const;
    PluginDesign& getDesign() { return *design; }
    PluginHeader& getHeader() { return *header; }
    PageSelector& getPageSelector() { return *pageSelector; }
    ControlEditorOverlay& getControlEditorOverlay() { return *controlEditorOverlay; }
    AudioDeviceNotice& getAudioDeviceNotice() { return deviceNotice; }
    // This window's metrics, which every component inside it follows.
    const CommonLookAndFeel& getMetrics() const override { return metrics; }

protected:
    // Starts the parameter tree's calls into the editor, which come on the audio thread among others: the
    // most derived editor does this last in its constructor, once everything those calls touch is built.
    void startListening();
    // Stops the parameter tree's calls into the editor: the most derived editor does this first in its
    // destructor, since parameters change on other threads while it is being taken apart.
    void stopListening();

    PluginProcessor& processor;

private:
    void buildContainers(ContainerBuilder& builder);
    void colourDestinationMenus(const std::vector<Parameter*>& destinationSelectors);
    void initParameterGroups();
    void updateShownContainers();
    // True when the component and everything between it and the editor is visible.
    bool isShownInWindow(const juce::Component& component) const;
    void updateAllParameterGroups();
    void updateParameterGroup(ParameterGroup& group);
    void updateMutableGroup(MutableGroup& group);
    void setInitialSize();

    CommonLookAndFeel metrics;
    std::unique_ptr<PluginDesign> design;
    std::map<int, std::unique_ptr<UIContainer>> containers;
    PresetManager& presetManager;
    PluginHeader* header = nullptr;
    std::unique_ptr<PageSelector> pageSelector;
    std::unique_ptr<ControlEditorOverlay> controlEditorOverlay;
    AudioDeviceNotice deviceNotice;
    std::vector<ParameterGroup*> parameterGroups;
    std::vector<MutableGroup*> mutableGroups;
    const Preset* browserPreset = nullptr; // compared only: the preset the browser was last shown as chosen
    bool constructed = false;
    bool listening = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Editor)
};
