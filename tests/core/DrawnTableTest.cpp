// The drawn curve's math and the frames a drawn table becomes.

#include "DrawnTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// An asymmetric curve with steep bends of both signs.
DrawnCurve bentCurve(bool symmetric)
{
    // Each point reads {x, y, tension}, and a point's tension bends the segment to its right, as
    // the check in SymmetricCurveIsOddAndEditsKeepItSo rebuilds it with a.y + (b.y - a.y) *
    // bend(share, a.tension). Tensions of both signs and up to ±1 put the steepest bends of both
    // kinds into one curve.
    return DrawnCurve({{-1.0f, -0.6f, 0.9f},
                       {-0.4f, 0.2f, -1.0f},
                       {-0.05f, -0.3f, 0.35f},
                       {0.3f, 0.8f, -0.7f},
                       {0.7f, 0.75f, 1.0f},
                       {1.0f, 0.1f, 0.0f}},
                      symmetric);
}

// 20001 evenly spaced inputs with a step of 1e-4: i = 0 gives exactly -1 and i = 20000 gives
// exactly 1.
std::vector<float> inputs()
{
    std::vector<float> xs;
    for (int i = 0; i <= 20000; ++i)
        xs.push_back(-1.0f + 2.0f * static_cast<float>(i) / 20000.0f);
    return xs;
}
} // namespace

// The comparison is exact float equality, so evaluate must return a point's own y with no rounding
// error. This also covers the mirrored left points that a symmetric curve returns from getPoints.
TEST(DrawnCurve, PassesThroughItsPointsExactly)
{
    for (bool symmetric : {false, true})
    {
        const DrawnCurve curve = bentCurve(symmetric);
        for (const auto& p : curve.getPoints())
            EXPECT_EQ(curve.evaluate(p.x), p.y) << "point at " << p.x << (symmetric ? " (symmetric)" : "");
    }
}

// segmentAt(x) is the index of the segment's left point, so a and b are its two ends; a bend that
// overshot either end value at any tension from -1 to 1 would fail here.
TEST(DrawnCurve, EverySegmentStaysBetweenItsEndValuesWhateverTheTension)
{
    for (float tension : {-1.0f, -0.5f, -0.01f, 0.0f, 0.2f, 0.77f, 1.0f})
    {
        std::vector<DrawnCurve::Point> points = bentCurve(false).getPoints();
        for (auto& p : points)
            p.tension = tension;
        const DrawnCurve curve(points, false);
        for (float x : inputs())
        {
            const auto& a = points[static_cast<size_t>(curve.segmentAt(x))];
            const auto& b = points[static_cast<size_t>(curve.segmentAt(x)) + 1];
            const float y = curve.evaluate(x);
            ASSERT_GE(y, std::min(a.y, b.y)) << "tension " << tension << " at " << x;
            ASSERT_LE(y, std::max(a.y, b.y)) << "tension " << tension << " at " << x;
        }
    }
}

// bend(share, tension) maps a share of a segment's width to a share of its height: zero tension
// returns the share unchanged, and positive tension pulls the middle down while negative pulls it
// up. tensionThrough(share) is its inverse at the middle, so bend(0.5, tensionThrough(0.3)) comes
// back as 0.3 within 1e-5.
TEST(DrawnCurve, TensionBendsAndZeroIsStraight)
{
    EXPECT_FLOAT_EQ(DrawnCurve::bend(0.3f, 0.0f), 0.3f);
    EXPECT_LT(DrawnCurve::bend(0.5f, 0.5f), 0.5f);
    EXPECT_GT(DrawnCurve::bend(0.5f, -0.5f), 0.5f);
    for (float share : {0.1f, 0.3f, 0.5f, 0.8f})
        EXPECT_NEAR(DrawnCurve::bend(0.5f, DrawnCurve::tensionThrough(share)), share, 1e-5f);
}

TEST(DrawnCurve, SymmetricCurveIsOddAndEditsKeepItSo)
{
    DrawnCurve curve = bentCurve(true);
    curve.addPoint(-0.8f, 0.5f);
    curve.movePoint(1, -0.9f, -0.95f);
    curve.setTension(0, 0.6f);
    curve.setTension(static_cast<int>(curve.getPoints().size()) - 2, -0.3f);
    curve.movePoint(0, -1.0f, -0.7f); // an end moves only vertically
    EXPECT_EQ(curve.getPoints().front().x, -1.0f);
    // The right end mirrors the left one: moving point 0 to y -0.7 leaves the last point at y 0.7.
    EXPECT_EQ(curve.getPoints().back().y, 0.7f);
    // After every kind of edit, f(-x) = -f(x) must hold within 1e-6 over all inputs, and the
    // middle must sit exactly at 0.
    for (float x : inputs())
        ASSERT_NEAR(curve.evaluate(-x), -curve.evaluate(x), 1e-6f) << x;
    EXPECT_EQ(curve.evaluate(0.0f), 0.0f);
    // The mirrored left points (what the editor draws) describe the same curve: their bends are opposite.
    const auto& points = curve.getPoints();
    for (float x : inputs())
    {
        const auto& a = points[static_cast<size_t>(curve.segmentAt(x))];
        const auto& b = points[static_cast<size_t>(curve.segmentAt(x)) + 1];
        ASSERT_NEAR(a.y + (b.y - a.y) * DrawnCurve::bend((x - a.x) / (b.x - a.x), a.tension),
                    curve.evaluate(x), 1e-5f)
            << x;
    }
}

TEST(DrawnCurve, IsContinuous)
{
    // The largest step between inputs 1e-4 apart is bounded by the steepest segment's slope.
    for (bool symmetric : {false, true})
    {
        const DrawnCurve curve = bentCurve(symmetric);
        float previous = curve.evaluate(-1.0f);
        for (float x : inputs())
        {
            // A bound of 0.02 over a step of 1e-4 allows slopes up to 200, so only a jump, not a
            // steep segment, can fail this.
            ASSERT_LT(std::abs(curve.evaluate(x) - previous), 0.02f) << x;
            previous = curve.evaluate(x);
        }
    }
}

TEST(DrawnCurve, EditsFollowTheirRules)
{
    DrawnCurve curve;
    // A default curve holds only its two ends, so the new middle point lands at index 1.
    const int added = curve.addPoint(0.25f, 0.9f);
    ASSERT_EQ(added, 1);
    EXPECT_EQ(curve.evaluate(0.25f), 0.9f);
    // An x of 2.0 is held left of the right end at x 1, and the point keeps index 1.
    EXPECT_EQ(curve.movePoint(added, 2.0f, -0.5f), 1) << "a point stays between its neighbours";
    EXPECT_LT(curve.getPoints()[1].x, 1.0f);
    EXPECT_FALSE(curve.removePoint(0)) << "ends stay";
    EXPECT_TRUE(curve.removePoint(1));
    EXPECT_EQ(curve.getPoints().size(), 2u);
    // snap moves values onto a grid: 0.3 goes to 0.25 and -0.94 goes to -1.
    EXPECT_EQ(DrawnCurve::snap(0.3f), 0.25f);
    EXPECT_EQ(DrawnCurve::snap(-0.94f), -1.0f);
}

TEST(DrawnCurve, FromSamplesFollowsTheSampledCurve)
{
    std::vector<float> frame(2048);
    // Sample i sits at input -1 + 2i/2047, so the first and last samples lie on the ends -1 and 1.
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = std::tanh(3.0f * (-1.0f + 2.0f * static_cast<float>(i) / 2047.0f));
    const DrawnCurve curve = DrawnCurve::fromSamples(frame.data(), frame.size());
    // At most 48 points must trace every sample of tanh(3x) within 0.01.
    EXPECT_LE(curve.getPoints().size(), 48u);
    for (size_t i = 0; i < frame.size(); ++i)
        ASSERT_NEAR(curve.evaluate(-1.0f + 2.0f * static_cast<float>(i) / 2047.0f), frame[i], 0.01f) << i;
}

TEST(DrawnTable, FramesAreTheCurvesSampledAndBlendedBetweenKeyframes)
{
    DrawnTable one(bentCurve(false));
    ASSERT_EQ(one.getFrameCount(), 1u);
    const std::vector<float> single = one.render();
    for (size_t i = 0; i < 2048; ++i)
        ASSERT_EQ(single[i], one.getKeyframe(0).evaluate((2.0f * static_cast<float>(i) - 2047.0f) / 2047.0f));

    DrawnTable table(bentCurve(false));
    table.duplicateKeyframe(0);
    table.getKeyframe(1).movePoint(2, 0.1f, -0.9f);
    table.duplicateKeyframe(1);
    table.getKeyframe(2) = DrawnCurve();
    // Three keyframes sit at frames 0, 16 and 32, with 15 blended frames in each gap, so 33 frames
    // in all.
    ASSERT_EQ(table.getFrameCount(), 33u);
    const std::vector<float> frames = table.render();
    ASSERT_EQ(frames.size(), 33u * 2048u);
    std::vector<float> key(2048);
    for (size_t k = 0; k < 3; ++k)
    {
        // sampleCurve fills one 2048-sample frame, and each keyframe must equal frame 16k to the
        // bit.
        DrawnTable::sampleCurve(table.getKeyframe(k), key.data());
        EXPECT_TRUE(std::equal(key.begin(), key.end(), frames.begin() + static_cast<long>(16 * k * 2048)))
            << "keyframe " << k << " is frame " << 16 * k;
    }
    for (size_t f = 1; f < 32; ++f)
    {
        if (f % 16 == 0)
            continue;
        // Frame 20, for example: a = 16, b = 32, w = 0.25, so it must equal 0.75 × frame 16 + 0.25
        // × frame 32.
        const size_t a = f / 16 * 16, b = a + 16;
        const float w = static_cast<float>(f - a) / 16.0f;
        for (size_t i = 0; i < 2048; i += 7)
            ASSERT_NEAR(frames[f * 2048 + i], frames[a * 2048 + i] * (1.0f - w) + frames[b * 2048 + i] * w,
                        1e-6f)
                << "frame " << f << " sample " << i;
    }
}

TEST(DrawnTable, TextReadsBackToTheSameTable)
{
    DrawnTable table(bentCurve(true));
    table.duplicateKeyframe(0);
    // A tension with nine significant digits must still compare equal after the text round trip,
    // and must render the same samples.
    table.getKeyframe(1).setTension(3, 0.123456789f);
    std::string error;
    const auto back = DrawnTable::fromText(table.toText(), error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_TRUE(*back == table);
    EXPECT_EQ(back->toText(), table.toText());
    EXPECT_EQ(back->render(), table.render());

    // Each text is rejected with a non-empty error: an empty text, a point with two fields instead
    // of three, a symmetric line with no keyframe, and a value that is not a number.
    for (const char* bad :
         {"", "Teloma drawn table 1\nkeyframe\n0 0\n", "Teloma drawn table 1\nsymmetric 1\n",
          "Teloma drawn table 1\nkeyframe\n-1 0 0\n1 nan? 0\n"})
    {
        EXPECT_FALSE(DrawnTable::fromText(bad, error).has_value()) << bad;
        EXPECT_FALSE(error.empty());
    }
}
