// The scale-dependent metrics and the palette.

#include "LookAndFeel/CommonLookAndFeel.h"
#include "LookAndFeel/Quarne.h"

#include <gtest/gtest.h>

// With the page selector on and the keyboard off, a 500-pixel first window gives the reference
// metrics. The keyboard height is therefore exactly 0. The title font is 1.5 times the value font,
// and the vertical margin is twice the horizontal one (5.093 ≈ 2 × 2.546).
TEST(CommonLookAndFeel, FirstWindowOfTheProductGivesTheReferenceMetrics)
{
    CommonLookAndFeel m;
    m.initValues(500.0f, false, true);
    EXPECT_NEAR(m.getHeaderHeight(), 48.61f, 0.01f);
    EXPECT_NEAR(m.getPageSelectorHeight(), 34.72f, 0.01f);
    EXPECT_FLOAT_EQ(m.getKeyboardHeight(), 0.0f);
    EXPECT_NEAR(m.getValueFont().getHeight(), 23.15f, 0.01f);
    EXPECT_NEAR(m.getTitleFont().getHeight(), 1.5f * 23.15f, 0.02f);
    EXPECT_NEAR(m.getLineWidth(), 1.736f, 0.001f);
    EXPECT_NEAR(m.getRectLineWidth(), 0.868f, 0.001f);
    EXPECT_NEAR(m.getHorizontalMargin(), 2.546f, 0.001f);
    EXPECT_NEAR(m.getVerticalMargin(), 5.093f, 0.001f);
}

// Metrics scale with the current window height over the reference, but the line width and the
// margins never drop below their floors.
TEST(CommonLookAndFeel, EveryMetricFollowsTheWindowHeightDownToOnePixel)
{
    CommonLookAndFeel m;
    m.initValues(500.0f, true, false);
    const float header = m.getHeaderHeight();
    const float keyboard = m.getKeyboardHeight();
    const float font = m.getValueFont().getHeight();
    const float margin = m.getHorizontalMargin();
    EXPECT_FLOAT_EQ(m.getPageSelectorHeight(), 0.0f);
    // The keyboard expectation spells out the scaling: 50 × 500 / 360 ≈ 69.44 pixels.
    EXPECT_NEAR(keyboard, 50.0f * 500.0f / 360.0f, 0.01f);

    m.setCurrentWindowHeight(750.0f);
    // 750 / 500 = 1.5, and every sampled metric is multiplied by that ratio.
    EXPECT_FLOAT_EQ(m.getCurrentRatio(), 1.5f);
    EXPECT_NEAR(m.getHeaderHeight(), 1.5f * header, 1e-3f);
    EXPECT_NEAR(m.getKeyboardHeight(), 1.5f * keyboard, 1e-3f);
    EXPECT_NEAR(m.getValueFont().getHeight(), 1.5f * font, 1e-3f);
    EXPECT_NEAR(m.getHorizontalMargin(), 1.5f * margin, 1e-3f);

    // The ratio here is 0.1. The line width would be 1.736 × 0.1 ≈ 0.17 and the horizontal margin
    // ≈ 0.25, so both are raised to 1, and the vertical margin follows at 2.
    m.setCurrentWindowHeight(50.0f);
    EXPECT_FLOAT_EQ(m.getLineWidth(), 1.0f);
    EXPECT_FLOAT_EQ(m.getHorizontalMargin(), 1.0f);
    EXPECT_FLOAT_EQ(m.getVerticalMargin(), 2.0f);
}

// Two editors in one process: each window's metrics follow its own size, whichever was resized last.
TEST(CommonLookAndFeel, EachOwnerHasItsOwnMetricsAndComponentsFindTheirs)
{
    // A component that is also an Owner. of() on any of its children resolves to this window's own
    // metrics object.
    struct Window : juce::Component, CommonLookAndFeel::Owner
    {
        const CommonLookAndFeel& getMetrics() const override { return metrics; }
        CommonLookAndFeel metrics;
    };
    Window small, large;
    juce::Component inSmall, inLarge, outside;
    small.addAndMakeVisible(inSmall);
    large.addAndMakeVisible(inLarge);
    small.metrics.setCurrentWindowHeight(400.0f);
    large.metrics.setCurrentWindowHeight(750.0f);
    EXPECT_EQ(&CommonLookAndFeel::of(inSmall), &small.metrics);
    EXPECT_EQ(&CommonLookAndFeel::of(inLarge), &large.metrics);
    EXPECT_FLOAT_EQ(CommonLookAndFeel::of(inSmall).getCurrentRatio(), 0.8f);
    EXPECT_FLOAT_EQ(CommonLookAndFeel::of(inLarge).getCurrentRatio(), 1.5f);
    // A component with no Owner above it gets fallback metrics at ratio 1, with the reference
    // header height.
    EXPECT_FLOAT_EQ(CommonLookAndFeel::of(outside).getCurrentRatio(), 1.0f);
    EXPECT_NEAR(CommonLookAndFeel::of(outside).getHeaderHeight(), 48.61f, 0.01f);
}

// All four embedded faces must report the same family. Light and bold must differ in style, so
// they are distinct faces rather than one face returned four times.
TEST(Quarne, EmbeddedFontsAreOswald)
{
    for (const auto& font : {Quarne::getFontLight(), Quarne::getFontRegular(), Quarne::getFontBold(),
                             Quarne::getFontExtraLight()})
        EXPECT_EQ(font.getTypefaceName(), "Oswald") << font.getTypefaceStyle();
    EXPECT_NE(Quarne::getFontLight().getTypefaceStyle(), Quarne::getFontBold().getTypefaceStyle());
}
