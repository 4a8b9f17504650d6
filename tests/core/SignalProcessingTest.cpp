/*
 * Checks the vector math helpers against hand-computed values or a long double reference, and
 * checks the Gain, Smooth and DryWet blocks built on them. Filter tests feed calls of several
 * lengths through carried BiquadState histories. They also compare the AVX2 path with the
 * baseline.
 */
#include "Common/Math/Accelerate/SignalProcessing.h"
#include "Common/Math/Accelerate/BiquadState.h"
#include "Common/Math/Lanes/InstructionSet.h"
#include "Common/ProcessBlock/Mix/DryWet.h"
#include "Common/ProcessBlock/Mix/Gain.h"
#include "Common/ProcessBlock/Smooth/Smooth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include <vector>

using namespace SignalProcessing;

TEST(SignalProcessing, TableReadHoldsTheEnds)
{
    const float table[] = {1, 2, 4};
    // Positions are read with linear interpolation and clamped to the ends: 1.75 gives 2 + 0.75 *
    // (4 - 2) = 3.5.
    const float positions[] = {-5.0f, 0.0f, 0.5f, 1.75f, 2.0f, 9.0f};
    float out[6];
    tableRead(positions, table, 3, out, 6);
    const float expected[] = {1, 1, 1.5f, 3.5f, 4, 4};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
}

// The residual is what the clip cuts off, in the vector lanes and in the samples after them, and the
// answer says whether there was any.
TEST(SignalProcessing, ClipResidualIsWhatTheClipCutsOff)
{
    struct Case
    {
        std::vector<float> in, residual;
        bool cut;
    };
    // The residual is input minus its clamp to [-1, 1]: 1.5 leaves 0.5 and -3 leaves -2.
    const Case cases[] = {
        {{0.5f, -1.0f, 1.0f, 0.0f, -0.25f}, {0, 0, 0, 0, 0}, false},
        {{0.5f, 1.5f, -0.2f, -3.0f, 0.1f, 0.9f}, {0, 0.5f, 0, -2.0f, 0, 0}, true},
        {{0.1f, 0.2f, 0.3f, 0.4f, 1.25f}, {0, 0, 0, 0, 0.25f}, true}, // only the sample after the lanes
    };
    for (const Case& c : cases)
    {
        std::vector<float> x = c.in;
        // The call returns whether anything was cut and overwrites the input with the residual.
        EXPECT_EQ(clipResidual(x.data(), -1.0f, 1.0f, x.size()), c.cut);
        EXPECT_EQ(x, c.residual);
    }
}

// The extremes wherever they sit: in either running pair of lanes, in the four lanes after them or in
// the samples after the lanes, for lengths that end at each of those.
TEST(SignalProcessing, MinMaxFindsTheExtremesAnywhere)
{
    for (size_t n : {1u, 5u, 8u, 12u, 13u, 21u})
        for (size_t low = 0; low < n; ++low)
        {
            std::vector<float> x(n, 0.5f);
            // The maximum sits three after the minimum, wrapping; when n is 1 both land on one
            // index and the later -1 wins.
            const size_t high = (low + 3) % n;
            x[high] = 2.0f;
            x[low] = -1.0f;
            float lo = 0.0f, hi = 0.0f;
            minMax(x.data(), lo, hi, n);
            EXPECT_EQ(lo, -1.0f) << n << " " << low;
            EXPECT_EQ(hi, n == 1 ? -1.0f : 2.0f) << n << " " << high;
        }
}

TEST(SignalProcessing, PowerWritesIntoItsFirstArgument)
{
    float result[2] = {0, 0};
    const float base[2] = {2, 3};
    const float exponent[2] = {3, 2};
    // The exponent is passed before the base: 2^3 = 8 and 3^2 = 9.
    pow(result, exponent, base, 2);
    EXPECT_FLOAT_EQ(result[0], 8.0f);
    EXPECT_FLOAT_EQ(result[1], 9.0f);
    pow_s(result, 0.5f, base, 2);
    EXPECT_FLOAT_EQ(result[1], std::sqrt(3.0f));
}

TEST(SignalProcessing, BiquadIsDirectFormOneWithCarriedHistory)
{
    BiquadState* state = biquad_createState();
    // b0, b1, b2, a1, a2, with the feedback terms subtracted.
    const double coefficients[] = {0.5, 0.25, 0.125, -0.5, 0.25};
    const float x[] = {1, 0, 0, 0};
    float first[2], second[2];
    biquad(x, coefficients, first, 2, state);
    // The second call continues from the history the first left in state.
    biquad(x + 2, coefficients, second, 2, state);
    EXPECT_FLOAT_EQ(first[0], 0.5f);
    EXPECT_FLOAT_EQ(first[1], 0.25f + 0.5f * 0.5f);                  // b1 - a1 * y0
    EXPECT_FLOAT_EQ(second[0], 0.125f + 0.5f * 0.5f - 0.25f * 0.5f); // b2 - a1 y1 - a2 y0
    biquad_destroyState(state);
}

// A high-pass at 25 Hz with a resonance of 12 dB at 48 kHz (poles 0.0004 from 1): its rounding stays far
// below the signal, as a single-precision section's (errors near 1e-2 here) did not.
TEST(SignalProcessing, LowTunedSectionKeepsItsRoundingFarBelowTheSignal)
{
    // k is the prewarped tangent of the cutoff, and q is 12 dB as an amplitude, 10^(12/20).
    const double k = std::tan(3.141592653589793 * 25.0 / 48000.0), q = std::pow(10.0, 0.6);
    const double norm = 1.0 / (1.0 + k / q + k * k);
    const double c[] = {norm, -2.0 * norm, norm, 2.0 * (k * k - 1.0) * norm, (1.0 - k / q + k * k) * norm};
    std::mt19937 generator(3);
    std::uniform_real_distribution<float> d(-0.5f, 0.5f);
    std::vector<float> x(48000), y(48000);
    for (auto& v : x)
        v = d(generator);
    BiquadState state;
    biquad(x.data(), c, y.data(), x.size(), &state);

    // The same recurrence in long double serves as the reference.
    long double x1 = 0, x2 = 0, y1 = 0, y2 = 0, worst = 0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        const long double out =
            c[0] * static_cast<long double>(x[i]) + c[1] * x1 + c[2] * x2 - c[3] * y1 - c[4] * y2;
        x2 = x1, x1 = x[i], y2 = y1, y1 = out;
        worst = std::max(worst, std::fabs(out - y[i]));
    }
    EXPECT_LT(worst, 1e-6L);
}

// The AVX2 path of the stereo cascade gives the baseline's samples within 1e-6, in calls of any length.
TEST(SignalProcessing, InstructionSetsAgree)
{
    if (!InstructionSets::supports(InstructionSet::avx2))
        GTEST_SKIP() << "no AVX2 on this processor";
    const double c[] = {0.98, -1.96, 0.98, -1.96, 0.962};
    std::mt19937 generator(9);
    std::uniform_real_distribution<float> d(-0.7f, 0.7f);
    std::vector<float> input(1000);
    for (auto& v : input)
        v = d(generator);
    std::vector<std::vector<float>> results;
    for (InstructionSet set : {InstructionSet::baseline, InstructionSet::avx2})
    {
        InstructionSets::use(set);
        BiquadState l1, l2, r1, r2;
        // The right channel gets the reversed input, so the two channels carry different samples.
        std::vector<float> left = input, right(input.rbegin(), input.rend());
        // The same seed for each set, so both split the input into identical call lengths.
        std::mt19937 pieces(5);
        for (size_t at = 0; at < input.size();)
        {
            const size_t n = std::min<size_t>(1 + pieces() % 70, input.size() - at);
            biquadCascadeStereo(left.data() + at, right.data() + at, c, n, &l1, &l2, &r1, &r2);
            at += n;
        }
        left.insert(left.end(), right.begin(), right.end());
        results.push_back(left);
    }
    // This leaves AVX2 selected after the test.
    InstructionSets::use(InstructionSet::avx2);
    for (size_t i = 0; i < results[0].size(); ++i)
        ASSERT_NEAR(results[0][i], results[1][i], 1e-6f) << i;
}

TEST(SignalProcessing, ClearBadStateValue)
{
    BiquadState s;
    // A tiny, a huge and a NaN history value are cleared to zero, while the ordinary 0.5 is kept.
    s.x1 = 1e-20f;
    s.x2 = 1e20f;
    s.y1 = 0.5f;
    s.y2 = std::numeric_limits<float>::quiet_NaN();
    s.clearBadStateValue();
    EXPECT_EQ(s.x1, 0.0f);
    EXPECT_EQ(s.x2, 0.0f);
    EXPECT_EQ(s.y1, 0.5f);
    EXPECT_EQ(s.y2, 0.0f);
}

TEST(Gain, ZeroDecibelsIsExactlyUnity)
{
    std::vector<float> x{0.1f, -0.7f, 1e-30f, 3.0f};
    const std::vector<float> original = x;
    Gain g;
    g.process(x.data(), x.size(), GainParameters{BlockParameter::constant(0.0f)});
    EXPECT_EQ(x, original);
    const std::vector<float> db(4, -6.0f);
    // -6 dB is a factor of 10^(-6/20), about 0.501187.
    g.process(x.data(), x.size(), db.data());
    EXPECT_NEAR(x[1], -0.7f * 0.501187f, 1e-6f);
}

TEST(Smooth, ZeroTimePassesThroughAndStateStaysContinuous)
{
    QuarneDSP::Smooth s;
    s.init(1, 1000);
    std::vector<float> x{1, 1, 1, 1};
    std::vector<float> zero(4, 0.0f);
    // A zero smoothing time passes the input through.
    s.process(x.data(), 4, 0, {BlockParameter::fromBuffer(zero.data())});
    EXPECT_EQ(x, std::vector<float>(4, 1.0f));

    std::vector<float> time{0, 0, 100, 100}; // 0 ms gives alpha 1: exact pass-through
    std::vector<float> y{0.5f, 0.25f, 1, 1};
    s.process(y.data(), 4, 0, {BlockParameter::fromBuffer(time.data())});
    EXPECT_EQ(y[0], 0.5f);
    EXPECT_EQ(y[1], 0.25f);
    // With the 100 ms time the state moves 1 % toward the input from the previous output: 0.25 *
    // 0.99 + 1 * 0.01.
    EXPECT_NEAR(y[2], 0.25f * 0.99f + 0.01f, 1e-6f);
}

TEST(DryWet, LinearAndBalancedLaws)
{
    QuarneDSP::DryWet mix;
    const std::vector<float> dry(4, 1.0f), wet(4, 0.5f), half(4, 50.0f);
    std::vector<float> out(4);
    mix.process(dry.data(), wet.data(), out.data(), 4, half.data());
    // At 50 % the linear law gives 0.5 * 1 + 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(out[0], 1.5f); // balanced and curved: both gains 1 at 50 %
    mix.balanced = false;
    mix.process(dry.data(), wet.data(), out.data(), 4, half.data());
    EXPECT_FLOAT_EQ(out[0], 0.75f);
}
