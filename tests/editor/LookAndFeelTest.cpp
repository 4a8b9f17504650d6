// The scale-dependent metrics and the palette.

#include "LookAndFeel/CommonLookAndFeel.h"
#include "LookAndFeel/Quarne.h"

#include <gtest/gtest.h>

TEST(CommonLookAndFeel, FirstWindowOfTheProductGivesTheReferenceMetrics)
{
    CommonLookAndFeel::initValues(500.0f, false, true);
    CommonLookAndFeel::setCurrentWindowHeight(500.0f);
    EXPECT_NEAR(CommonLookAndFeel::getHeaderHeight(), 48.61f, 0.01f);
    EXPECT_NEAR(CommonLookAndFeel::getPageSelectorHeight(), 34.72f, 0.01f);
    EXPECT_FLOAT_EQ(CommonLookAndFeel::getKeyboardHeight(), 0.0f);
    EXPECT_NEAR(CommonLookAndFeel::getValueFont().getHeight(), 23.15f, 0.01f);
    EXPECT_NEAR(CommonLookAndFeel::getTitleFont().getHeight(), 1.5f * 23.15f, 0.02f);
    EXPECT_NEAR(CommonLookAndFeel::getLineWidth(), 1.736f, 0.001f);
    EXPECT_NEAR(CommonLookAndFeel::getRectLineWidth(), 0.868f, 0.001f);
    EXPECT_NEAR(CommonLookAndFeel::getHorizontalMargin(), 2.546f, 0.001f);
    EXPECT_NEAR(CommonLookAndFeel::getVerticalMargin(), 5.093f, 0.001f);
}

TEST(CommonLookAndFeel, EveryMetricFollowsTheWindowHeightDownToOnePixel)
{
    CommonLookAndFeel::initValues(500.0f, true, false);
    CommonLookAndFeel::setCurrentWindowHeight(500.0f);
    const float header = CommonLookAndFeel::getHeaderHeight();
    const float keyboard = CommonLookAndFeel::getKeyboardHeight();
    const float font = CommonLookAndFeel::getValueFont().getHeight();
    const float margin = CommonLookAndFeel::getHorizontalMargin();
    EXPECT_FLOAT_EQ(CommonLookAndFeel::getPageSelectorHeight(), 0.0f);
    EXPECT_NEAR(keyboard, 50.0f * 500.0f / 360.0f, 0.01f);

    CommonLookAndFeel::setCurrentWindowHeight(750.0f);
    EXPECT_FLOAT_EQ(CommonLookAndFeel::getCurrentRatio(), 1.5f);
    EXPECT_NEAR(CommonLookAndFeel::getHeaderHeight(), 1.5f * header, 1e-3f);
    EXPECT_NEAR(CommonLookAndFeel::getKeyboardHeight(), 1.5f * keyboard, 1e-3f);
    EXPECT_NEAR(CommonLookAndFeel::getValueFont().getHeight(), 1.5f * font, 1e-3f);
    EXPECT_NEAR(CommonLookAndFeel::getHorizontalMargin(), 1.5f * margin, 1e-3f);

    CommonLookAndFeel::setCurrentWindowHeight(50.0f);
    EXPECT_FLOAT_EQ(CommonLookAndFeel::getLineWidth(), 1.0f);
    EXPECT_FLOAT_EQ(CommonLookAndFeel::getHorizontalMargin(), 1.0f);
    EXPECT_FLOAT_EQ(CommonLookAndFeel::getVerticalMargin(), 2.0f);

    CommonLookAndFeel::initValues(500.0f, false, true);
    CommonLookAndFeel::setCurrentWindowHeight(500.0f);
}

TEST(Quarne, EmbeddedFontsAreOswald)
{
    for (const auto& font : {Quarne::getFontLight(), Quarne::getFontRegular(), Quarne::getFontBold(),
                             Quarne::getFontExtraLight()})
        EXPECT_EQ(font.getTypefaceName(), "Oswald") << font.getTypefaceStyle();
    EXPECT_NE(Quarne::getFontLight().getTypefaceStyle(), Quarne::getFontBold().getTypefaceStyle());
}
