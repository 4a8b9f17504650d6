#pragma once
// The patches the speed measurements run, as parameter settings in user units, so that the kernel
// benchmark, the processor benchmark and the sound references set up exactly the same sound:
// a heavy audio path (64-frame table, both filters resonant) and the full patch (heavy path plus
// every modulator on, two destinations each, both LFOs locked to the beat), with per-block automation
// of the shaper's position and fold.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace BenchPatches
{
using Setter = std::function<void(const std::string& id, float value)>;

constexpr double tempo = 128.0;

// 64 frames of tanh curves of rising drive, to be loaded into the kernel's table.
inline std::vector<float> morphingTable(int frames = 64)
{
    std::vector<float> table;
    for (int f = 0; f < frames; ++f)
        for (int i = 0; i < 2048; ++i)
        {
            const float x = -1.0f + 2.0f * static_cast<float>(i) / 2047.0f;
            table.push_back(std::tanh((1.0f + 0.2f * static_cast<float>(f)) * x));
        }
    return table;
}

inline void heavy(const Setter& set)
{
    set("Filter1State", 1); // Pre high-pass, resonant
    set("Filter1Freq", 200);
    set("Filter1Res", 12);
    set("Filter2State", 2); // Post low-pass, resonant
    set("Filter2Freq", 6000);
    set("Filter2Res", 9);
    set("DCBlockerState", 1);
    set("HardClipState", 1);
}

// The heavy path plus every modulator; the host's transport must play at `tempo`.
inline void full(const Setter& set)
{
    heavy(set);
    for (const std::string lfo : {"Lfo1", "Lfo2"})
    {
        set(lfo + "State", 1);
        set(lfo + "SyncMode", 2); // Beat
        set(lfo + "TimeShape", 0.4f);
        set(lfo + "Smooth", 20);
        set(lfo + "Waveform", lfo == "Lfo1" ? 0.0f : 1.0f);
    }
    set("Lfo1Destination1", 6); // Filter1Freq
    set("Lfo1Amount1", 30);
    set("Lfo1Destination2", 2); // WaveshaperPosition
    set("Lfo1Amount2", 20);
    set("Lfo2Destination1", 14); // Lfo1FreeRate
    set("Lfo2Amount1", 40);
    set("Lfo2Destination2", 10); // Filter2Freq
    set("Lfo2Amount2", -25);
    set("EnvelopeFollowerState", 1);
    set("EnvelopeFollowerDestination1", 1); // InputGain
    set("EnvelopeFollowerAmount1", 20);
    set("EnvelopeFollowerDestination2", 21); // Lfo2FreeRate
    set("EnvelopeFollowerAmount2", 30);
    set("SequencerState", 1);
    set("SequencerRandomness", 40);
    for (int step = 1; step <= 8; ++step)
    {
        const std::string s = (step < 10 ? "SequencerStep0" : "SequencerStep") + std::to_string(step);
        set(s + "Value", 0.1f * static_cast<float>(step));
        set(s + "Curve", 4);
    }
    set("SequencerDestination1", 3); // WaveshaperFold
    set("SequencerAmount1", 50);
    set("SequencerDestination2", 4); // OutputGain
    set("SequencerAmount2", -20);
}

// Host automation before the block that starts at `frame`: the position sweeps every frame of the
// table each second and the fold swings at 2 Hz.
inline void automate(const Setter& set, size_t frame, double sampleRate)
{
    const double t = static_cast<double>(frame) / sampleRate;
    set("WaveshaperPosition", static_cast<float>(100.0 * (t - std::floor(t))));
    set("WaveshaperFold", static_cast<float>(80.0 * std::sin(2.0 * 3.141592653589793 * 2.0 * t)));
}
} // namespace BenchPatches
