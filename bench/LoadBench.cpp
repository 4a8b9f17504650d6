// Many instances in one process on one thread, as a busy DAW session runs them: 200 processors with
// every modulator on and both filters in the path, 48 kHz, blocks of 256 frames. Prints the share
// of one core they take. Usage: teloma_load_bench [INSTANCES]  (factory tables installed or
// TELOMA_FACTORY_FOLDER set)

#include "../tests/common/FullPatch.h"
#include "Brantor2Processor.h"
#include "OfflineRender.h"
#include "ThreadTime.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;
constexpr double seconds = 10.0;
} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const juce::ScopedJuceInitialiser_GUI juce;
    std::vector<std::unique_ptr<Brantor2Processor>> instances;
    std::vector<std::unique_ptr<OfflineRender::Renderer>> renderers;
    for (int i = 0; i < count; ++i)
    {
        instances.push_back(std::make_unique<Brantor2Processor>());
        if (!FullPatch::apply(*instances.back()))
        {
            std::cerr << "no factory content: install the plug-in or set TELOMA_FACTORY_FOLDER\n";
            return 1;
        }
        renderers.push_back(std::make_unique<OfflineRender::Renderer>());
        renderers.back()->start(*instances.back(), 2, {rate, block, 120.0});
    }

    // The noise is made before the clock starts; each call copies the next block of it in, as a host
    // hands over its input.
    constexpr int noiseBlocks = 61;
    juce::AudioBuffer<float> noise(2, block * noiseBlocks);
    juce::Random random(1);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < noise.getNumSamples(); ++i)
            noise.setSample(c, i, 0.25f * (random.nextFloat() - 0.5f));
    juce::AudioBuffer<float> buffer(2, block);
    const int blocks = static_cast<int>(seconds * rate / block);
    int next = 0;
    const double start = threadSeconds();
    for (int b = 0; b < blocks; ++b)
        for (auto& renderer : renderers)
        {
            for (int c = 0; c < 2; ++c)
                buffer.copyFrom(c, 0, noise, c, next * block, block);
            next = (next + 1) % noiseBlocks;
            renderer->process(buffer);
        }
    const double used = threadSeconds() - start;
    for (auto& renderer : renderers)
        renderer->finish();

    std::cout << count << " instances, full patch, 48 kHz, " << block
              << "-frame blocks: " << juce::String(100.0 * used / seconds, 1) << " % of one core ("
              << juce::String(used, 2) << " s of CPU for " << seconds
              << " s of audio; includes copying the input in)\n";
    return 0;
}
