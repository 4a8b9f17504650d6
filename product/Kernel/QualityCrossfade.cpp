/*
 * Times a change in samples: warmUp samples unheard, then a linear fade of fadeLength samples. end
 * makes the target current once both have passed.
 */
#include "QualityCrossfade.h"

#include <algorithm>
#include <cmath>

void QualityCrossfade::init(double rate)
{
    // At 48 kHz, round(144.0) gives 144 samples; below about 21.3 kHz the 64-sample floor holds.
    fadeLength = static_cast<size_t>(std::max(64.0, std::round(0.003 * rate)));
}

void QualityCrossfade::reset(Mode mode)
{
    current = next = mode;
    elapsed = 0;
}

void QualityCrossfade::begin(Mode wanted, size_t warm, size_t n)
{
    // A mode asked for mid-change waits until this change ends.
    if (!changing() && wanted != current)
    {
        next = wanted;
        elapsed = 0;
        warmUp = warm;
    }
    if (!changing())
        return;
    const double start = static_cast<double>(elapsed) - static_cast<double>(warmUp);
    const double length = static_cast<double>(fadeLength);
    for (size_t i = 0; i < n; ++i)
        share[i] = static_cast<float>(std::clamp((start + static_cast<double>(i + 1)) / length, 0.0, 1.0));
}

void QualityCrossfade::end(size_t n)
{
    if (!changing())
        return;
    elapsed += n;
    if (elapsed >= warmUp + fadeLength)
        current = next;
}

void QualityCrossfade::mix(float* work, const float* other, size_t n) const
{
    for (size_t i = 0; i < n; ++i)
        work[i] += (other[i] - work[i]) * share[i];
}
