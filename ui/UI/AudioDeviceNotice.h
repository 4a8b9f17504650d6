#pragma once
// In the Standalone, a notice over the window while no audio device runs (no block processed for a
// second: no device chosen, none found, or stopped), saying where to choose one; it goes as soon as
// blocks arrive.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class AudioDeviceNotice : public juce::Component
{
public:
    static constexpr double silenceSeconds = 1.0;
    static constexpr const char* text =
        "No audio device is running: choose one in Options > Audio/MIDI Settings...";

    AudioDeviceNotice();

    // Called on the editor's clock: `blocks` counts the blocks processed so far, `now` is in seconds.
    void update(bool standalone, std::uint64_t blocks, double now);

    void paint(juce::Graphics& g) override;

private:
    std::uint64_t lastBlocks = 0;
    double lastChange = -1.0;
};
