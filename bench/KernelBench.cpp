// Renders the product kernel on 48 kHz stereo in 512-frame blocks and reports the time per stereo
// frame for four patches (the defaults, a heavy audio path, the same 24 dB quieter at the output and the
// full patch with all modulators), each with the editor closed and open, all but the defaults in every
// quality.

#include "../tests/common/BenchPatches.h"
#include "Brantor2DSPKernel.h"
#include "PerFrame.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
using PerFrame::block;
using PerFrame::sampleRate;

class Rig
{
public:
    Rig()
    {
        inputs.channelCount = outputs.channelCount = 2;
        std::mt19937 generator(1);
        std::uniform_real_distribution<float> d(-0.7f, 0.7f);
        for (auto* channel : {&left, &right})
        {
            channel->resize(block);
            for (auto& v : *channel)
                v = d(generator);
        }
        outLeft.resize(block);
        outRight.resize(block);
        inputs.channels = {left.data(), right.data()};
        outputs.channels = {outLeft.data(), outRight.data()};
    }

    BenchPatches::Setter setter()
    {
        return [this](const std::string& name, float value)
        {
            kernel.setParameter(static_cast<size_t>(kernel.getProductParameters().findParameter(name)->index),
                                value);
        };
    }

    void prepare(bool editorOpen)
    {
        kernel.init(2, sampleRate);
        kernel.setup();
        kernel.setBuffers({&inputs}, {&outputs});
        kernel.editorOpen = editorOpen;
    }

    // One block, with the transport moving on as a host's does; with automation, position sweeps all
    // frames each second and fold moves per sample.
    void render(bool automate)
    {
        if (automate)
            BenchPatches::automate(setter(), rendered, sampleRate);
        kernel.musicalContext.ppqPosition =
            static_cast<double>(rendered) / sampleRate * kernel.musicalContext.tempo / 60.0;
        kernel.process(block, 0, 0);
        rendered += block;
    }

    Brantor2DSPKernel kernel;

private:
    BufferList inputs, outputs;
    std::vector<float> left, right, outLeft, outRight;
    size_t rendered = 0;
};

void heavyPatch(Rig& rig)
{
    const auto table = BenchPatches::morphingTable();
    rig.kernel.loadTableSamples(table.data(), table.size());
    BenchPatches::heavy(rig.setter());
}

// The heavy path 24 dB quieter at the output: the final clip has nothing to cut.
void quietHeavyPatch(Rig& rig)
{
    heavyPatch(rig);
    rig.setter()("OutputGain", -24);
}

void fullPatch(Rig& rig)
{
    const auto table = BenchPatches::morphingTable();
    rig.kernel.loadTableSamples(table.data(), table.size());
    rig.kernel.musicalContext.tempo = BenchPatches::tempo;
    rig.kernel.transportState.isPlaying = true;
    BenchPatches::full(rig.setter());
}

void run(benchmark::State& state, void (*patch)(Rig&), bool automate, int quality)
{
    Rig rig;
    if (patch != nullptr)
        patch(rig);
    rig.kernel.setQuality(quality);
    rig.prepare(state.range(0) != 0);
    for (int warmUp = 0; warmUp < 200; ++warmUp)
        rig.render(automate);
    for (auto _ : state)
        rig.render(automate);
    PerFrame::report(state, block);
}

void Defaults(benchmark::State& state)
{
    run(state, nullptr, false, 0);
}

void HeavyPatch(benchmark::State& state)
{
    run(state, heavyPatch, true, static_cast<int>(state.range(1)));
}

void QuietHeavyPatch(benchmark::State& state)
{
    run(state, quietHeavyPatch, true, static_cast<int>(state.range(1)));
}

void FullPatch(benchmark::State& state)
{
    run(state, fullPatch, true, static_cast<int>(state.range(1)));
}

// Each case with the editor closed and open, in the quality Off, 2x, 4x, 8x and 16x.
void cases(benchmark::internal::Benchmark* b)
{
    PerFrame::withMinimum(b)->ArgNames({"editor", "quality"})->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4}});
}
} // namespace

BENCHMARK(Defaults)->Apply([](auto* b) { PerFrame::withMinimum(b)->ArgName("editor")->Arg(0)->Arg(1); });
BENCHMARK(HeavyPatch)->Apply(cases);
BENCHMARK(QuietHeavyPatch)->Apply(cases);
BENCHMARK(FullPatch)->Apply(cases);
