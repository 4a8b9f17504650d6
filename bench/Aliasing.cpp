// What the shaper and the clip fold back, per factory preset, sine and quality: -6 dBFS sines at 48 kHz
// rendered through the processor, and per case the strongest folded (inharmonic) component below
// 20 kHz relative to the fundamental and the signal-to-aliasing ratio. Every factory preset whose sound
// holds still under a steady sine is measured (no LFO and no sequencer running). The column "ref" is the
// brute-force reference: the same preset in Off at 384 kHz, decimated by 8 through a 513-tap Kaiser
// low-pass. The gate: in 8x every row's strongest folded component at least 3 dB below the reference's,
// or below -100 dB where the reference is lower.
// Usage: TELOMA_FACTORY_FOLDER=build/resources teloma_aliasing [PRESET ...]  (HOME pointing at a scratch
// folder); exits with 1 when a row misses the gate.

#include "../tests/common/Aliasing.h"
#include "Brantor2Processor.h"
#include "OfflineRender.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr size_t measured = 65536, settle = 24000;

// The preset's response to a -6 dBFS sine at `sampleRate`, mono, `frames` long.
std::vector<float> render(const char* preset, int quality, double frequency, double sampleRate, size_t frames)
{
    Brantor2Processor processor;
    if (!processor.getPresetManager().setPreset(preset, true))
        return {};
    processor.getProductKernel().setQuality(quality);
    juce::AudioBuffer<float> audio(1, static_cast<int>(frames));
    for (size_t i = 0; i < frames; ++i)
        audio.setSample(0, static_cast<int>(i),
                        0.5f * static_cast<float>(std::sin(2.0 * 3.141592653589793 * frequency *
                                                           static_cast<double>(i) / sampleRate)));
    OfflineRender::render(processor, audio, {sampleRate, 512, 120.0});
    return {audio.getReadPointer(0), audio.getReadPointer(0) + frames};
}

// The brute-force reference: Off at 8 times the rate, a 513-tap Kaiser low-pass (beta 12, cut at
// 22 kHz) and every eighth sample.
std::vector<float> bruteForce(const char* preset, double frequency)
{
    constexpr size_t taps = 513, factor = 8;
    const auto high = render(preset, 0, frequency, rate * factor, (settle + measured) * factor + taps);
    if (high.empty())
        return {};
    std::vector<double> h(taps);
    const double cut = 22000.0 / (rate * factor), centre = (taps - 1) / 2.0;
    double sum = 0.0;
    for (size_t i = 0; i < taps; ++i)
    {
        const double d = static_cast<double>(i) - centre, r = d / centre;
        const double sinc =
            d == 0.0 ? 2.0 * cut : std::sin(2.0 * 3.141592653589793 * cut * d) / (3.141592653589793 * d);
        h[i] = sinc * Aliasing::besselI0(12.0 * std::sqrt(1.0 - r * r));
        sum += h[i];
    }
    std::vector<float> out(settle + measured);
    for (size_t n = 0; n < out.size(); ++n)
    {
        double acc = 0.0;
        for (size_t i = 0; i < taps; ++i)
            acc += h[i] * high[n * factor + taps - 1 - i];
        out[n] = static_cast<float>(acc / sum);
    }
    return out;
}

// The factory presets whose sound holds still under a steady sine: no LFO and no sequencer running.
std::vector<std::string> stillPresets()
{
    Brantor2Processor processor;
    auto& library = processor.getPresetManager();
    std::vector<std::string> names;
    for (Preset* preset : library.getBuiltInPresets())
    {
        if (preset->isDefault() || !library.setPreset(preset))
            continue;
        bool moving = false;
        for (const char* id : {"Lfo1State", "Lfo2State", "SequencerState"})
            moving = moving || processor.getTreeState().getRawParameterValue(id)->load() > 0.5f;
        if (!moving)
            names.push_back(preset->name.toStdString());
    }
    return names;
}
} // namespace

int main(int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    std::vector<std::string> presets(argv + 1, argv + argc);
    if (presets.empty())
        presets = stillPresets();
    const double frequencies[] = {1003.7, 4111.1, 7919.3};
    const char* columns[] = {"Off", "2x", "4x", "8x", "16x", "ref"};
    constexpr int qualities = 5, eightTimes = 3;
    std::printf(
        "strongest folded component below 20 kHz (dB re fundamental) / signal-to-aliasing ratio (dB)\n");
    std::printf("%-20s %9s", "preset", "sine Hz");
    for (const char* c : columns)
        std::printf(" %15s", c);
    std::printf("  8x gate\n");
    int failed = 0, rows = 0;
    for (const std::string& preset : presets)
        for (double f : frequencies)
        {
            std::printf("%-20s %9.1f", preset.c_str(), f);
            std::vector<double> strongest;
            for (int column = 0; column <= qualities; ++column)
            {
                const auto out = column < qualities ? render(preset.c_str(), column, f, rate, settle + measured)
                                                    : bruteForce(preset.c_str(), f);
                if (out.empty())
                {
                    std::printf("\nno preset %s (factory folder?)\n", preset.c_str());
                    return 1;
                }
                const auto r = Aliasing::measure(out, measured, f, rate);
                strongest.push_back(r.strongestDb);
                std::printf(" %7.1f / %5.1f", r.strongestDb, r.signalToAliasDb);
                std::fflush(stdout);
            }
            const double reference = strongest.back(), eight = strongest[eightTimes];
            const bool pass = eight <= reference - 3.0 || (reference < -100.0 && eight < -100.0);
            std::printf("  %s\n", pass ? "ok" : "MISSED");
            failed += pass ? 0 : 1;
            ++rows;
        }
    std::printf("8x gate: %d of %d rows met\n", rows - failed, rows);
    return failed == 0 ? 0 : 1;
}
