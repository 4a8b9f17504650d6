// The antialiased table shaper against closed-form antiderivatives: on a straight curve (the clamp to
// [-1, 1]) and on a folded one (rising to a peak at 0.5, falling back to 0 at the ends), and on a two-frame
// table crossfading them, every output is the curve's exact mean over the segment between the half-way
// points around its input, on every instruction set.

#include "Common/Math/Lanes/InstructionSet.h"
#include "Common/ProcessBlock/Waveshaper/TableIntegrals.h"
#include "Common/ProcessBlock/Waveshaper/TableWaveshaper.h"
#include "KernelRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace
{
// A curve of u in [-1, 1] with its antiderivative, held at its end values beyond.
struct Curve
{
    std::function<double(double)> value, integral; // integral from 0, for |u| <= 1

    double at(double x) const { return value(std::clamp(x, -1.0, 1.0)); }
    double antiderivative(double x) const
    {
        const double c = std::clamp(x, -1.0, 1.0);
        return integral(c) + (x - c) * value(c);
    }
    // The exact mean over [a, b].
    double mean(double a, double b) const
    {
        return a == b ? at(a) : (antiderivative(b) - antiderivative(a)) / (b - a);
    }
};

// Bends at the grid point nearest 0.5, so that the table holds the curve exactly.
const double bend = 2.0 * 1535.0 / 2047.0 - 1.0;

const Curve straight{[](double u) { return u; }, [](double u) { return 0.5 * u * u; }};
const Curve folded{
    [](double u)
    { return std::abs(u) <= bend ? u : std::copysign(bend * (1.0 - std::abs(u)) / (1.0 - bend), u); },
    [](double u)
    {
        const double a = std::abs(u);
        if (a <= bend)
            return 0.5 * u * u;
        // Past the bend: the line from (bend, bend) down to (1, 0).
        const double k = bend / (1.0 - bend);
        return 0.5 * bend * bend + k * ((a - bend) - 0.5 * (a * a - bend * bend));
    }};

std::vector<float> frameOf(const Curve& curve)
{
    std::vector<float> frame(TableWaveshaper::frameLength);
    for (size_t k = 0; k < frame.size(); ++k)
        frame[k] = static_cast<float>(curve.value(2.0 * static_cast<double>(k) / 2047.0 - 1.0));
    return frame;
}
} // namespace

TEST(AntialiasedShaper, IsTheCurvesExactMeanBetweenTheHalfWayPoints)
{
    struct Case
    {
        const char* name;
        std::vector<const Curve*> frames;
        float position;
    };
    const Case cases[] = {{"straight", {&straight}, 0.0f},
                          {"folded", {&folded}, 0.0f},
                          {"straight and folded, 30 % of the way", {&straight, &folded}, 0.3f}};
    // A sine driven past the clamp with noise on it, some stretches held still (segments of no length).
    const size_t length = 6000;
    std::vector<float> in = KernelRig::noise(length, 0.2f, 4);
    for (size_t i = 0; i < length; ++i)
        in[i] += 1.4f * static_cast<float>(std::sin(0.013 * static_cast<double>(i)));
    for (size_t i = 3000; i < 3100; ++i)
        in[i] = 0.25f;
    for (InstructionSet set : {InstructionSet::baseline, InstructionSet::avx2})
    {
        if (!InstructionSets::supports(set))
            continue;
        InstructionSets::use(set);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (set == InstructionSet::avx2 ? ", AVX2" : ", baseline"));
            std::vector<float> table, cells;
            for (const Curve* curve : c.frames)
            {
                const auto frame = frameOf(*curve);
                table.insert(table.end(), frame.begin(), frame.end());
            }
            cells.resize(TableIntegrals::cellSize * table.size());
            TableIntegrals::compute(table.data(), table.size(), cells.data());
            TableWaveshaper shaper;
            shaper.setTable(table.data(), table.size(), cells.data());
            TableShaperLanes::Previous previous;
            std::vector<float> out = in;
            std::mt19937 lengths(9);
            for (size_t start = 0; start < length;)
            {
                const size_t n = std::min<size_t>(1 + lengths() % 300, length - start);
                shaper.processAntialiased(
                    out.data() + start, n,
                    {BlockParameter::constant(c.position), BlockParameter::constant(0.0f), true}, previous);
                start += n;
            }
            // The half-way points from the inputs with three zeros before them, and each output the mean over
            // the segment between two of them.
            std::vector<double> x(3, 0.0);
            x.insert(x.end(), in.begin(), in.end());
            double worst = 0.0, before = 0.0;
            for (size_t j = 0; j < length; ++j)
            {
                const double middle = (5.0 * (x[j + 1] + x[j + 2]) - (x[j] + x[j + 3])) / 8.0;
                const double position = c.frames.size() > 1 ? c.position : 0.0;
                double expected = (1.0 - position) * c.frames[0]->mean(before, middle);
                if (c.frames.size() > 1)
                    expected += position * c.frames[1]->mean(before, middle);
                worst = std::max(worst, std::abs(expected - out[j]));
                before = middle;
            }
            EXPECT_LT(worst, 2e-6);
        }
    }
    InstructionSets::use(InstructionSet::avx2);
}
