#include "../common/Aliasing.h"
#include "../common/BenchPatches.h"
#include "KernelRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
constexpr const char* qualityNames[] = {"Off", "2x", "4x", "8x", "16x"};

// Gain of out against in delayed by `delay`: its projection on the delayed input (a wrong delay
// turns the phase and lowers it), from `from` on.
double alignedGain(const std::vector<float>& in, const std::vector<float>& out, size_t delay, size_t from)
{
    double cross = 0.0, power = 0.0;
    for (size_t i = from; i < out.size(); ++i)
    {
        cross += static_cast<double>(out[i]) * in[i - delay];
        power += static_cast<double>(in[i - delay]) * in[i - delay];
    }
    return cross / power;
}

double largestStep(const std::vector<float>& x)
{
    double step = 0.0;
    for (size_t i = 1; i < x.size(); ++i)
        step = std::max(step, std::abs(static_cast<double>(x[i]) - x[i - 1]));
    return step;
}
} // namespace

// At most 64 samples up to 8x and 96 in 16x, at any rate (the latency counts host samples).
TEST(KernelQuality, LatencyGrowsWithTheQualityAndStaysWithinBounds)
{
    Brantor2DSPKernel kernel;
    EXPECT_EQ(kernel.getQuality(), 0);
    EXPECT_EQ(kernel.getLatency(), 0);
    int previous = 0;
    for (int q = 1; q <= OversampledStages::highestQuality; ++q)
    {
        kernel.setQuality(q);
        EXPECT_EQ(kernel.getQuality(), q);
        EXPECT_GT(kernel.getLatency(), previous);
        EXPECT_LE(kernel.getLatency(), q <= 3 ? 64 : 96) << qualityNames[q];
        previous = kernel.getLatency();
    }
    kernel.setQuality(0);
    EXPECT_EQ(kernel.getLatency(), 0);
}

// A straight-line table, no filter, no DC blocker: fully wet the output is the input delayed by the
// reported latency, and half wet the delayed dry signal adds to it in phase (no comb), within 0.15 dB
// from 20 Hz to 18 kHz. The clip stays on (its round trip is in the path), the signal below it.
TEST(KernelQuality, StraightLinePassesTheBandDelayedByTheLatency)
{
    struct Case
    {
        double rate;
        float mix;
    };
    for (const Case c :
         {Case{44100.0, 100.0f}, Case{48000.0, 100.0f}, Case{44100.0, 50.0f}, Case{48000.0, 50.0f}})
        for (int quality = 0; quality <= OversampledStages::highestQuality; ++quality)
        {
            KernelRig rig;
            rig.neutral();
            rig.set("HardClipState", 1);
            rig.set("DryWet", c.mix);
            rig.kernel.setQuality(quality);
            rig.prepare(c.rate);
            const auto delay = static_cast<size_t>(rig.kernel.getLatency());
            for (double f : {20.0, 100.0, 1000.0, 5000.0, 10000.0, 15000.0, 17000.0, 18000.0})
            {
                const auto in = KernelRig::sine(f, c.rate, static_cast<size_t>(c.rate / 2), 0.5f);
                const double gain = alignedGain(in, rig.renderMono(in), delay, 4096);
                EXPECT_NEAR(20.0 * std::log10(std::abs(gain)), 0.0, 0.15)
                    << qualityNames[quality] << " at " << c.rate << " Hz, mix " << c.mix << ", " << f
                    << " Hz";
            }
        }
}

// A sine clipped hard by the shaper's clamp (the input 6 dB above it): in 8x what folds back below
// 20 kHz is at least 30 dB weaker than at the host rate.
TEST(KernelQuality, EightTimesFoldsBackFarLessThanOff)
{
    double strongest[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        KernelRig rig;
        rig.set("InputGain", 12);
        rig.kernel.setQuality(i == 0 ? 0 : 3);
        rig.prepare(48000);
        const auto in = KernelRig::sine(4111.1, 48000, 8192 + 32768, 0.5f);
        strongest[i] = Aliasing::measure(rig.renderMono(in), 32768, 4111.1, 48000).strongestDb;
    }
    EXPECT_GT(strongest[0], -40.0); // the host rate folds back plainly
    EXPECT_LE(strongest[1], strongest[0] - 30.0) << strongest[0] << " " << strongest[1];
}

// The full patch plays a quiet low sine (its output moves little from one sample to the next) while
// the quality changes every few blocks, through every change of quality: the output stays finite, and
// neither its level nor its largest step from one sample to the next exceeds what the qualities give
// played steadily (a switch makes no click).
TEST(KernelQuality, SwitchingWhilePlayingIsFiniteAndMakesNoClick)
{
    const std::vector<int> sequence{0, 3, 1, 4, 2, 0, 2, 3, 0, 4, 1, 3, 2, 1, 0};
    constexpr size_t block = 256, blocksPerQuality = 6;
    const auto in = KernelRig::sine(110.0, 48000, block * blocksPerQuality * sequence.size(), 0.1f);
    const auto render = [&](bool switching, int steady)
    {
        KernelRig rig;
        const auto table = BenchPatches::morphingTable();
        rig.kernel.loadTableSamples(table.data(), table.size());
        rig.kernel.musicalContext.tempo = BenchPatches::tempo;
        rig.kernel.transportState.isPlaying = true;
        BenchPatches::full([&](const std::string& id, float v) { rig.set(id, v); });
        rig.kernel.setQuality(switching ? sequence[0] : steady);
        rig.prepare(48000);
        // init() seeds the C library's generator from the clock, and the sequencer draws its random
        // steps' seed from it when the blocks are set up: seed it and set them up again, so that every
        // render has the same steps whenever it runs.
        std::srand(1);
        rig.kernel.setup();
        std::vector<float> out(in.size());
        std::vector<float> part(block);
        for (size_t b = 0; b * block < in.size(); ++b)
        {
            if (switching)
                rig.kernel.setQuality(sequence[b / blocksPerQuality]);
            std::copy(in.begin() + static_cast<long>(b * block),
                      in.begin() + static_cast<long>((b + 1) * block), part.begin());
            const auto rendered = rig.render(part, part, block)[0];
            std::copy(rendered.begin(), rendered.end(), out.begin() + static_cast<long>(b * block));
        }
        return out;
    };
    double steadyStep = 0.0, steadyPeak = 0.0;
    for (int q = 0; q <= OversampledStages::highestQuality; ++q)
    {
        const auto out = render(false, q);
        steadyStep = std::max(steadyStep, largestStep(out));
        for (float v : out)
            steadyPeak = std::max(steadyPeak, std::abs(static_cast<double>(v)));
    }
    const auto out = render(true, 0);
    for (float v : out)
    {
        ASSERT_TRUE(std::isfinite(v));
        EXPECT_LE(std::abs(v), steadyPeak * 1.05);
    }
    EXPECT_LE(largestStep(out), steadyStep * 1.1) << steadyStep;
}

// With the clip on, no sample leaves the plug-in non-finite in any quality, even in the block where
// the input held NaN and infinities (HQ Off's clip holds this as a matter of course; the oversampled
// clip gives back the delayed input minus what it cuts off, where a NaN would pass).
TEST(KernelQuality, TheClipKeepsEveryOutputFiniteWhenTheInputIsNot)
{
    for (int quality = 0; quality <= OversampledStages::highestQuality; ++quality)
    {
        SCOPED_TRACE(quality);
        KernelRig rig;
        const auto table = KernelRig::linearTable();
        rig.kernel.loadTableSamples(table.data(), table.size());
        rig.set("DryWet", 60);
        rig.set("HardClipState", 1);
        rig.kernel.setQuality(quality);
        rig.prepare(48000);
        auto bad = KernelRig::noise(512, 0.5f);
        bad[10] = std::numeric_limits<float>::quiet_NaN();
        bad[20] = std::numeric_limits<float>::infinity();
        bad[30] = -std::numeric_limits<float>::infinity();
        for (const auto& in : {bad, KernelRig::noise(512, 0.5f, 2)})
            for (float v : rig.renderMono(in))
                ASSERT_TRUE(std::isfinite(v));
    }
}

// With the clip on, no output sample passes full scale in any quality, whatever the input: sines from the
// bass to just below the host's Nyquist, the drive (InputGain +24 dB, OutputGain +12 dB) and the
// reverse, fully and partly wet, through a straight and a harsh curve and a resonant Post filter; and loud
// noise. The band-limited clip overshoots by up to several dB where nothing holds it.
TEST(KernelQuality, TheClipHoldsFullScaleInEveryQuality)
{
    struct Drive
    {
        float input, output;
    };
    const auto harsh = KernelRig::noise(2048, 1.0f, 11);
    for (int quality = 0; quality <= OversampledStages::highestQuality; ++quality)
        for (const bool harshCurve : {false, true})
            for (const Drive drive : {Drive{24.0f, 12.0f}, Drive{6.0f, 24.0f}})
                for (const float mix : {100.0f, 60.0f})
                {
                    KernelRig rig;
                    if (harshCurve)
                        rig.kernel.loadTableSamples(harsh.data(), harsh.size());
                    rig.set("HardClipState", 1);
                    rig.set("InputGain", drive.input);
                    rig.set("OutputGain", drive.output);
                    rig.set("DryWet", mix);
                    rig.set("Filter2State", 2); // Post, resonant low-pass
                    rig.set("Filter2Freq", 9000);
                    rig.set("Filter2Res", 12);
                    rig.kernel.setQuality(quality);
                    rig.prepare(48000);
                    std::vector<std::vector<float>> inputs{KernelRig::noise(4800, 1.0f, 3)};
                    for (double f : {60.0, 1000.0, 5000.0, 10000.0, 15000.0, 20000.0, 23900.0})
                        inputs.push_back(KernelRig::sine(f, 48000, 4800, 0.5f));
                    float peak = 0.0f;
                    for (const auto& in : inputs)
                        for (float v : rig.renderMono(in))
                            peak = std::max(peak, std::abs(v));
                    EXPECT_LE(peak, 1.0f)
                        << qualityNames[quality] << (harshCurve ? ", harsh curve" : "") << ", drive "
                        << drive.input << "/" << drive.output << " dB, mix " << mix;
                }
}

// The latency a host is told is the longer of two qualities' (the one it plays and the one it renders
// offline in): asked for beside the quality, every quality delays an impulse by exactly that, through
// a straight-line table, the clip and a half-wet mix.
TEST(KernelQuality, AnImpulseIsDelayedByTheLatencyAskedForInEveryQuality)
{
    const int highest = OversampledStages::highestQuality;
    for (int quality = 0; quality <= highest; ++quality)
        for (int other = 0; other <= highest; ++other)
        {
            SCOPED_TRACE(std::to_string(quality) + " padded to " + std::to_string(other));
            const int latency =
                std::max(OversampledStages::latencyOf(quality), OversampledStages::latencyOf(other));
            KernelRig rig;
            const auto table = KernelRig::linearTable();
            rig.kernel.loadTableSamples(table.data(), table.size());
            rig.neutral();
            rig.set("HardClipState", 1);
            rig.set("DryWet", 50);
            rig.kernel.setQuality(quality, latency);
            rig.prepare(48000);
            EXPECT_EQ(rig.kernel.getLatency(), latency);
            std::vector<float> impulse(1024, 0.0f);
            constexpr size_t at = 100;
            impulse[at] = 0.5f;
            const auto out = rig.renderMono(impulse, 256);
            const auto peak = std::max_element(out.begin(), out.end(),
                                               [](float a, float b) { return std::abs(a) < std::abs(b); });
            EXPECT_EQ(peak - out.begin() - static_cast<long>(at), latency);
            EXPECT_NEAR(*peak, 0.5f, 0.05f);
        }
}
