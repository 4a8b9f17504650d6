// The container base and the enable rules.

#include "LookAndFeel/CommonLookAndFeel.h"
#include "UI/Controls/UIContainer.h"
#include "UI/ParameterGroup.h"

#include <gtest/gtest.h>

namespace
{
// Makes the hidden label height readable; attach does nothing, so the container works without a
// parameter tree.
class PlainContainer : public UIContainer
{
public:
    using UIContainer::UIContainer;
    void attach(juce::AudioProcessorValueTreeState&) override {}
    float currentLabelHeight() const { return labelHeight; }
};
} // namespace

TEST(UIContainer, ConvertsIdentifiersForDisplay)
{
    // Each capital letter after the first starts a new word and everything is upper-cased; a digit
    // stays with the word before it ("Filter1Freq" gives "FILTER1 FREQ"), and an empty identifier
    // stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"DryWet", "DRY WET"}, {"Filter1Freq", "FILTER1 FREQ"}, {"", ""}, {"gain", "GAIN"}, {"A", "A"}};
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(UIContainer::convertStringForDisplay(text), shown) << text;
}

TEST(UIContainer, CaptionIsUpperCaseAndItsHeightFollowsTheValueFont)
{
    PlainContainer container(nullptr, "Dry/Wet"); // outside an editor: the metrics of a first window
    EXPECT_EQ(container.getTitle(), "DRY/WET");
    container.setBounds(0, 0, 100, 200);
    // Once the container has bounds, the label height is 1.2 times the value font's height.
    EXPECT_NEAR(container.currentLabelHeight(), 1.2f * CommonLookAndFeel().getValueFont().getHeight(), 1e-4f);
    // Hiding the title sets both the reported and the stored label height to zero.
    container.setDisplayTitle(false);
    EXPECT_FLOAT_EQ(container.getLabelHeight(), 0.0f);
    EXPECT_FLOAT_EQ(container.currentLabelHeight(), 0.0f);
}

TEST(ParameterGroup, StatesHoldByTheirValueListOrByNotBeingZero)
{
    // Each pair gives a state parameter and the values for which it holds; the checks below enable
    // the group only when every state holds.
    ParameterGroup group({{1, {1}}, {2, {1, 2}}}, {3});
    group.stateParameters[0].currentValue = 1;
    group.stateParameters[1].currentValue = 0;
    EXPECT_FALSE(group.isEnabled());
    group.stateParameters[1].currentValue = 2;
    EXPECT_TRUE(group.isEnabled());
    group.stateParameters[0].currentValue = 0;
    EXPECT_FALSE(group.isEnabled());

    // An empty value list means the state holds whenever its value is not zero, so 0 disables and
    // 3 enables.
    ParameterGroup section({{10, {}}}, {11, 12});
    section.stateParameters[0].currentValue = 0;
    EXPECT_FALSE(section.isEnabled());
    section.stateParameters[0].currentValue = 3;
    EXPECT_TRUE(section.isEnabled());
}
