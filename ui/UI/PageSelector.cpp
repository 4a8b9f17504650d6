/*
 * Builds one toggle button per page title in a single radio group, so choosing a tab turns the
 * others off. Only the newly chosen index is reported to the delegate.
 */
#include "PageSelector.h"

#include "LookAndFeel/Quarne.h"

#include <algorithm>

PageSelector::PageSelector(PageSelectorDelegate* d) : delegate(d)
{
    // The chosen tab is filled in the palette's white; the others are framed in it.
    lookAndFeel.setCustomColours(juce::Colours::black, Quarne::white, Quarne::white, Quarne::white);
}

PageSelector::~PageSelector()
{
    for (auto& button : buttons)
        button->setLookAndFeel(nullptr);
}

void PageSelector::init(const std::vector<std::string>& titles, int selectedIndex)
{
    for (size_t i = 0; i < titles.size(); ++i)
    {
        auto button = std::make_unique<juce::ToggleButton>(titles[i]);
        button->setLookAndFeel(&lookAndFeel);
        button->setRadioGroupId(1);
        button->setClickingTogglesState(true);
        const int index = static_cast<int>(i);
        button->onClick = [this, index] {
            // Only a button that ends up on reports, so the delegate hears nothing from a button
            // being switched off.
            if (buttons[static_cast<size_t>(index)]->getToggleState())
                updateState(index);
        };
        addAndMakeVisible(*button);
        buttons.push_back(std::move(button));
    }
    if (selectedIndex >= 0 && static_cast<size_t>(selectedIndex) < buttons.size())
        buttons[static_cast<size_t>(selectedIndex)]->setToggleState(true, juce::dontSendNotification);
    resized();
}

void PageSelector::updateState(int index)
{
    if (delegate != nullptr)
        delegate->onPageSelected(index);
}

void PageSelector::resized()
{
    if (buttons.empty())
        return;
    const auto bounds = getLocalBounds();
    // A one-pixel border surrounds equal steps. For example, 302 wide with three tabs gives steps
    // of 100 at x 1, 101 and 201.
    const float step = static_cast<float>(std::max(0, bounds.getWidth() - 2)) / static_cast<float>(buttons.size());
    const int h = std::max(0, bounds.getHeight() - 2);
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds(static_cast<int>(static_cast<float>(bounds.getX()) + 1.0f + static_cast<float>(i) * step),
                              bounds.getY() + 1, static_cast<int>(step), h);
}
