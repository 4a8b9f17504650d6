// The shipping processor as a host runs it: processBlock on 48 kHz stereo in 512-frame blocks with a
// playing transport and the host's automation, for the same three patches as the kernel cases, with
// the editor closed and open, the heavy and full patches in every quality. Each block first copies the host's
// input into the buffer, as a host's in-place processing does.

#include "../tests/common/BenchPatches.h"
#include "Brantor2Processor.h"
#include "OfflineRender.h"
#include "PerFrame.h"

#include <juce_events/juce_events.h>

#include <random>

namespace
{
using PerFrame::block;
using PerFrame::sampleRate;

enum class Patch
{
    defaults,
    heavy,
    full
};

void run(benchmark::State& state, Patch patch, int quality)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    Brantor2Processor processor;
    auto& tree = processor.getTreeState();
    // A host's automation reaches the processor as setValueNotifyingHost does, on the audio thread.
    const BenchPatches::Setter set = [&tree](const std::string& id, float value)
    {
        auto* parameter = tree.getParameter(id);
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
    };
    if (patch != Patch::defaults)
    {
        const auto table = BenchPatches::morphingTable();
        processor.getProductKernel().loadTableSamples(table.data(), table.size());
        (patch == Patch::heavy ? BenchPatches::heavy : BenchPatches::full)(set);
    }
    processor.setQuality(Qualities::at<Quality>(quality));
    OfflineRender::Renderer renderer;
    renderer.start(processor, 2, {sampleRate, static_cast<int>(block), BenchPatches::tempo});
    processor.getKernel().editorOpen = state.range(0) != 0;

    juce::AudioBuffer<float> input(2, static_cast<int>(block)), buffer(2, static_cast<int>(block));
    std::mt19937 generator(1);
    std::uniform_real_distribution<float> d(-0.7f, 0.7f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < input.getNumSamples(); ++i)
            input.setSample(c, i, d(generator));
    size_t rendered = 0;
    auto render = [&]
    {
        buffer.makeCopyOf(input, true);
        if (patch != Patch::defaults)
            BenchPatches::automate(set, rendered, sampleRate);
        renderer.process(buffer);
        rendered += block;
    };
    for (int warmUp = 0; warmUp < 200; ++warmUp)
        render();
    for (auto _ : state)
        render();
    renderer.finish();
    PerFrame::report(state, block);
}

void ProcessorDefaults(benchmark::State& state)
{
    run(state, Patch::defaults, 0);
}

void ProcessorHeavyPatch(benchmark::State& state)
{
    run(state, Patch::heavy, static_cast<int>(state.range(1)));
}

void ProcessorFullPatch(benchmark::State& state)
{
    run(state, Patch::full, static_cast<int>(state.range(1)));
}
// Each case with the editor closed and open, in the quality Off, 2x, 4x, 8x and 16x.
void cases(benchmark::internal::Benchmark* b)
{
    PerFrame::withMinimum(b)->ArgNames({"editor", "quality"})->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4}});
}
} // namespace

BENCHMARK(ProcessorDefaults)
    ->Apply([](auto* b) { PerFrame::withMinimum(b)->ArgName("editor")->Arg(0)->Arg(1); });
BENCHMARK(ProcessorHeavyPatch)->Apply(cases);
BENCHMARK(ProcessorFullPatch)->Apply(cases);
