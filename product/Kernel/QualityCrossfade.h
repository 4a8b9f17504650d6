#pragma once
// The change from one quality (or one latency asked for) to another while audio plays: the new path runs
// unheard until its filters and delay lines hold the signal, then takes over within a few milliseconds.

#include "Common/ProcessBlock/Buffer.h"

#include <cstddef>

class QualityCrossfade
{
public:
    // What plays: the quality, and the samples its output waits to meet the latency the host was told.
    struct Mode
    {
        int quality = 0;
        int wait = 0;
        bool operator==(const Mode& other) const { return quality == other.quality && wait == other.wait; }
        bool operator!=(const Mode& other) const { return !(*this == other); }
    };

    // The audible part of a change at this rate: 3 ms.
    void init(double rate);
    // Plays the mode at once.
    void reset(Mode mode);

    // Start of a call of n frames: a mode other than the one playing starts the change to it, with
    // `warmUp` samples unheard.
    void begin(Mode wanted, size_t warmUp, size_t n);
    // End of the call: a change that has run its course is done.
    void end(size_t n);

    const Mode& playing() const { return current; }
    const Mode& target() const { return next; }
    bool changing() const { return current != next; }
    // work = work + (other - work) * the new mode's share, sample by sample.
    void mix(float* work, const float* other, size_t n) const;

private:
    Mode current, next;
    size_t elapsed = 0, warmUp = 0, fadeLength = 128;
    Buffer<float> share;
};
