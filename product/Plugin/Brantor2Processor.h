#pragma once
// The product's processor: the product kernel, its preset and table library, the buses, the
// randomisation of parameters and table, the quality setting and the editor.

#include "Brantor2DSPKernel.h"
#include "Brantor2PresetManager.h"
#include "Processors/EffectProcessor.h"

class Brantor2Processor : public EffectProcessor
{
public:
    Brantor2Processor();

    Brantor2DSPKernel& getProductKernel() { return productKernel; }
    Brantor2PresetManager& getProductPresetManager() { return productPresetManager; }

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;
    void randomize() override;
    // Chooses a table as one undoable step, from the current one or from the one given.
    void selectTable(int index);
    void changeTable(int before, int after);

    // The quality setting (0 "Off", 1 "2x", 2 "4x", 3 "8x"; not a host parameter): the kernel's
    // oversampling, with its latency reported to the host. Message thread.
    int getQuality() const { return productKernel.getQuality(); }
    void setQuality(int quality);
    // Chooses a quality as one undoable step.
    void chooseQuality(int quality);

private:
    Brantor2Processor(Brantor2DSPKernel* kernel, Brantor2PresetManager* presetManager);
    static BusesProperties stereoBuses();
    // A table change as a step of the undo transaction already open.
    void performTableChange(int before, int after);

    Brantor2DSPKernel& productKernel;
    Brantor2PresetManager& productPresetManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Brantor2Processor)
};
