// Where the controls place their widgets, at the smallest, the first and the largest window.

#include "ControlTestSupport.h"
#include "UI/Controls/DropdownList/DropdownListContainer.h"
#include "UI/Controls/Knob/KnobContainer.h"
#include "UI/Controls/OnOff/OnOffContainer.h"
#include "UI/Controls/Radio/RadioContainer.h"
#include "UI/Controls/Slider/SliderContainer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Factors applied to the first window height of 500: smallest, first and largest window.
constexpr float scales[] = {0.8f, 1.0f, 1.5f};

// Reads the look-and-feel values once per window. The caption height is 1.2 times the value font
// height, and the gap between options is the rectangle line width.
struct Metrics
{
    explicit Metrics(const CommonLookAndFeel& c)
        : label(1.2f * c.getValueFont().getHeight()), horizontal(c.getHorizontalMargin()),
          vertical(c.getVerticalMargin()), line(c.getLineWidth()), gap(c.getRectLineWidth())
    {
    }
    float label, horizontal, vertical, line, gap;
};

// Truncates the scaled size, as the window would; for example 83 at scale 0.8 is 66.4 and becomes
// 66.
int size(float base, float scale)
{
    return static_cast<int>(base * scale);
}

// Truncates each expected float and allows one pixel either way, absorbing the different roundings
// of the float layout and the integer bounds.
void expectBounds(juce::Rectangle<int> actual, float x, float y, float w, float h, const std::string& what)
{
    EXPECT_NEAR(actual.getX(), std::trunc(x), 1.0) << what;
    EXPECT_NEAR(actual.getY(), std::trunc(y), 1.0) << what;
    EXPECT_NEAR(actual.getWidth(), std::trunc(w), 1.0) << what;
    EXPECT_NEAR(actual.getHeight(), std::trunc(h), 1.0) << what;
}
} // namespace

// ProcessorFixture supplies the processor whose parameters the containers are bound to.
class ControlLayout : public ::testing::Test
{
protected:
    ProcessorFixture f;
};

TEST_F(ControlLayout, SlidersKeepTheMarginsAndKnobsFillTheAreaBelowTheCaption)
{
    for (float scale : scales)
    {
        ScaledWindow window(scale);
        const Metrics m(window.metrics);
        const std::string at = "scale " + std::to_string(scale);
        const int width = size(83, scale);
        const int height = size(192, scale);
        for (bool adapt : {false, true})
        {
            SliderContainer slider(f.parameter("DryWet"), "Dry/Wet", false, {});
            window.addAndMakeVisible(slider);
            slider.setForceAdapt(adapt);
            slider.setBounds(0, 0, width, height);
            // The slider keeps both horizontal margins. Forcing the adapted layout narrows it
            // further by the caption height less 6.
            const float available = static_cast<float>(width) - 2.0f * m.horizontal;
            const float sliderWidth = adapt ? available - m.label + 6.0f : available;
            // The slider is centred horizontally, so without adapting its x is the horizontal
            // margin. It starts below the caption and top margin, and its height is the truncated
            // height minus both vertical margins, minus the caption.
            expectBounds(childrenOf<juce::Slider>(slider)[0]->getBounds(),
                         std::trunc(static_cast<float>(width) - sliderWidth) / 2.0f, m.label + m.vertical,
                         sliderWidth, std::trunc(static_cast<float>(height) - 2.0f * m.vertical) - m.label,
                         at + (adapt ? " adapted" : ""));
        }
        // A knob keeps no margins: it spans the full width and only the caption is taken off the
        // top.
        KnobContainer knob(f.parameter("InputGain"), "DRIVE", false, {});
        window.addAndMakeVisible(knob);
        knob.setBounds(0, 0, width, height);
        expectBounds(childrenOf<juce::Slider>(knob)[0]->getBounds(), 0.0f, m.label, static_cast<float>(width),
                     static_cast<float>(height) - m.label, at + " knob");
    }
}

TEST_F(ControlLayout, TwoRadioOptionsSplitTheAreaByOneRectangleLine)
{
    for (float scale : scales)
    {
        ScaledWindow window(scale);
        const Metrics m(window.metrics);
        const std::string at = "scale " + std::to_string(scale);
        const auto width = static_cast<float>(size(120, scale));
        const auto height = static_cast<float>(size(143, scale));
        RadioContainer column(f.parameter("Lfo1SyncMode"), "MODE", {"Free", "Sync"});
        window.addAndMakeVisible(column);
        column.setBounds(0, 0, static_cast<int>(width), static_cast<int>(height));
        auto buttons = childrenOf<juce::ToggleButton>(column);
        ASSERT_EQ(buttons.size(), 2u);
        // Each option keeps the horizontal margins. Both options share what is left of the height
        // after the caption, both vertical margins and one gap.
        const float w = width - 2.0f * m.horizontal;
        const float h = (height - m.label - 2.0f * m.vertical - m.gap) / 2.0f;
        for (size_t i = 0; i < 2; ++i)
        {
            const auto k = static_cast<float>(i);
            // Option i starts i times (option height + gap) below the top margin and caption.
            expectBounds(buttons[i]->getBounds(), (width - w) * 0.5f,
                         m.gap * k + m.vertical + m.label + h * k, w, h, at + " option " + std::to_string(i));
        }
        EXPECT_NEAR(buttons[1]->getY() - buttons[0]->getBottom(), m.gap, 1.0) << at;
        // The last option ends at the bottom margin; the two truncations can add up, hence the
        // wider tolerance of 2.
        EXPECT_NEAR(buttons[1]->getBottom(), height - m.vertical, 2.0) << at;

        // With the adapted layout and a height of half the width, the option width is capped at
        // half the width minus the caption, then centred.
        column.setForceAdapt(true);
        column.setSize(static_cast<int>(width), static_cast<int>(0.5f * width));
        const float adapted = std::min(w, 0.5f * width - m.label);
        EXPECT_NEAR(buttons[0]->getWidth(), std::trunc(adapted), 1.0) << at;
        EXPECT_NEAR(buttons[0]->getX(), std::trunc((width - adapted) * 0.5f), 1.0) << at;

        column.setForceAdapt(false);
        // In a row, the two options sit side by side, each (w - gap)/2 wide and one gap apart, and
        // fill the height below the caption.
        column.setIsHorizontal(true);
        column.setSize(static_cast<int>(width), static_cast<int>(height));
        const float rowWidth = (w - m.gap) / 2.0f;
        for (size_t i = 0; i < 2; ++i)
        {
            const auto k = static_cast<float>(i);
            expectBounds(buttons[i]->getBounds(), m.horizontal + (rowWidth + m.gap) * k, m.vertical + m.label,
                         rowWidth, height - m.label - 2.0f * m.vertical,
                         at + " row option " + std::to_string(i));
        }
    }
}

TEST_F(ControlLayout, SwitchFillsTheAreaBelowTheCaptionOrIsAThirdWhenSmall)
{
    for (float scale : scales)
    {
        ScaledWindow window(scale);
        const Metrics m(window.metrics);
        const std::string at = "scale " + std::to_string(scale);
        const auto width = static_cast<float>(size(87, scale));
        const auto height = static_cast<float>(size(82, scale));
        OnOffContainer grid(f.parameter("SequencerGridSnap"), "GRID", {"Snap"});
        window.addAndMakeVisible(grid);
        grid.setBounds(0, 0, static_cast<int>(width), static_cast<int>(height));
        auto& button = *childrenOf<juce::ToggleButton>(grid)[0];
        // The switch fills the area below the caption, inset by the margins on every side.
        expectBounds(button.getBounds(), m.horizontal, m.vertical + m.label, width - 2.0f * m.horizontal,
                     height - m.label - 2.0f * m.vertical, at);

        // Forced small, the switch becomes a square of a third of the width, centred both ways in
        // the area below the caption and inset by the margins. For example, 87 wide at scale 1
        // gives a side of 29.
        grid.setForceSmall(true);
        const float side = width / 3.0f;
        expectBounds(button.getBounds(), m.horizontal + (width - side) * 0.5f,
                     m.vertical + (height - m.label - side) * 0.5f + m.label, side - 2.0f * m.horizontal,
                     side - 2.0f * m.vertical, at + " small");
    }
}

// The arrow size is the smallest of a quarter of the width, 18 line widths and 80% of the area
// under the caption. Widths 60 and 86 give quarter widths of 15 and 21.5 at scale 1. The 348-wide
// sizes give 87, which leaves the height and line limits to compete.
TEST_F(ControlLayout, DropdownArrowsTakeTheSmallestOfTheirThreeLimits)
{
    const struct
    {
        float width, height;
        bool caption;
    } sizes[] = {{60, 124, true}, {348, 34, false}, {348, 200, false}, {86, 124, true}};
    for (float scale : scales)
    {
        ScaledWindow window(scale);
        const Metrics m(window.metrics);
        for (const auto& s : sizes)
        {
            const std::string at = "scale " + std::to_string(scale) + " width " + std::to_string(s.width);
            const auto width = static_cast<float>(size(s.width, scale));
            const auto height = static_cast<float>(size(s.height, scale));
            DropdownListContainer menu(f.parameter("Lfo1Destination1"), "DESTINATION", {"None", "InputGain"},
                                       {});
            window.addAndMakeVisible(menu);
            menu.setDisplayTitle(s.caption);
            menu.setBounds(0, 0, static_cast<int>(width), static_cast<int>(height));
            // The caption takes space only when it is displayed; the arrows and value share the
            // rest.
            const float label = s.caption ? m.label : 0.0f;
            const float area = height - label;
            const float pad = 2.0f * m.line;
            const float arrow = std::min({0.25f * width, 18.0f * m.line, 0.8f * area});
            auto arrows = childrenOf<CustomArrowButton>(menu);
            ASSERT_EQ(arrows.size(), 2u);
            // The previous arrow starts one pad in from the left, while the next arrow is flush
            // with the right edge.
            expectBounds(arrows[0]->getBounds(), pad, label, arrow, area, at + " previous");
            expectBounds(arrows[1]->getBounds(), width - arrow, label, arrow, area, at + " next");
            // The value is the last Label child of the dropdown.
            auto* value = childrenOf<juce::Label>(menu).back();
            // The value sits between the arrows: the width less both arrows and two pads, and the
            // height less one pad.
            expectBounds(value->getBounds(), pad + arrow, label, width - 2.0f * arrow - 2.0f * pad,
                         area - pad, at + " value");

            // Without arrows, both are hidden and the value spans the width less the two pads.
            menu.useArrows(false);
            EXPECT_FALSE(arrows[0]->isVisible());
            EXPECT_FALSE(arrows[1]->isVisible());
            expectBounds(value->getBounds(), pad, label, width - 2.0f * pad, area - pad,
                         at + " without arrows");
        }
    }
}
