// What the look-and-feels draw, read back from pictures of the controls.

#include "ControlTestSupport.h"
#include "LookAndFeel/ButtonLookAndFeel.h"
#include "LookAndFeel/ComboBoxLookAndFeel.h"
#include "UI/Controls/DropdownList/DropdownListContainer.h"
#include "UI/Controls/Knob/KnobContainer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
bool near(juce::Colour a, juce::Colour b)
{
    // Needs a nearly opaque pixel (alpha above 200) and each channel within 29 of b.
    return a.getAlpha() > 200 && std::abs(a.getRed() - b.getRed()) < 30 &&
           std::abs(a.getGreen() - b.getGreen()) < 30 && std::abs(a.getBlue() - b.getBlue()) < 30;
}

// Mean clock angle in degrees (0 at 12 o'clock, clockwise) of the pixels of `colour` in a ring band
// below the centre.
float clockAngleOf(const juce::Image& image, juce::Colour colour, juce::Point<float> centre, float inner,
                   float outer)
{
    double sx = 0.0, sy = 0.0;
    // Scans only from the centre row down; the ends checked in the test (7 and 5 o'clock) are in
    // that lower half.
    for (int y = static_cast<int>(centre.y); y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const float dx = static_cast<float>(x) + 0.5f - centre.x;
            const float dy = static_cast<float>(y) + 0.5f - centre.y;
            const float r = std::hypot(dx, dy);
            if (r >= inner && r <= outer && near(image.getPixelAt(x, y), colour))
            {
                sx += dx;
                sy += dy;
            }
        }
    // atan2(sx, -sy) is 0 for a mean straight up and grows clockwise because screen y points down.
    // For example, a mean at dx = -1, dy = 1 gives -135, which becomes 225, between 7 and 8
    // o'clock.
    const double degrees = std::atan2(sx, -sy) * 180.0 / juce::MathConstants<double>::pi;
    return static_cast<float>(degrees < 0.0 ? degrees + 360.0 : degrees);
}

juce::Image picture(juce::Component& c)
{
    // The snapshot is taken at scale 1 and includes the child components.
    return c.createComponentSnapshot(c.getLocalBounds(), true, 1.0f);
}

// The mean row of the white pixels in column x, or -1 when there are none.
float whiteRow(const juce::Image& image, int x)
{
    float sum = 0.0f;
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        if (near(image.getPixelAt(x, y), juce::Colours::white))
        {
            sum += static_cast<float>(y);
            ++count;
        }
    // The mean row, or -1 if the column has no white pixel.
    return count > 0 ? sum / static_cast<float>(count) : -1.0f;
}
} // namespace

TEST(ControlDrawing, KnobPointsAtSevenOClockAtItsMinimumAndFiveAtItsMaximum)
{
    ProcessorFixture f;
    for (float scale : {0.8f, 1.0f, 1.5f})
    {
        ScaledWindow window(scale);
        KnobContainer knob(f.parameter("InputGain"), "DRIVE", false, {});
        window.addAndMakeVisible(knob);
        knob.setDisplayTitle(false);
        knob.setMainColor(Quarne::green);
        const int side = static_cast<int>(160 * scale);
        knob.setBounds(0, 0, side, side);
        knob.attach(f.tree());
        // The ring band checked below lies between 2 and 0.8 dot sizes inside this radius.
        const float radius = static_cast<float>(side / 2) - window.metrics.getVerticalMargin();
        const float dot = 0.18f * radius;
        const juce::Point<float> centre(0.5f * static_cast<float>(side), 0.5f * static_cast<float>(side));
        for (const auto& [value, hour] : {std::pair{-12.0f, 7}, std::pair{36.0f, 5}})
        {
            f.automate("InputGain", value);
            const float angle =
                clockAngleOf(picture(knob), Quarne::green, centre, radius - 2.0f * dot, radius - 0.8f * dot);
            // Each hour is 30 degrees: 7 o'clock is 210 and 5 o'clock is 150, each with 15 degrees
            // of tolerance.
            EXPECT_NEAR(angle, 30.0f * static_cast<float>(hour), 15.0f) << value << " at scale " << scale;
        }
    }
}

TEST(ControlDrawing, SinePictureSpansOnePeriod)
{
    ButtonLookAndFeel lookAndFeel;
    lookAndFeel.setIconMode(true);
    juce::ToggleButton button("sin");
    button.setLookAndFeel(&lookAndFeel);
    button.setBounds(0, 0, 200, 100);
    const juce::Image image = picture(button);
    button.setLookAndFeel(nullptr);

    // Drawn between 0.15 and 0.85 of the width, a quarter of the height above and below the middle; the
    // period ends 1.3 % before the right end.
    const float left = 30.0f, span = 140.0f, mid = 50.0f, amplitude = 25.0f;
    // Samples along the whole span; the row is mid minus the sine because image rows grow
    // downward.
    for (float along : {0.01f, 0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f, 0.98f})
    {
        const float column = std::round(left + along * span);
        const float phase = (column - left) / span / 0.15707963f;
        EXPECT_NEAR(whiteRow(image, static_cast<int>(column)), mid - amplitude * std::sin(phase), 2.5f)
            << along;
    }
    // Four pixels outside either end of the span, the column holds no white.
    EXPECT_EQ(whiteRow(image, static_cast<int>(left) - 4), -1.0f);
    EXPECT_EQ(whiteRow(image, static_cast<int>(left + span) + 4), -1.0f);
}

TEST(ControlDrawing, ToggleTextIsCutToMaxCharacters)
{
    const auto draw = [](const juce::String& text, int maxCharacters)
    {
        ButtonLookAndFeel lookAndFeel;
        lookAndFeel.setMaxCharacters(maxCharacters);
        juce::ToggleButton button(text);
        button.setLookAndFeel(&lookAndFeel);
        button.setBounds(0, 0, 120, 40);
        const juce::Image image = picture(button);
        button.setLookAndFeel(nullptr);
        return image;
    };
    // Compares pixel by pixel; both pictures come from the same 120 by 40 bounds.
    const auto same = [](const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return true;
    };
    // A limit of 2 draws "Notch" exactly as "No"; -1 draws the full text, and a limit of 9 is
    // longer than "Notch", so nothing is cut.
    EXPECT_TRUE(same(draw("Notch", 2), draw("No", -1)));
    EXPECT_FALSE(same(draw("Notch", -1), draw("No", -1)));
    EXPECT_TRUE(same(draw("Notch", 9), draw("Notch", -1)));
}

TEST(ControlDrawing, MenuHasAColumnForEveryTwentyRows)
{
    ProcessorFixture f;
    // One column up to 19 rows, then one more per 20 rows: 45 rows gives 45 / 20 = 2, plus 1 = 3.
    for (const auto& [rows, columns] : {std::pair{19, 1}, std::pair{20, 2}, std::pair{45, 3}})
    {
        std::vector<std::string> labels;
        for (int i = 0; i < rows; ++i)
            labels.push_back("Entry" + std::to_string(i));
        DropdownListContainer menu(f.parameter("Lfo1Destination1"), "DESTINATION", labels, {});
        auto& box = *childrenOf<juce::ComboBox>(menu)[0];
        juce::Label label;
        // The label is only there to fill the call's second argument.
        const auto options = box.getLookAndFeel().getOptionsForComboBoxPopupMenu(box, label);
        EXPECT_EQ(options.getMinimumNumColumns(), columns) << rows;
        EXPECT_GE(options.getMaximumNumColumns(), columns) << rows;
    }
}
