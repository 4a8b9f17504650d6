#include "Brantor2Processor.h"

#include "BinaryData.h"
#include "Brantor2Editor.h"
#include "QualityNames.h"
#include "SettingUndoableAction.h"

#include <algorithm>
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

Brantor2Processor::Brantor2Processor(Brantor2DSPKernel* k, Brantor2PresetManager* manager)
    : EffectProcessor(stereoBuses(), k, manager, "qrneteloma"), productKernel(*k),
      productPresetManager(*manager)
{
    manager->getProductParser().qualities = this;
}

juce::AudioProcessorEditor* Brantor2Processor::createEditor()
{
    return new Brantor2Editor(*this);
}

void Brantor2Processor::randomize()
{
    EffectProcessor::randomize(); // opens the undo transaction
    const int count = productPresetManager.getTableCount();
    const int index = count >= 2 ? std::rand() % count : 0;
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
    undoManager.perform(new SettingUndoableAction(
        [this](int index) { productPresetManager.loadTable(index); }, before, after));
}

static_assert(Qualities::count - 1 == OversampledStages::highestQuality, "a choice for every kernel quality");

Quality Brantor2Processor::getPlayingQuality() const
{
    return isNonRealtime() ? Qualities::offline(getQuality(), getRenderQuality()) : getQuality();
}

int Brantor2Processor::reportedLatency() const
{
    const Quality played = getQuality();
    return std::max(
        OversampledStages::latencyOf(Qualities::indexOf(played)),
        OversampledStages::latencyOf(Qualities::indexOf(Qualities::offline(played, getRenderQuality()))));
}

void Brantor2Processor::tellKernelTheQuality()
{
    productKernel.setQuality(Qualities::indexOf(getPlayingQuality()), reportedLatency());
}

void Brantor2Processor::setQualities(Quality newQuality, RenderQuality newRender)
{
    quality = newQuality;
    renderQuality = newRender;
    tellKernelTheQuality();
    setLatencySamples(reportedLatency());
}

void Brantor2Processor::setNonRealtime(bool isNonRealtime) noexcept
{
    EffectProcessor::setNonRealtime(isNonRealtime);
    // Told at every call, not only at a change: a quality chosen meanwhile on another thread is then
    // played from the next block whatever order the two threads ran in.
    tellKernelTheQuality();
}

void Brantor2Processor::chooseQuality(Quality newQuality)
{
    if (newQuality == getQuality())
        return;
    // A knob turned just before stays a step of its own.
    performAsUndoStep(new SettingUndoableAction([this](int q) { setQuality(Qualities::at<Quality>(q)); },
                                                Qualities::indexOf(getQuality()),
                                                Qualities::indexOf(newQuality)),
                      "HQ " + QualityNames::name(newQuality));
}

void Brantor2Processor::chooseRenderQuality(RenderQuality newRender)
{
    if (newRender == getRenderQuality())
        return;
    performAsUndoStep(
        new SettingUndoableAction([this](int r) { setRenderQuality(Qualities::at<RenderQuality>(r)); },
                                  Qualities::indexOf(getRenderQuality()), Qualities::indexOf(newRender)),
        "Render " + QualityNames::name(newRender));
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Brantor2Processor();
}
