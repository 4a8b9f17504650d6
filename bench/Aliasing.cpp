// What the shaper and the clip fold back, per factory preset, sine and quality: -6 dBFS sines at 48 kHz
// rendered through the processor, and per case the strongest folded (inharmonic) component below
// 20 kHz relative to the fundamental and the signal-to-aliasing ratio. The column "ref" is the
// brute-force reference: the same preset in Off at 384 kHz, decimated by 8 through a 513-tap Kaiser
// low-pass.
// Usage: TELOMA_FACTORY_FOLDER=build/resources teloma_aliasing  (HOME pointing at a scratch folder)

#include "../tests/common/Aliasing.h"
#include "Brantor2Processor.h"
#include "OfflineRender.h"

#include <juce_events/juce_events.h>

#include <cstdio>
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
} // namespace

int main()
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const char* presets[] = {"HARD", "FOLD", "HARMONICS WARMER"};
    const double frequencies[] = {1003.7, 4111.1, 7919.3};
    const char* columns[] = {"Off", "2x", "4x", "8x", "ref"};
    std::printf(
        "strongest folded component below 20 kHz (dB re fundamental) / signal-to-aliasing ratio (dB)\n");
    std::printf("%-18s %9s", "preset", "sine Hz");
    for (const char* c : columns)
        std::printf(" %15s", c);
    std::printf("\n");
    for (const char* preset : presets)
        for (double f : frequencies)
        {
            std::printf("%-18s %9.1f", preset, f);
            for (int column = 0; column < 5; ++column)
            {
                const auto out =
                    column < 4 ? render(preset, column, f, rate, settle + measured) : bruteForce(preset, f);
                if (out.empty())
                {
                    std::printf("\nno preset %s (factory folder?)\n", preset);
                    return 1;
                }
                const auto r = Aliasing::measure(out, measured, f, rate);
                std::printf(" %7.1f / %5.1f", r.strongestDb, r.signalToAliasDb);
                std::fflush(stdout);
            }
            std::printf("\n");
        }
    return 0;
}
