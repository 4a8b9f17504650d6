#include "Common/Math/FastMath.h"
#include "Common/Math/Accelerate/SignalProcessing.h"
#include "Common/ProcessBlock/Mix/Gain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

TEST(FastMath, ExpWithinTwoTenMillionthsOfTheLibrary)
{
    double worst = 0.0;
    for (double x = -87.0; x <= 88.0; x += 1.0e-4)
    {
        const auto f = static_cast<float>(x);
        const double exact = std::exp(static_cast<double>(f));
        worst = std::max(worst, std::fabs(FastMath::exp(f) - exact) / exact);
    }
    EXPECT_LT(worst, 2.0e-7);
    EXPECT_EQ(FastMath::exp(0.0f), 1.0f);
    EXPECT_EQ(FastMath::exp(-1000.0f), FastMath::exp(-87.0f)); // held inside its range
}

// Gains from -100 to +100 dB against the library's exp of the same argument (the dB value is first
// rounded to a multiple of 2^-16 or finer by (dB + 100) - 100, so that 0 dB gives exactly 1).
TEST(FastMath, GainsWithinTwoTenMillionthsOfTheLibrary)
{
    double worst = 0.0;
    for (double db = -100.0; db <= 100.0; db += 1.0e-3)
    {
        const auto g = static_cast<float>(db);
        const double exact = std::exp(static_cast<double>(((g + 100.0f) - 100.0f) * 0.11512925464970002f));
        worst = std::max(worst, std::fabs(Gain::dbToFactor(g) - exact) / exact);
    }
    EXPECT_LT(worst, 2.0e-7);
    EXPECT_EQ(Gain::dbToFactor(0.0f), 1.0f);
}

TEST(FastMath, Cos2PiWithinTwoTenMillionthsOfTheLibrary)
{
    double worst = 0.0;
    for (double x = -4.0; x <= 4.0; x += 1.0e-6)
    {
        const auto f = static_cast<float>(x);
        worst = std::max(worst, std::fabs(FastMath::cos2pi(f) - std::cos(2.0 * 3.141592653589793 * f)));
    }
    EXPECT_LT(worst, 2.0e-7);
}

// The vector lanes and the scalar tail of a loop compute the same numbers.
TEST(FastMath, LanesAgreeWithScalarCode)
{
    std::mt19937 generator(4);
    std::uniform_real_distribution<float> d(-20.0f, 20.0f);
    std::vector<float> x(1027), lanes(x.size()), scalar(x.size());
    for (auto& v : x)
        v = d(generator);
    Lanes::forEach(x.size(),
                   [&](auto lane, size_t i)
                   {
                       using V = decltype(lane);
                       const V v = Lanes::load<V>(x.data() + i);
                       Lanes::store(lanes.data() + i, FastMath::exp(v) + FastMath::cos2pi(v * 0.1f));
                   });
    for (size_t i = 0; i < x.size(); ++i)
        scalar[i] = FastMath::exp(x[i]) + FastMath::cos2pi(x[i] * 0.1f);
    EXPECT_EQ(lanes, scalar);
}

TEST(FastMath, FloorIsExact)
{
    for (double x :
         {-2.5, -2.0, -1e-300, 0.0, 1e-300, 0.999999999, 1.0, 3.5, 4503599627370497.0, -4503599627370497.0})
        EXPECT_EQ(FastMath::floor(x), std::floor(x)) << x;
}

// Four samples per step give the one-pole recursion's output to rounding, at any length.
TEST(FastMath, OnePoleInStepsOfFourFollowsTheRecursion)
{
    std::mt19937 generator(5);
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    for (size_t n : {1u, 3u, 4u, 517u})
    {
        std::vector<float> x(n);
        for (auto& v : x)
            v = d(generator);
        std::vector<float> y = x;
        float state = 0.3f, reference = 0.3f;
        SignalProcessing::onePole(y.data(), n, 0.02f, state);
        for (size_t i = 0; i < n; ++i)
        {
            reference = reference * 0.98f + x[i] * 0.02f;
            EXPECT_NEAR(y[i], reference, 1e-6f) << n << " " << i;
        }
        EXPECT_NEAR(state, reference, 1e-6f);
    }
}
