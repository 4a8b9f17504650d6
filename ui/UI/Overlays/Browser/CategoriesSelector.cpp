/*
 * Builds one toggle per category and keeps the turned-on categories in lower case, so that
 * matching ignores case. setCategories must come first: it creates the toggles in the order of
 * categoryNames, and every other method pairs toggles[i] with categoryNames[i] by index. A click
 * runs updateToggleState, which edits the selection and reports it to the delegate;
 * selectCategories and highlightCategories change states or colours without reporting.
 */
#include "CategoriesSelector.h"

#include "LookAndFeel/Quarne.h"

#include <algorithm>

namespace
{
bool listHas(const std::vector<juce::String>& list, const juce::String& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

std::vector<juce::String> lowerCase(const std::vector<juce::String>& list)
{
    std::vector<juce::String> result;
    for (const auto& text : list)
        result.push_back(text.toLowerCase());
    return result;
}
} // namespace

CategoriesSelector::CategoriesSelector(bool isOneRow) : oneRow(isOneRow) {}

CategoriesSelector::~CategoriesSelector()
{
    // The toggles are destroyed after the lookAndFeel member, which is declared after them, so
    // each must drop its pointer to it first.
    for (auto& toggle : toggles)
        toggle->setLookAndFeel(nullptr);
}

void CategoriesSelector::setCategories(const std::vector<juce::String>& categories)
{
    // Old toggles let go of the look and feel before they are freed; the selection is emptied
    // because the new toggles all start off.
    for (auto& toggle : toggles)
        toggle->setLookAndFeel(nullptr);
    toggles.clear();
    selected.clear();
    categoryNames = categories;
    for (const auto& category : categoryNames)
    {
        auto toggle = std::make_unique<juce::ToggleButton>(category.toUpperCase());
        toggle->setColour(juce::TextButton::buttonColourId, Quarne::background.brighter(0.04f));
        toggle->setColour(juce::TextButton::buttonOnColourId, Quarne::blue);
        toggle->setColour(juce::TextButton::textColourOffId, juce::Colours::transparentBlack);
        toggle->setColour(juce::ToggleButton::textColourId, juce::Colours::white);
        toggle->setLookAndFeel(&lookAndFeel);
        auto* raw = toggle.get();
        // The raw pointer stays valid while the toggle is held in toggles, and so does the lambda
        // that uses it.
        toggle->onClick = [this, category, raw] { updateToggleState(category, raw); };
        addAndMakeVisible(*toggle);
        toggles.push_back(std::move(toggle));
    }
    resized();
}

void CategoriesSelector::selectCategories(const std::vector<juce::String>& categories)
{
    const std::vector<juce::String> wanted = lowerCase(categories);
    for (size_t i = 0; i < toggles.size(); ++i)
        toggles[i]->setToggleState(listHas(wanted, categoryNames[i].toLowerCase()),
                                   juce::dontSendNotification);
    // The selection becomes the whole lowered list, names without a toggle included: ["Bass",
    // "Pad"] over toggles BASS and LEAD turns on BASS only and leaves selected as ["bass", "pad"].
    selected = wanted;
}

void CategoriesSelector::highlightCategories(const std::vector<juce::String>& categories)
{
    const std::vector<juce::String> wanted = lowerCase(categories);
    for (size_t i = 0; i < toggles.size(); ++i)
        toggles[i]->setColour(juce::TextButton::textColourOffId,
                              listHas(wanted, categoryNames[i].toLowerCase())
                                  ? juce::Colours::white
                                  : juce::Colours::transparentBlack);
}

void CategoriesSelector::updateToggleState(const juce::String& category, juce::ToggleButton* toggle)
{
    const juce::String name = category.toLowerCase();
    // A toggle turned on is appended, so the list keeps the order of clicks; turned off, every
    // copy of its name is removed.
    if (toggle->getToggleState())
        selected.push_back(name);
    else
        selected.erase(std::remove(selected.begin(), selected.end(), name), selected.end());
    if (delegate != nullptr)
        delegate->onSelectedCategoriesChanged(selected);
}

void CategoriesSelector::resized()
{
    if (oneRow)
        layOutOnOneRow();
    else
        layOutInRows();
}

void CategoriesSelector::layOutOnOneRow()
{
    float total = 0.0f;
    for (const auto& category : categoryNames)
        total += static_cast<float>(category.length() + 1);
    float x = 0.0f;
    for (size_t i = 0; i < toggles.size(); ++i)
    {
        // Example: "Bass", "Keys" and "Ambient" weigh 5, 5 and 8 of 18, so in 360 pixels they get
        // 100, 100 and 160, each starting where the last ended.
        const float width =
            static_cast<float>(getWidth()) * static_cast<float>(categoryNames[i].length() + 1) / total;
        toggles[i]->setBounds(
            juce::Rectangle<float>(x, 0.0f, width, static_cast<float>(getHeight())).toNearestInt());
        x += width;
    }
}

void CategoriesSelector::layOutInRows()
{
    // Each toggle is as wide as its caption asks; a toggle that would overflow starts a new row.
    const float width = static_cast<float>(getWidth());
    std::vector<std::vector<std::pair<size_t, float>>> rows(1);
    float used = 0.0f;
    for (size_t i = 0; i < toggles.size(); ++i)
    {
        // Example: in 300 pixels "Bass" gets 5 / 9.5 * 100, about 52.6 pixels.
        const float w = static_cast<float>(categoryNames[i].length() + 1) / 9.5f * width / 3.0f;
        // The first toggle of a row is placed even if it is wider than the row, so no row is left
        // empty.
        if (!rows.back().empty() && used + w > width)
        {
            rows.emplace_back();
            used = 0.0f;
        }
        rows.back().emplace_back(i, w);
        used += w;
    }
    const float rowHeight =
        static_cast<float>(getHeight()) / static_cast<float>(std::max<size_t>(rows.size(), 3));
    const float top = (static_cast<float>(getHeight()) - rowHeight * static_cast<float>(rows.size())) / 2.0f;
    for (size_t r = 0; r < rows.size(); ++r)
    {
        float rowWidth = 0.0f;
        for (const auto& entry : rows[r])
            rowWidth += entry.second;
        // Each row is centred horizontally by its own total width.
        float x = (width - rowWidth) / 2.0f;
        for (const auto& [index, w] : rows[r])
        {
            toggles[index]->setBounds(
                juce::Rectangle<float>(x, top + rowHeight * static_cast<float>(r), w, rowHeight)
                    .toNearestInt());
            x += w;
        }
    }
}
