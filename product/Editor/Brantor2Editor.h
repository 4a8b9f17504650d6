#pragma once
// The product's window: the generic editor built from the product design, plus what the design cannot
// say: the meters' styles, the table list and the table view on the kernel's table, the filter view's
// filter types and states, the sequencer editor's length, resolution, snap, randomness and reset, and the
// header's quality selector with both quality settings.

#include "Brantor2Processor.h"
#include "Editors/Editor.h"
#include "UI/Controls/Button/SimpleButtonContainerDelegate.h"
#include "UI/Controls/DropdownList/DropdownListContainerDelegate.h"
#include "UI/QualitySelectorDelegate.h"

#include <array>
#include <atomic>
#include <memory>

class CurveSequencerContainer;
class DoubleFilterContainer;
class TableEditorController;
class TableEditorOverlay;

class Brantor2Editor : public Editor,
                       public DropdownListContainerDelegate,
                       public SimpleButtonContainerDelegate,
                       public QualitySelectorDelegate
{
public:
    explicit Brantor2Editor(Brantor2Processor& processor);
    ~Brantor2Editor() override;

    void timerCallback() override;
    void resized() override;
    void parameterChanged(const juce::String& parameterId, float value) override;
    void onDropdownValueChanged(UIContainer* container, int index, std::string text) override;
    void onButtonClicked(UIContainer* container) override;
    void onQualityChosen(int index) override;
    void onRenderQualityChosen(int index) override;

    TableEditorOverlay& getTableEditor() { return *tableEditor; }
    TableEditorController& getTableEditorController() { return *tableEditorController; }

private:
    // The header's quality selector shows the processor's settings.
    void showQualities();
    // A parameter whose changes the sequencer editor takes at the next tick.
    struct WatchedParameter
    {
        int parameterId;
        std::atomic<float> value{0.0f};
        std::atomic<bool> changed{false};
    };

    void fillTableList();
    void styleContainers();

    Brantor2Processor& productProcessor;
    Brantor2DSPKernel& kernel;
    CurveSequencerContainer* sequencerContainer = nullptr;
    DoubleFilterContainer* filterView = nullptr;
    std::array<WatchedParameter, 4> watchedParameters;
    int lastTableIndex = 0;
    std::unique_ptr<TableEditorOverlay> tableEditor;
    std::unique_ptr<TableEditorController> tableEditorController;
};
