// The eight-lane (AVX2) paths of the table shaper and the half-band stages against the baseline's:
// the shaper to the bit (the default quality's sound must not depend on the processor), the stages
// within rounding (they use fused multiply-adds).

#include "Common/Math/Accelerate/SignalProcessing.h"
#include "Common/Math/Lanes/InstructionSet.h"
#include "Common/ProcessBlock/Oversampling/Oversampler.h"
#include "Common/ProcessBlock/Waveshaper/TableWaveshaper.h"
#include "KernelRig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace
{

// Runs f once per instruction set, the baseline first, and puts the processor's best back.
std::vector<std::vector<float>> onEachSet(const std::function<std::vector<float>()>& f)
{
    // results[0] holds the baseline output and results[1] the AVX2 output.
    std::vector<std::vector<float>> results;
    for (InstructionSet set : {InstructionSet::baseline, InstructionSet::avx2})
    {
        InstructionSets::use(set);
        results.push_back(f());
    }
    // The chosen set outlasts the call, so it is put back to AVX2 for later tests. Both callers
    // first skip when AVX2 is unsupported, so this call always asks for a set the processor has.
    InstructionSets::use(InstructionSet::avx2);
    return results;
}

// Call lengths of 1 to 40 samples, so that every path meets its leftovers.
template <typename F> void inPieces(size_t total, F call)
{
    // The fixed seed gives both instruction sets the same split into pieces. Without it, the
    // comparison would also compare two different piece layouts.
    std::mt19937 pieces(5);
    for (size_t at = 0; at < total;)
    {
        // The last piece is cut to what remains: with 3 samples left and a draw of 17, n is 3.
        const size_t n = std::min<size_t>(1 + pieces() % 40, total - at);
        call(at, n);
        at += n;
    }
}
} // namespace

TEST(InstructionSets, TheShaperGivesTheSameSamplesToTheBit)
{
    if (!InstructionSets::supports(InstructionSet::avx2))
        GTEST_SKIP() << "no AVX2 on this processor";
    constexpr size_t length = 1500;
    // Five noise frames of TableWaveshaper::frameLength samples each.
    const std::vector<float> table = KernelRig::noise(5 * TableWaveshaper::frameLength, 1.0f, 3);
    // Inputs beyond the clamp, positions beyond both ends, folds of both signs.
    const std::vector<float> input = KernelRig::noise(length, 1.3f, 4),
                             positions = KernelRig::noise(length, 0.6f, 6),
                             folds = KernelRig::noise(length, 1.0f, 7);
    std::vector<float> positionRamp(length);
    // Positions 0.5 ± 0.6 reach below 0 and above 1, past both ends of the table.
    for (size_t i = 0; i < length; ++i)
        positionRamp[i] = 0.5f + positions[i];
    struct Case
    {
        const char* name;
        BlockParameter position, fold;
        bool bipolar;
    };
    const Case cases[] = {
        {"moving position and fold", BlockParameter::fromBuffer(positionRamp.data()),
         BlockParameter::fromBuffer(folds.data()), true},
        {"unipolar fold", BlockParameter::fromBuffer(positionRamp.data()), BlockParameter::constant(-0.7f),
         false},
        {"between two frames, no fold", BlockParameter::constant(0.3f), BlockParameter::constant(0.0f), true},
        {"resting on a frame", BlockParameter::constant(0.5f), BlockParameter::constant(0.4f), true},
        {"beyond the last frame", BlockParameter::constant(1.7f), BlockParameter::constant(0.0f), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto results = onEachSet(
            [&]
            {
                TableWaveshaper shaper;
                shaper.setTable(table.data(), table.size());
                std::vector<float> out = input;
                inPieces(
                    length,
                    [&](size_t at, size_t n)
                    {
                        // A buffered parameter is moved on by `at` so that each piece reads its
                        // own stretch of the buffer; a constant passes through unchanged.
                        const auto part = [at](BlockParameter p)
                        { return p.useBuffer ? BlockParameter::fromBuffer(p.buffer + at) : p; };
                        shaper.process(out.data() + at, n, 0, {part(c.position), part(c.fold), c.bipolar});
                    });
                return out;
            });
        // memcmp compares the bytes, so even +0 against -0 counts as a difference, which is
        // stricter than comparing with ==.
        EXPECT_EQ(std::memcmp(results[0].data(), results[1].data(), length * sizeof(float)), 0);
    }
}

TEST(InstructionSets, TheHalfBandStagesAgreeWithinRounding)
{
    if (!InstructionSets::supports(InstructionSet::avx2))
        GTEST_SKIP() << "no AVX2 on this processor";
    constexpr size_t length = 2000;
    const std::vector<float> input = KernelRig::noise(length, 0.9f, 8);
    for (int stages = 1; stages <= 3; ++stages)
    {
        SCOPED_TRACE(stages);
        const auto results = onEachSet(
            [&]
            {
                Oversampler trip(1, stages);
                trip.prepare(1);
                // high is sized to Oversampler::capacity, which has to hold the up-sampled form of
                // pieces of up to 40 samples.
                std::vector<float> high(Oversampler::capacity), out(length);
                inPieces(length,
                         [&](size_t at, size_t n)
                         {
                             // Each piece goes up and straight back down before the next one, so
                             // the filter state carries across pieces in the same order on both
                             // sets.
                             trip.up(0, input.data() + at, n, high.data());
                             trip.down(0, high.data(), n, out.data() + at);
                         });
                return out;
            });
        for (size_t i = 0; i < length; ++i)
            ASSERT_NEAR(results[0][i], results[1][i], 1e-6f) << i;
    }
}
