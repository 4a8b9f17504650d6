/*
 * Builds the stereo effect around the product's kernel and preset manager, and makes table and
 * quality changes undoable steps. Each step passes a setter defined here, with the values before
 * and after, to a SettingUndoableAction that the undo manager performs.
 */
#include "Brantor2Processor.h"

#include "BinaryData.h"
#include "Brantor2Editor.h"
#include "QualityNames.h"
#include "SettingUndoableAction.h"

#include <cstdlib>

juce::AudioProcessor::BusesProperties Brantor2Processor::stereoBuses()
{
    return BusesProperties()
        .withInput("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput("Output", juce::AudioChannelSet::stereo(), true);
}

Brantor2Processor::Brantor2Processor()
    : Brantor2Processor(new Brantor2DSPKernel(),
                        new Brantor2PresetManager({BinaryData::FactoryPresets_zip,
                                                   static_cast<size_t>(BinaryData::FactoryPresets_zipSize)},
                                                  new Brantor2PresetParser()))
{
}

// The references let the methods here reach the product's own interfaces.
Brantor2Processor::Brantor2Processor(Brantor2DSPKernel* k, Brantor2PresetManager* manager)
    : EffectProcessor(stereoBuses(), k, manager, "qrneteloma"), productKernel(*k),
      productPresetManager(*manager)
{
}

juce::AudioProcessorEditor* Brantor2Processor::createEditor()
{
    return new Brantor2Editor(*this);
}

void Brantor2Processor::randomize()
{
    EffectProcessor::randomize(); // opens the undo transaction
    const int count = productPresetManager.getTableCount();
    // With fewer than two tables the index is 0; otherwise rand() % count picks among all
    // positions.
    const int index = count >= 2 ? std::rand() % count : 0;
    // The change is performed without a new transaction, so undo takes it back together with the
    // randomized parameters.
    performTableChange(productPresetManager.getCurrentTableIndex(), index);
}

void Brantor2Processor::selectTable(int index)
{
    changeTable(productPresetManager.getCurrentTableIndex(), index);
}

void Brantor2Processor::changeTable(int before, int after)
{
    // A knob turned just before stays a step of its own.
    writeParametersToTree();
    undoManager.beginNewTransaction();
    performTableChange(before, after);
}

void Brantor2Processor::performTableChange(int before, int after)
{
    // The action is handed the loading step and both positions; loadTable ignores any position
    // outside the list.
    undoManager.perform(new SettingUndoableAction(
        [this](int index) { productPresetManager.loadTable(index); }, before, after));
}

void Brantor2Processor::setQuality(int quality)
{
    productKernel.setQuality(juce::jlimit(0, QualityNames::count - 1, quality));
    // The host is told the kernel's latency after every setting, undo and redo included.
    setLatencySamples(productKernel.getLatency());
}

void Brantor2Processor::chooseQuality(int quality)
{
    if (quality == getQuality())
        return;
    undoManager.beginNewTransaction();
    undoManager.perform(new SettingUndoableAction([this](int q) { setQuality(q); }, getQuality(), quality));
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Brantor2Processor();
}
