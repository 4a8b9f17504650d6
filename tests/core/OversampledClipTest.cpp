#include "Common/ProcessBlock/Oversampling/Oversampler.h"
#include "Common/ProcessBlock/Waveshaper/ClipLanes.h"
#include "Common/Math/Lanes/InstructionSet.h"
#include "OversampledClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

// The high-rate clip rests its filters where nothing can be cut and catches up when the signal gets
// loud again: in calls of random lengths, through quiet and loud stretches and the clip switched off
// for a while, its output equals (to the bit) the input delayed by the latency minus the antialiased cut
// brought back by a round trip that never rests.
TEST(OversampledClip, RestingFiltersGiveTheSameOutputAsFiltersThatNeverRest)
{
    const size_t length = 20000;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> in(length);
    std::vector<bool> on(length);
    for (size_t i = 0; i < length; ++i)
    {
        // Loud (peaks 1.6) and quiet (peaks 0.3) stretches of uneven lengths; the clip off in one.
        const bool loud = (i / 700) % 3 == 1 || (i / 1300) % 4 == 2;
        const float tone = std::sin(0.05f * static_cast<float>(i));
        in[i] = (loud ? 1.2f : 0.2f) * tone + (loud ? 0.4f : 0.1f) * noise(random);
        on[i] = i < 9000 || i >= 11000;
    }
    for (int quality = 2; quality <= 4; ++quality)
    {
        OversampledClip clip(quality);
        clip.prepare(1, 4096);
        std::vector<float> out(in);
        std::uniform_int_distribution<size_t> shortLengths(1, 16), longLengths(17, 400);
        for (size_t start = 0; start < length;)
        {
            // Calls end where the clip is switched, so that each call has one setting.
            size_t n = std::min(random() % 2 == 0 ? shortLengths(random) : longLengths(random), length - start);
            for (size_t i = 1; i < n; ++i)
                if (on[start + i] != on[start])
                    n = i;
            clip.process(out.data() + start, 0, n, on[start]);
            start += n;
        }

        Oversampler trip(2, quality, ClipLanes::delay);
        trip.prepare(1);
        const auto cutOff = TELOMA_DISPATCH(ClipLanes, cutAntialiased);
        ClipLanes::Previous previous;
        std::vector<float> cut(length), high(Oversampler::capacity), scratch(2 * Oversampler::capacity + 2);
        for (size_t start = 0; start < length; start += trip.maxFrames())
        {
            const size_t n = std::min(trip.maxFrames(), length - start);
            trip.up(0, in.data() + start, n, high.data());
            cutOff(high.data(), n * trip.factor(), previous, scratch.data());
            for (size_t i = 0; i < n * trip.factor(); ++i)
                high[i] = on[start + i / trip.factor()] ? high[i] : 0.0f;
            trip.down(0, high.data(), n, cut.data() + start);
        }
        const auto delay = static_cast<size_t>(trip.latency());
        size_t mismatches = 0, clipped = 0;
        for (size_t i = 0; i < length; ++i)
        {
            const float expected = (i >= delay ? in[i - delay] : 0.0f) - cut[i];
            mismatches += out[i] != expected ? 1 : 0;
            clipped += cut[i] != 0.0f ? 1 : 0;
        }
        EXPECT_EQ(mismatches, 0u) << "quality " << quality;
        EXPECT_GT(clipped, length / 10) << "quality " << quality; // the loud stretches were cut
    }
}
