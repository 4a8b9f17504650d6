#include "Common/ProcessBlock/Oversampling/Oversampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

// Up, what runs between (here a plain delay of innerDelay top-rate samples) and back down, in calls of
// several lengths, is the input delayed by the reported latency within the passband ripple, for a tone at
// 17.8 kHz at 48 kHz (each trip from twice the host rate takes it at that rate).
TEST(Oversampler, RoundTripIsTheInputDelayedByTheLatency)
{
    struct Case
    {
        int first, last, innerDelay;
    };
    for (const Case c : {Case{1, 1, 0}, Case{1, 1, 3}, Case{1, 3, 0}, Case{1, 4, 0}, Case{2, 2, 1}, Case{2, 3, 2},
                         Case{2, 4, 1}})
    {
        SCOPED_TRACE(testing::Message() << "stages " << c.first << " to " << c.last << ", inner delay "
                                        << c.innerDelay);
        const double tone = 0.37 / static_cast<double>(1 << (c.first - 1));
        std::vector<float> in(8192);
        for (size_t i = 0; i < in.size(); ++i)
            in[i] = static_cast<float>(0.8 * std::sin(2.0 * 3.141592653589793 * tone * static_cast<double>(i)));
        Oversampler trip(c.first, c.last, c.innerDelay);
        trip.prepare(1);
        std::vector<float> out(in.size()), high(Oversampler::capacity);
        std::deque<float> between(static_cast<size_t>(c.innerDelay), 0.0f);
        const size_t lengths[] = {1, 7, trip.maxFrames(), 33};
        for (size_t start = 0, call = 0; start < in.size(); ++call)
        {
            const size_t n = std::min(lengths[call % 4], in.size() - start);
            trip.up(0, in.data() + start, n, high.data());
            for (size_t i = 0; i < n * trip.factor(); ++i)
            {
                between.push_back(high[i]);
                high[i] = between.front();
                between.pop_front();
            }
            trip.down(0, high.data(), n, out.data() + start);
            start += n;
        }
        const auto delay = static_cast<size_t>(trip.latency());
        double error = 0.0;
        for (size_t i = 1000; i < in.size(); ++i)
            error = std::max(error, std::abs(static_cast<double>(out[i]) - in[i - delay]));
        EXPECT_LT(error, 0.8 * 1e-4) << trip.factor() << "x, latency " << delay;
    }
}
