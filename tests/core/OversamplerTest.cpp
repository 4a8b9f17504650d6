#include "Common/ProcessBlock/Oversampling/Oversampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Up and back down, in calls of several lengths, is the input delayed by the reported latency within
// the passband ripple, for a tone near the top of the band (17.8 kHz at 48 kHz).
TEST(Oversampler, RoundTripIsTheInputDelayedByTheLatency)
{
    std::vector<float> in(8192);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<float>(0.8 * std::sin(2.0 * 3.141592653589793 * 0.37 * static_cast<double>(i)));
    for (int stages = 1; stages <= 3; ++stages)
    {
        Oversampler trip(stages);
        trip.prepare(1);
        std::vector<float> out(in.size()), high(Oversampler::capacity);
        const size_t lengths[] = {1, 7, trip.maxFrames(), 33};
        for (size_t start = 0, call = 0; start < in.size(); ++call)
        {
            const size_t n = std::min(lengths[call % 4], in.size() - start);
            trip.up(0, in.data() + start, n, high.data());
            trip.down(0, high.data(), n, out.data() + start);
            start += n;
        }
        const auto delay = static_cast<size_t>(trip.latency());
        double error = 0.0;
        for (size_t i = 1000; i < in.size(); ++i)
            error = std::max(error, std::abs(static_cast<double>(out[i]) - in[i - delay]));
        EXPECT_LT(error, 0.8 * 0.005) << trip.factor() << "x, latency " << delay;
    }
}
