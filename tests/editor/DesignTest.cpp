// The product design walked as data: every control laid out once, ids inside the parameter list, the
// column weights that keep rows aligned, and the rules of the design's own colours.

#include "Brantor2Design.h"
#include "Brantor2ParameterIds.h"
#include "Brantor2ParameterList.h"
#include "Editors/ContainerType.h"
#include "LookAndFeel/Quarne.h"
#include "UI/Page.h"
#include "UI/Section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace
{
// Sums each slot's height and the spacing before it, giving the column's height in layout units.
float columnUnits(const UIColumn& column)
{
    float units = 0.0f;
    for (const auto& slot : column.parameters)
        units += slot.height + slot.spacingBefore;
    return units;
}

// Searches the sections in order and throws when no title matches, so a wrong title ends the test
// instead of returning a reference to nothing.
const Section& sectionTitled(Brantor2Design& design, const std::string& title)
{
    for (const auto& s : design.getSections())
        if (s->getTitle() == title)
            return *s;
    throw std::runtime_error("no section " + title);
}

// Compares only the listed fields of two settings, enough to see that two calls give equal
// content.
bool sameSettings(const ParameterUISettings& a, const ParameterUISettings& b)
{
    return a.title == b.title && a.containerType == b.containerType && a.extraParameterIds == b.extraParameterIds &&
           a.labels == b.labels && a.linkLines == b.linkLines && a.colours == b.colours &&
           a.sectionColour == b.sectionColour && a.customContainer == b.customContainer;
}
} // namespace

// Counts each id over the sections of every page. Each must appear exactly once and have settings
// with a non-negative container type. Every one of the 71 settings must in turn be laid out.
TEST(Brantor2Design, EveryControlIsLaidOutExactlyOnceAndEveryLaidOutIdHasAControl)
{
    Brantor2Design design;
    const auto settings = design.getUiSettings();
    EXPECT_EQ(settings.size(), 71u);
    std::map<int, int> laidOut;
    for (Page* page : design.getUiStack())
        for (const auto& entry : page->getEntries())
            for (int id : entry.section->getParams())
                ++laidOut[id];
    for (const auto& [id, count] : laidOut)
    {
        EXPECT_EQ(count, 1) << ParameterId::identifier(static_cast<ParameterId::Index>(id));
        const auto entry = settings.find(id);
        ASSERT_NE(entry, settings.end()) << "no control for " << id;
        EXPECT_GE(entry->second.containerType, 0);
    }
    for (const auto& [id, s] : settings)
        EXPECT_EQ(laidOut.count(id), 1u) << ParameterId::identifier(static_cast<ParameterId::Index>(id));
}

// Gathers every id the design names: settings and their extra ids, section parameters, group ids
// and state parameters, and mutable group selectors with their per-value lists. Each must fall
// inside the parameter list and name a filled slot. The loop also checks that container types are
// in range, that each setting has two link lines, and that a table waveshaper view has at least
// two extra ids.
TEST(Brantor2Design, EveryIdNamesASlotOfTheParameterListAndEveryCodeIsKnown)
{
    Brantor2Design design;
    Brantor2ParameterList list;
    std::vector<int> ids;
    for (const auto& [id, s] : design.getUiSettings())
    {
        ids.push_back(id);
        ids.insert(ids.end(), s.extraParameterIds.begin(), s.extraParameterIds.end());
        EXPECT_GE(s.containerType, 0);
        EXPECT_LT(s.containerType, ContainerType::count);
        EXPECT_EQ(s.linkLines.size(), 2u);
        if (s.containerType == ContainerType::TableWaveshaperView)
            EXPECT_GE(s.extraParameterIds.size(), 2u);
    }
    for (const auto& section : design.getSections())
    {
        const auto params = section->getParams();
        ids.insert(ids.end(), params.begin(), params.end());
    }
    for (ParameterGroup* group : design.getParameterGroups())
    {
        ids.insert(ids.end(), group->parameterIds.begin(), group->parameterIds.end());
        for (const auto& state : group->stateParameters)
            ids.push_back(state.parameterId);
    }
    for (MutableGroup* group : design.getMutableGroups())
    {
        ids.push_back(group->selectorId);
        for (const auto& shown : group->parameterIdsPerValue)
            ids.insert(ids.end(), shown.begin(), shown.end());
    }
    for (int id : ids)
    {
        ASSERT_GE(id, 0);
        ASSERT_LT(static_cast<size_t>(id), list.getSlotCount());
        EXPECT_NE(list.getSlot(static_cast<size_t>(id)), nullptr) << id;
    }
}

// Every PRE and MIX column adds up to 33 units, and the tallest WAVESHAPER column to 11, a third
// of that.
TEST(Brantor2Design, ColumnsOfNeighbouringSectionsAlign)
{
    Brantor2Design design;
    for (const char* title : {"PRE", "MIX"})
        for (const auto& column : sectionTitled(design, title).getColumns())
            EXPECT_FLOAT_EQ(columnUnits(column), 33.0f) << title;
    float largest = 0.0f;
    for (const auto& column : sectionTitled(design, "WAVESHAPER").getColumns())
        largest = std::max(largest, columnUnits(column));
    EXPECT_FLOAT_EQ(largest, 11.0f);
}

// Checks the page order, each section's colour (a section titled " " included), the category names
// as written, and that both logos parse to svg elements.
TEST(Brantor2Design, PagesSectionsAndColoursAreThoseOfTheProduct)
{
    Brantor2Design design;
    std::vector<std::string> titles;
    for (Page* page : design.getUiStack())
        titles.push_back(page->getTitle());
    EXPECT_EQ(titles, (std::vector<std::string>{"SATURATION", "FILTER", "MODULATION", "SEQUENCER"}));
    const std::pair<const char*, juce::Colour> colours[] = {
        {"PRE", Quarne::green},      {"WAVESHAPER", Quarne::red},        {"MIX", juce::Colours::lightgrey},
        {" ", Quarne::blue},         {"FILTER 1", Quarne::blue},         {"FILTER 2", Quarne::blue},
        {"LFO 1", Quarne::green},    {"LFO 2", Quarne::red},             {"ENVELOPE FOLLOWER", Quarne::orange},
        {"MOTION SEQUENCER", Quarne::blue}};
    for (const auto& [title, colour] : colours)
        EXPECT_EQ(sectionTitled(design, title).getColour(), colour) << title;
    EXPECT_EQ(design.getCategories(),
              (std::vector<juce::String>{"Soft", "Hard", "Textured", "Experimental", "Rythmic", "Utils"}));
    ASSERT_NE(design.getAppLogo(), nullptr);
    ASSERT_NE(design.getQuarneLogo(), nullptr);
    EXPECT_TRUE(design.getAppLogo()->hasTagName("svg"));
    EXPECT_TRUE(design.getQuarneLogo()->hasTagName("svg"));
}

// `getUiSettings` returns a new map each time: the two calls agree field by field, and editing the
// first leaves later calls with InputGain's title "DRIVE" and no labels.
TEST(Brantor2Design, SettingsComeAsANewIndependentMapOnEveryCall)
{
    Brantor2Design design;
    auto first = design.getUiSettings();
    const auto second = design.getUiSettings();
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [id, s] : first)
        EXPECT_TRUE(sameSettings(s, second.at(id))) << id;
    first[ParameterId::InputGain].title = "CHANGED";
    first[ParameterId::InputGain].labels.push_back("x");
    EXPECT_EQ(design.getUiSettings().at(ParameterId::InputGain).title, "DRIVE");
    EXPECT_TRUE(design.getUiSettings().at(ParameterId::InputGain).labels.empty());
}

// Only the exact text "None" takes the background colour. Other cases, added spaces, the empty
// name and real destinations all get white.
TEST(Brantor2Design, OnlyTheDestinationNamedExactlyNoneTakesTheBackground)
{
    Brantor2Design design;
    EXPECT_EQ(design.getCustomColorForModulationDestination("None"), Quarne::background);
    for (const char* name : {"none", "None ", " None", "NONE", "", "InputGain"})
        EXPECT_EQ(design.getCustomColorForModulationDestination(name), Quarne::white) << "'" << name << "'";
}
