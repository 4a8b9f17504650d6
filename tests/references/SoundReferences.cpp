/*
 * Lists one sound-reference case for each factory preset, plus four bench patches. It renders a
 * case offline through a fresh processor, with a demo clip as input, and keeps every stride-th
 * frame. It also reads and writes those decimated renders as stereo WAV files. In render, the
 * generator seed and the kernel setup come after the renderer starts, so repeated runs give the
 * same sound.
 */
#include "SoundReferences.h"

#include "../common/BenchPatches.h"
#include "../common/FullPatch.h"
#include "Brantor2Processor.h"
#include "DemoClip.h"
#include "FactoryPresetDefinitions.h"
#include "OfflineRender.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdlib>

namespace SoundReferences
{
std::vector<Case> cases()
{
    std::vector<Case> list;
    for (const auto& definition : factoryPresetDefinitions())
        list.push_back(
            {"preset " + juce::String(definition.name), juce::String(definition.name).toUpperCase()});
    // An empty preset string makes render skip the preset load.
    list.push_back({"patch defaults", {}});
    list.push_back({"patch heavy", {}, Case::Patch::heavy});
    list.push_back({"patch full", {}, Case::Patch::full});
    list.push_back({"patch realtime", {}, Case::Patch::realtime});
    return list;
}

bool render(const Case& c, juce::AudioBuffer<float>& kept)
{
    Brantor2Processor processor;
    const BenchPatches::Setter set = [&processor](const std::string& id, float value)
    {
        auto* parameter = processor.getTreeState().getParameter(id);
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
    };
    if (c.preset.isNotEmpty() && !processor.getPresetManager().setPreset(c.preset, true))
        return false;
    // Only the realtime patch applies the full patch; heavy and full instead load the morphing
    // table, run their bench setter and are automated block by block.
    if (c.patch == Case::Patch::realtime && !FullPatch::apply(processor))
        return false;
    const bool automated = c.patch == Case::Patch::heavy || c.patch == Case::Patch::full;
    if (automated)
    {
        const auto table = BenchPatches::morphingTable();
        processor.getProductKernel().loadTableSamples(table.data(), table.size());
        (c.patch == Case::Patch::heavy ? BenchPatches::heavy : BenchPatches::full)(set);
    }

    OfflineRender::Renderer renderer;
    if (!renderer.start(processor, 2, {sampleRate, blockSize, BenchPatches::tempo}))
        return false;
    // The sequencer's random step offsets come from the C library's generator, seeded from the clock
    // when the processor is prepared: seed it and set the blocks up again so that every run is the same.
    std::srand(1);
    processor.getKernel().setup();

    juce::AudioBuffer<float> audio = DemoClip::make(sampleRate, renderedFrames / sampleRate);
    for (int start = 0; start < renderedFrames; start += blockSize)
    {
        if (automated)
            BenchPatches::automate(set, static_cast<size_t>(start), sampleRate);
        // Each block is a view into the clip, so the clip is processed in place; the last block is
        // shorter when renderedFrames is not a multiple of blockSize.
        juce::AudioBuffer<float> block(audio.getArrayOfWritePointers(), 2, start,
                                       std::min(blockSize, renderedFrames - start));
        renderer.process(block);
    }
    renderer.finish();

    // Frame i of the kept buffer is frame i * stride of the render, which is how the test turns a
    // differing sample back into a frame.
    kept.setSize(2, renderedFrames / stride);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < kept.getNumSamples(); ++i)
            kept.setSample(ch, i, audio.getSample(ch, i * stride));
    return true;
}

juce::File fileFor(const juce::File& folder, const Case& c)
{
    return folder.getChildFile(c.name + ".wav");
}

bool read(const juce::File& file, juce::AudioBuffer<float>& audio)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(file.createInputStream().release(), true));
    if (reader == nullptr || reader->numChannels != 2)
        return false;
    audio.setSize(2, static_cast<int>(reader->lengthInSamples));
    return reader->read(&audio, 0, audio.getNumSamples(), 0, true, true);
}

bool write(const juce::File& file, const juce::AudioBuffer<float>& audio)
{
    // A file output stream writes after any old contents, so the old file is removed first.
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(file.createOutputStream().release(), sampleRate, 2, 32, {}, 0));
    return writer != nullptr && writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
}
} // namespace SoundReferences
