/*
 * Feeds a PeakMeter calls of lengths shorter than, equal to and longer than its window, keeping
 * the whole history. After each call it checks the reading in decibels against the peak recomputed
 * from the last window of that history.
 */
#include "Common/ProcessBlock/Analysis/PeakMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

// The reading is the peak of exactly the last 1024 samples, whatever the lengths of the calls.
TEST(PeakMeter, ReadsThePeakOfTheLastWindowForAnyCallLength)
{
    PeakMeter meter(false);
    meter.init(1, 48000.0);
    std::mt19937 generator(7);
    std::uniform_real_distribution<float> level(0.0f, 1.0f);
    std::vector<float> all;
    for (size_t n : {1u, 63u, 64u, 65u, 500u, 1024u, 1500u, 3u, 4096u, 700u, 2u})
    {
        std::vector<float> x(n);
        for (size_t i = 0; i < n; ++i)
            x[i] = (i % 2 == 0 ? 1.0f : -1.0f) * level(generator) * level(generator);
        meter.process(static_cast<const float*>(x.data()), n, 0);
        all.insert(all.end(), x.begin(), x.end());
        float peak = 0.0f;
        // Until 1024 samples have been fed, the window is everything so far.
        for (size_t i = all.size() - std::min<size_t>(all.size(), PeakMeter::window); i < all.size(); ++i)
            peak = std::max(peak, std::fabs(all[i]));
        // Flooring the peak at 1e-6 keeps the expected reading at -120 dB instead of minus
        // infinity for silence.
        EXPECT_FLOAT_EQ(meter.getValue(0), 20.0f * std::log10(std::max(peak, 1e-6f))) << n;
    }
}
