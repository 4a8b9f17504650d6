// The product editor headless: window size and limits, what survives reopening, the enable rules and
// control swaps at the next tick, destination colours, a knob gesture through the tree, and the layout
// of every page at three scales.

#include "../plugin/Fixtures.h"
#include "Brantor2Editor.h"
#include "Brantor2ParameterIds.h"
#include "ControlTestSupport.h"
#include "LookAndFeel/ComboBoxLookAndFeel.h"
#include "LookAndFeel/CommonLookAndFeel.h"
#include "UI/Controls/DropdownList/DropdownListContainer.h"
#include "UI/Controls/UIContainer.h"
#include "UI/Overlays/Browser/PresetBrowser.h"
#include "UI/Page.h"
#include "UI/PluginHeader.h"
#include "UI/QualitySelector.h"
#include "UI/Section.h"

#include <gtest/gtest.h>

using namespace ParameterId;

namespace
{
// The history's state and the header's undo and redo buttons that show it.
void expectHistory(const juce::UndoManager& undo, PluginHeader& header, bool canUndo, bool canRedo)
{
    // The manager's history and the header's undo and redo buttons are checked against the same
    // expectation, so the buttons must match the history after whatever tick the caller last ran.
    EXPECT_EQ(undo.canUndo(), canUndo);
    EXPECT_EQ(undo.canRedo(), canRedo);
    EXPECT_EQ(header.getUndoButton().isEnabled(), canUndo);
    EXPECT_EQ(header.getRedoButton().isEnabled(), canRedo);
}

class EditorFixture : public ::testing::Test
{
protected:
    // folders is declared before processor, so it is constructed first and its factory folder
    // already exists when the environment is pointed at it. The update check variable is set to
    // "0" before the processor is built.
    EditorFixture()
    {
        setenv("TELOMA_FACTORY_FOLDER", folders.factory().getFullPathName().toRawUTF8(), 1);
        setenv("TELOMA_UPDATE_CHECK", "0", 1);
        processor = std::make_unique<Brantor2Processor>();
        processor->prepareToPlay(48000.0, 512);
    }

    // A processor that finds the factory tables, as an installed plug-in does.
    void withFactoryTables()
    {
        // Building a new processor destroys the old one when the unique_ptr is reassigned. The
        // environment change outlasts this test, but the next fixture constructor sets it back to
        // a temporary folder.
        setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
        processor = std::make_unique<Brantor2Processor>();
        processor->prepareToPlay(48000.0, 512);
    }

    std::unique_ptr<Brantor2Editor> open()
    {
        // dynamic_cast returns null if createEditor builds anything other than a Brantor2Editor.
        return std::unique_ptr<Brantor2Editor>(dynamic_cast<Brantor2Editor*>(processor->createEditor()));
    }

    void set(Index id, float value)
    {
        // The parameter is looked up by its Index's identifier. The value is given in the
        // parameter's own range and convertTo0to1 maps it to the normalised value the host sends;
        // on a linear range of 0 to 2, a value of 1 becomes 0.5.
        auto* parameter = processor->getTreeState().getParameter(juce::String(std::string(identifier(id))));
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
    }

    TemporaryFolders folders;
    std::unique_ptr<Brantor2Processor> processor;
};

// Dereferences the container for id, which must exist in the open editor.
bool greyed(Editor& editor, Index id)
{
    return editor.getContainer(id)->getIsGrey();
}

bool shown(Editor& editor, Index id)
{
    return editor.getContainer(id)->isVisible();
}

// A design of one page with one section and one knob.
class OnePageDesign : public PluginDesign
{
public:
    // One knob for InputGain in one column forms one section on a page named "ONLY". getUiSettings
    // below supplies the matching single entry.
    OnePageDesign()
    {
        UIParameter knob;
        knob.parameterId = InputGain;
        UIColumn column;
        column.parameters = {knob};
        section = std::make_unique<Section>(std::vector<UIColumn>{column}, "ONE", Quarne::green, -1, -1,
                                            false, true, true);
        page = std::make_unique<Page>(std::vector<UISection>{{section.get(), 1.0f}}, "ONLY");
        // An empty SVG document, so getQuarneLogo returns a non-null element.
        logo = juce::XmlDocument::parse("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1 1\"/>");
    }
    // Releases the base's header first. Without this, section, page and logo, which are destroyed
    // before the base members, would be gone while the header still exists.
    ~OnePageDesign() override { header.reset(); }
    std::vector<Page*> getUiStack() override { return {page.get()}; }
    std::map<int, ParameterUISettings> getUiSettings() override
    {
        ParameterUISettings knob;
        knob.containerType = 2;
        knob.title = "DRIVE";
        return {{InputGain, knob}};
    }
    const juce::XmlElement* getQuarneLogo() override { return logo.get(); }

    std::unique_ptr<Section> section;
    std::unique_ptr<Page> page;
    std::unique_ptr<juce::XmlElement> logo;
};
} // namespace

// The width is 0.8 of the display width, capped at 1000. For example, 1200 gives 960, 1920 gives
// 1000, and 1250 gives exactly 1000 at the boundary. With no display known, the width is 1000.
TEST(EditorSize, FirstWindowIsAtMostFourFifthsOfTheDisplay)
{
    OnePageDesign design;
    EXPECT_FLOAT_EQ(Editor::firstWindowWidth(design, 1200.0f), 960.0f);
    EXPECT_FLOAT_EQ(Editor::firstWindowWidth(design, 1920.0f), 1000.0f);
    EXPECT_FLOAT_EQ(Editor::firstWindowWidth(design, 1250.0f), 1000.0f);
    EXPECT_FLOAT_EQ(Editor::firstWindowWidth(design, std::nullopt), 1000.0f);
}

// The inner block's editor is destroyed at its closing brace, which is when editorOpen must become
// false. It opens at 1000 x 500, within 800 x 400 to 1500 x 750, at a fixed 2:1 ratio.
TEST_F(EditorFixture, OpensAtTwoToOneWithinItsLimitsAndReopensAtTheLastSizeAndPage)
{
    {
        auto editor = open();
        EXPECT_EQ(editor->getWidth(), 1000);
        EXPECT_EQ(editor->getHeight(), 500);
        auto* constrainer = editor->getConstrainer();
        ASSERT_NE(constrainer, nullptr);
        EXPECT_EQ(constrainer->getMinimumWidth(), 800);
        EXPECT_EQ(constrainer->getMinimumHeight(), 400);
        EXPECT_EQ(constrainer->getMaximumWidth(), 1500);
        EXPECT_EQ(constrainer->getMaximumHeight(), 750);
        EXPECT_DOUBLE_EQ(constrainer->getFixedAspectRatio(), 2.0);
        EXPECT_TRUE(editor->isResizable());
        EXPECT_TRUE(processor->getKernel().editorOpen);
        // The size and page chosen here are what the reopened editor must restore.
        editor->setSize(1200, 600);
        editor->getPageSelector().getButton(2).setToggleState(true, juce::sendNotificationSync);
        EXPECT_EQ(processor->currentPage, 2);
    }
    EXPECT_FALSE(processor->getKernel().editorOpen);
    auto editor = open();
    EXPECT_EQ(editor->getWidth(), 1200);
    EXPECT_EQ(editor->getHeight(), 600);
    // The reopened width of 1200 against the design width of 1000 gives a ratio of 1.2.
    EXPECT_FLOAT_EQ(editor->getMetrics().getCurrentRatio(), 1.2f);
    const auto& pages = editor->getDesign().uiStack;
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i]->isVisible(), i == 2) << i;
    EXPECT_TRUE(editor->getPageSelector().getButton(2).getToggleState());
}

TEST_F(EditorFixture, ASinglePageHasNoTabsAndStartsBelowTheHeader)
{
    // The editor is built directly with the one-page design instead of through createEditor.
    Editor editor(*processor, std::make_unique<OnePageDesign>(), std::make_unique<ContainerBuilder>());
    EXPECT_FALSE(editor.getPageSelector().isVisible());
    EXPECT_EQ(editor.getPageSelector().getButtonCount(), 0u);
    Page* page = editor.getDesign().uiStack.front();
    // With no tabs, the page starts right under the header and reaches the window's bottom, with
    // one pixel allowed for rounding.
    EXPECT_EQ(page->getY(), static_cast<int>(editor.getMetrics().getHeaderHeight()));
    EXPECT_NEAR(page->getBottom(), editor.getHeight(), 1);
}

TEST_F(EditorFixture, SyncModeSwapsTheRateKnobsAndEnablesTheTripletsAtTheNextTick)
{
    set(Lfo1State, 1);
    set(Lfo1SyncMode, 0);
    // Opened in free mode, the free-rate knob is shown and the triplets switch is greyed.
    auto editor = open();
    EXPECT_TRUE(shown(*editor, Lfo1FreeRate));
    EXPECT_FALSE(shown(*editor, Lfo1SyncRate));
    EXPECT_TRUE(greyed(*editor, Lfo1NoTriplets));

    set(Lfo1SyncMode, 1);
    EXPECT_TRUE(shown(*editor, Lfo1FreeRate)) << "applied before the tick";
    // The sync-mode change takes effect only on the editor's tick. Modes 1 and 2 both show the
    // sync rate and enable the triplets switch.
    editor->timerCallback();
    EXPECT_FALSE(shown(*editor, Lfo1FreeRate));
    EXPECT_TRUE(shown(*editor, Lfo1SyncRate));
    EXPECT_FALSE(greyed(*editor, Lfo1NoTriplets));

    set(Lfo1SyncMode, 2);
    editor->timerCallback();
    EXPECT_FALSE(shown(*editor, Lfo1FreeRate));
    EXPECT_TRUE(shown(*editor, Lfo1SyncRate));
    EXPECT_FALSE(greyed(*editor, Lfo1NoTriplets));
}

TEST_F(EditorFixture, ASwitchedOffModuleGreysItsWholeSection)
{
    set(Lfo1State, 1);
    set(Lfo1SyncMode, 0);
    // The module is on and in free mode before the editor opens.
    auto editor = open();
    EXPECT_FALSE(greyed(*editor, Lfo1Smooth));
    set(Lfo1State, 0);
    editor->timerCallback();
    // Every control of LFO 1, including its meter and destinations, is greyed once the module is
    // off.
    for (Index id :
         {Lfo1Meter, Lfo1Waveform, Lfo1TimeShape, Lfo1SyncMode, Lfo1NoTriplets, Lfo1TimeOffset, Lfo1FreeRate,
          Lfo1SyncRate, Lfo1Smooth, Lfo1Destination1, Lfo1Amount1, Lfo1Destination2, Lfo1Amount2})
        EXPECT_TRUE(greyed(*editor, id)) << identifier(id);
    EXPECT_FALSE(greyed(*editor, InputGain)) << "other sections keep their state";
    set(Lfo1State, 1);
    // Turning the module back on restores each control to its own rule, not simply to enabled.
    editor->timerCallback();
    EXPECT_FALSE(greyed(*editor, Lfo1Smooth));
    EXPECT_TRUE(greyed(*editor, Lfo1NoTriplets)) << "free mode keeps the triplets switch greyed";
    set(Lfo1SyncMode, 1);
    editor->timerCallback();
    EXPECT_FALSE(greyed(*editor, Lfo1NoTriplets));
}

TEST_F(EditorFixture, FilterGainIsEnabledOnlyForABellOfAFilterInThePath)
{
    auto editor = open();
    // Each case is (state, type, expected gain grey). Only type 1 with state 1 or 2 leaves the
    // gain enabled. State 0 greys the gain and the frequency; types 0 and 2 grey the gain alone.
    // The last case repeats the first to show the greying is undone.
    const std::tuple<float, float, bool> cases[] = {{1, 1, false}, {2, 1, false}, {0, 1, true},
                                                    {1, 0, true},  {2, 2, true},  {1, 1, false}};
    for (const auto& [state, type, grey] : cases)
    {
        set(Filter1State, state);
        set(Filter1Type, type);
        editor->timerCallback();
        EXPECT_EQ(greyed(*editor, Filter1Gain), grey) << "state " << state << " type " << type;
        // The frequency is greyed exactly when the filter's state is 0, whatever its type.
        EXPECT_EQ(greyed(*editor, Filter1Freq), state == 0) << "state " << state;
    }
}

TEST_F(EditorFixture, DestinationMenusShowEachDestinationInTheColourOfItsSection)
{
    auto editor = open();
    auto* menu = dynamic_cast<DropdownListContainer*>(editor->getContainer(Lfo1Destination1));
    ASSERT_NE(menu, nullptr);
    // The destination list comes from the DSP parameter. The menu must have one coloured entry per
    // destination, in the same order.
    const auto& destinations = processor->getKernel()
                                   .getParameters()
                                   ->getDSPParameter(Lfo1Destination1)
                                   ->destinationGroup->destinations;
    const auto colours = entryColours(*menu);
    ASSERT_EQ(colours.size(), destinations.size());
    for (size_t i = 0; i < destinations.size(); ++i)
    {
        const auto& name = destinations[i].name;
        // Any name not matched below is expected in white. rfind(prefix, 0) == 0 is a starts-with
        // test.
        juce::Colour expected = Quarne::white;
        if (name == "None")
            expected = Quarne::background;
        else if (name == "InputGain")
            expected = Quarne::green;
        else if (name == "WaveshaperPosition" || name == "WaveshaperFold")
            expected = Quarne::red;
        else if (name == "OutputGain" || name == "DryWet")
            expected = juce::Colours::lightgrey;
        else if (name.rfind("Filter", 0) == 0)
            expected = Quarne::blue;
        EXPECT_EQ(colours[i], expected) << name;
    }
}

TEST_F(EditorFixture, EveryColumnOfTheTableMenuNamesTheFolderOfItsEntries)
{
    // The factory tables are needed so that the list is longer than one column.
    withFactoryTables();
    auto editor = open();
    auto* list = dynamic_cast<DropdownListContainer*>(editor->getContainer(TableId));
    ASSERT_NE(list, nullptr);
    const auto& tables = processor->getProductKernel().tableList;
    ASSERT_GT(tables.size(), static_cast<size_t>(ComboBoxLookAndFeel::rowsPerColumn));

    // The popup's items are split into columns after each item marked shouldBreakAfter. Each
    // column must start with a folder header, not end with one, and hold at most rowsPerColumn
    // rows.
    std::vector<std::vector<const juce::PopupMenu::Item*>> columns(1);
    for (juce::PopupMenu::MenuItemIterator it(*childrenOf<juce::ComboBox>(*list)[0]->getRootMenu());
         it.next();)
    {
        columns.back().push_back(&it.getItem());
        if (it.getItem().shouldBreakAfter)
            columns.emplace_back();
    }
    size_t entry = 0;
    for (size_t c = 0; c < columns.size(); ++c)
    {
        const auto& column = columns[c];
        ASSERT_FALSE(column.empty()) << "column " << c;
        EXPECT_LE(column.size(), static_cast<size_t>(ComboBoxLookAndFeel::rowsPerColumn)) << "column " << c;
        EXPECT_TRUE(column.front()->isSectionHeader)
            << "column " << c << " starts with " << column.front()->text;
        EXPECT_FALSE(column.back()->isSectionHeader)
            << "column " << c << " ends with " << column.back()->text;
        // folder is reset for each column, so a folder that spans columns must repeat its header
        // at the top of the next one.
        juce::String folder;
        for (const auto* item : column)
        {
            if (item->isSectionHeader)
            {
                folder = item->text;
                continue;
            }
            ASSERT_LT(entry, tables.size());
            // Item ids are one-based positions in tableList; entry 0 has id 1.
            EXPECT_EQ(item->itemID, static_cast<int>(entry) + 1);
            EXPECT_EQ(item->text, juce::String(tables[entry]->name));
            EXPECT_EQ(folder, juce::String(tables[entry]->folder)) << item->text << " in column " << c;
            ++entry;
        }
    }
    // Every table appears exactly once across all columns.
    EXPECT_EQ(entry, tables.size());
    EXPECT_GT(columns.size(), 1u);
}

TEST_F(EditorFixture, TheHostsProgramShowsInHeaderAndBrowserAndTheBrowsersChoiceIsTheHostsProgram)
{
    withFactoryTables();
    auto editor = open();
    editor->timerCallback();
    PluginHeader& header = editor->getHeader();
    PresetBrowser& browser = header.getPresetBrowser();
    juce::ListBox& list = browser.getPresetList();
    // Both helpers return -1 when the name is missing.
    const auto programNamed = [this](const juce::String& name)
    {
        for (int i = 0; i < processor->getNumPrograms(); ++i)
            if (processor->getProgramName(i) == name)
                return i;
        return -1;
    };
    const auto rowOf = [&](const juce::String& name)
    {
        for (int row = 0; row < browser.getPresetModel().getNumRows(); ++row)
            if (browser.getPresetModel().getElement(row)->name == name)
                return row;
        return -1;
    };

    // The host's program change reaches the header text and the browser's selected row only at the
    // editor's next tick.
    processor->setCurrentProgram(programNamed("HARD"));
    editor->timerCallback();
    EXPECT_EQ(header.getPresetNameButton().getButtonText(), "HARD");
    EXPECT_EQ(list.getLastRowSelected(), rowOf("HARD"));
    // The header's arrows step on from there, through the browser's list.
    header.onChangePresetClick(true);
    const juce::String next = browser.getPresetModel().getElement(rowOf("HARD") + 1)->name;
    EXPECT_EQ(processor->getPresetManager().getCurrentPreset()->name, next);
    EXPECT_EQ(processor->getCurrentProgram(), programNamed(next));

    // A row chosen in the browser is the host's current program.
    list.selectRow(rowOf("FOLD"));
    EXPECT_EQ(processor->getPresetManager().getCurrentPreset()->name, "FOLD");
    EXPECT_EQ(processor->getCurrentProgram(), programNamed("FOLD"));
}

TEST_F(EditorFixture, BrowserFirstOpensWithTheCurrentPresetInView)
{
    withFactoryTables();
    ASSERT_TRUE(processor->getPresetManager().setPreset("TURNAROUND", true));
    juce::MemoryBlock state;
    processor->getStateInformation(state);
    // A fresh processor restores the saved state, as a host reopening the plug-in would.
    withFactoryTables(); // the plug-in reopened on that state
    processor->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    auto editor = open();
    editor->timerCallback();

    PluginHeader& header = editor->getHeader();
    header.onPresetClick();
    PresetBrowser& browser = header.getPresetBrowser();
    ASSERT_TRUE(browser.isVisible());
    juce::ListBox& list = browser.getPresetList();
    const int row =
        browser.getPresetModel().getIndexOfElement(processor->getPresetManager().getCurrentPreset());
    // The current row must lie beyond the rows that fit in the list's height. For example, a
    // 300-pixel list of 20-pixel rows shows rows 0 to 14, so the row must be 15 or more; being
    // inside the list's bounds then means the list scrolled to it.
    ASSERT_GE(row, list.getHeight() / list.getRowHeight()); // below the first screenful
    EXPECT_EQ(list.getLastRowSelected(), row);
    EXPECT_TRUE(list.getLocalBounds().contains(list.getRowPosition(row, true)))
        << "row " << row << " at " << list.getRowPosition(row, true).toString() << ", list "
        << list.getLocalBounds().toString();
}

TEST_F(EditorFixture, RandomiseUndoRedoOnAFreshlyLoadedPresetIsTheHistoryTheUserMade)
{
    withFactoryTables();
    auto editor = open();
    auto& undo = processor->getUndoManager();
    PluginHeader& header = editor->getHeader();
    // A few ticks of the editor, each after the tree's own timer has copied the parameters into it.
    auto ticks = [&]
    {
        for (int i = 0; i < 3; ++i)
        {
            processor->getCurrentTreeState();
            editor->timerCallback();
        }
    };
    // A sound is every processing parameter's raw value plus the table index, compared exactly.
    auto sound = [&]
    {
        std::vector<float> values;
        for (Parameter* p : processor->getKernel().getParameters()->getProcessingParameters())
            values.push_back(processor->getTreeState().getRawParameterValue(p->name)->load());
        values.push_back(static_cast<float>(processor->getProductPresetManager().getCurrentTableIndex()));
        return values;
    };
    // Each of the three presets is loaded from the browser with each page selected in turn.
    for (size_t page = 0; page < editor->getDesign().uiStack.size(); ++page)
        for (const char* name : {"HARMONICS WARMER", "INTERFERENCES", "LIGHT BITCRUSH"})
        {
            SCOPED_TRACE(name + std::string(" on page ") + std::to_string(page));
            editor->getPageSelector().getButton(page).setToggleState(true, juce::sendNotificationSync);
            PresetBrowser& browser = header.getPresetBrowser();
            Preset* preset = nullptr;
            for (const auto& p : processor->getPresetManager().getPresets())
                if (p->name == name)
                    preset = p.get();
            ASSERT_NE(preset, nullptr);
            browser.getPresetList().selectRow(browser.getPresetModel().getIndexOfElement(preset));
            ticks();
            ASSERT_EQ(processor->getPresetManager().getCurrentPreset(), preset);
            const auto loaded = sound();
            // The load is one step of the history; the tree's timer adds none after it.
            EXPECT_EQ(undo.getUndoDescription(), juce::String("Load ") + name);

            // The C library generator is reseeded before each randomise.
            std::srand(11);
            editor->onRandomize();
            ticks();
            const auto random = sound();
            EXPECT_NE(random, loaded);

            // After undoing the randomise, the load is still undoable and the randomise is
            // redoable.
            editor->onUndo();
            ticks();
            EXPECT_EQ(sound(), loaded);
            expectHistory(undo, header, true, true);
            EXPECT_EQ(undo.getUndoDescription(), juce::String("Load ") + name);

            editor->onRedo();
            ticks();
            EXPECT_EQ(sound(), random); // bit for bit
            // After redo, nothing is left to redo.
            expectHistory(undo, header, true, false);
        }
}

// The same as a user does it, with the message loop running the tree's and the editor's timers
// between clicks: the preset loaded after one that already holds some of its values (HARD has the
// same filter frequencies and LFO rates), and an undo clicked before the tree's timer has run.
TEST_F(EditorFixture, RandomiseUndoRedoWithTheTimersRunningIsTheHistoryTheUserMade)
{
    withFactoryTables();
    auto editor = open();
    auto& undo = processor->getUndoManager();
    PluginHeader& header = editor->getHeader();
    // Runs the message loop for ms milliseconds so the tree's and the editor's timers fire. With 0
    // it returns at once.
    auto wait = [](int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil(ms); };
    auto sound = [&]
    {
        std::vector<float> values;
        for (Parameter* p : processor->getKernel().getParameters()->getProcessingParameters())
            values.push_back(processor->getTreeState().getRawParameterValue(p->name)->load());
        values.push_back(static_cast<float>(processor->getProductPresetManager().getCurrentTableIndex()));
        return values;
    };
    auto loadFromBrowser = [&](const juce::String& name)
    {
        PresetBrowser& browser = header.getPresetBrowser();
        for (const auto& p : processor->getPresetManager().getPresets())
            if (p->name == name)
                browser.getPresetList().selectRow(browser.getPresetModel().getIndexOfElement(p.get()));
        return processor->getPresetManager().getCurrentPreset() != nullptr &&
               processor->getPresetManager().getCurrentPreset()->name == name;
    };
    struct Case
    {
        const char* preset;
        int msBeforeUndo; // 0: clicked before the tree's timer copied the random values
    };
    for (const Case& c : {Case{"HARMONICS WARMER", 600}, Case{"INTERFERENCES", 600},
                          Case{"LIGHT BITCRUSH", 600}, Case{"HARMONICS WARMER", 0}})
    {
        SCOPED_TRACE(c.preset + std::string(c.msBeforeUndo == 0 ? ", quick undo" : ""));
        // Loading HARD first means the target preset often writes values already held, which must
        // still form one clean "Load" step.
        ASSERT_TRUE(loadFromBrowser("HARD"));
        wait(300);
        ASSERT_TRUE(loadFromBrowser(c.preset));
        wait(600);
        EXPECT_EQ(undo.getUndoDescription(), juce::String("Load ") + c.preset);
        const auto loaded = sound();

        std::srand(11);
        editor->onRandomize();
        // In the last case the undo comes before any timer has run after the randomise.
        wait(c.msBeforeUndo);
        const auto random = sound();
        ASSERT_NE(random, loaded);

        editor->onUndo();
        wait(600);
        EXPECT_EQ(sound(), loaded);
        expectHistory(undo, header, true, true);
        EXPECT_EQ(undo.getUndoDescription(), juce::String("Load ") + c.preset);

        editor->onRedo();
        wait(600);
        EXPECT_EQ(sound(), random); // bit for bit
        expectHistory(undo, header, true, false);
    }
}

TEST_F(EditorFixture, EveryDestinationNameFitsItsFieldOnOneLineAtEveryScale)
{
    auto editor = open();
    for (float scale : {0.8f, 1.0f, 1.5f})
    {
        // The three sizes are 800 x 400, 1000 x 500 and 1500 x 750.
        editor->setSize(juce::roundToInt(1000 * scale), juce::roundToInt(500 * scale));
        for (Index id : {Lfo1Destination1, Lfo1Destination2, Lfo2Destination1, Lfo2Destination2,
                         EnvelopeFollowerDestination1, EnvelopeFollowerDestination2, SequencerDestination1,
                         SequencerDestination2})
        {
            auto* menu = dynamic_cast<DropdownListContainer*>(editor->getContainer(id));
            ASSERT_NE(menu, nullptr);
            const juce::Label& field = menu->getValueLabel();
            // room is the label's width minus its left and right borders.
            const auto room = static_cast<float>(field.getWidth() - field.getBorderSize().getLeftAndRight());
            const juce::Font valueFont = CommonLookAndFeel::of(*menu).getValueFont();
            for (int i = 0; i < menu->getTitles().size(); ++i)
            {
                // Each title is shown in turn in the field. The index is set back to 0 afterwards
                // so that later scales start from the same entry.
                menu->setIndex(i);
                menu->update();
                const juce::String& title = menu->getTitles()[i];
                ASSERT_EQ(field.getText(), title);
                EXPECT_LE(field.getFont().getStringWidthFloat(title), room)
                    << "\"" << title << "\" in " << identifier(id) << " at " << scale;
                // Only a name wider than the field is drawn smaller.
                if (valueFont.getStringWidthFloat(title) <= room)
                    EXPECT_EQ(field.getFont().getHeight(), valueFont.getHeight()) << title;
            }
            menu->setIndex(0);
            menu->update();
        }
    }
}

TEST_F(EditorFixture, AKnobTurnedInTheWindowIsOneUndoStepAndMarksThePresetModified)
{
    auto editor = open();
    // The tree is copied and the history cleared, so the drag below is the only step.
    processor->getPresetManager().setPreset("DEFAULT", true);
    processor->getCurrentTreeState();
    auto& undo = processor->getUndoManager();
    undo.clearUndoHistory();
    editor->timerCallback();
    EXPECT_EQ(editor->getHeader().getPresetNameButton().getButtonText(), "DEFAULT");

    juce::Slider& knob = *childrenOf<juce::Slider>(*editor->getContainer(InputGain))[0];
    const auto start = knob.getLocalBounds().getCentre().toFloat();
    // The drag moves 20, 40 and then 60 pixels above the press point, with the tree copied after
    // each move as its timer would do.
    knob.mouseDown(mouseEvent(knob, start, start));
    for (float up : {20.0f, 40.0f, 60.0f})
    {
        knob.mouseDrag(mouseEvent(knob, start - juce::Point<float>(0.0f, up), start, true));
        processor->getCurrentTreeState(); // the tree's own timer would copy the values here
    }
    knob.mouseUp(mouseEvent(knob, start - juce::Point<float>(0.0f, 60.0f), start, true));
    processor->getCurrentTreeState();

    EXPECT_GT(processor->getTreeState().getRawParameterValue("InputGain")->load(), 5.0f);
    editor->timerCallback();
    // The leading "*" marks the modified preset after the next tick.
    EXPECT_EQ(editor->getHeader().getPresetNameButton().getButtonText(), "*DEFAULT");
    ASSERT_TRUE(undo.canUndo());
    processor->undo();
    processor->getCurrentTreeState();
    // One undo returns the gain to 0 and empties the history, so the whole drag was one step.
    EXPECT_FALSE(undo.canUndo());
    EXPECT_FLOAT_EQ(processor->getTreeState().getRawParameterValue("InputGain")->load(), 0.0f);
}

TEST_F(EditorFixture, TheHeaderShowsTheQualityAndAChoiceIsOneUndoStep)
{
    processor->setQuality(2);
    auto editor = open();
    QualitySelector& quality = editor->getHeader().getQualitySelector();
    ASSERT_TRUE(quality.isVisible());
    // Quality index 2 shows as "HQ 4x". The menu lists the four choices in index order and ticks
    // the current one.
    EXPECT_EQ(quality.getButtonText(), "HQ 4x");
    const juce::PopupMenu menu = quality.createMenu();
    juce::StringArray items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        items.add(it.getItem().text + (it.getItem().isTicked ? " (ticked)" : ""));
    EXPECT_EQ(items.joinIntoString(", "), "HQ Off, HQ 2x, HQ 4x (ticked), HQ 8x");

    processor->getUndoManager().clearUndoHistory();
    quality.choose(3); // what picking "HQ 8x" in the menu does
    EXPECT_EQ(processor->getQuality(), 3);
    EXPECT_EQ(quality.getButtonText(), "HQ 8x");
    // After the choice, the reported latency follows the kernel's latency for the new quality.
    EXPECT_EQ(processor->getLatencySamples(), processor->getProductKernel().getLatency());
    processor->undo();
    EXPECT_EQ(processor->getQuality(), 2);
    editor->timerCallback();
    // The button text follows an undo only at the editor's next tick.
    EXPECT_EQ(quality.getButtonText(), "HQ 4x") << "the header follows an undo at the next tick";
    EXPECT_FALSE(processor->getUndoManager().canUndo());
}

TEST_F(EditorFixture, EveryPageLaysItsControlsInsideTheirSectionsWithoutOverlapAtEveryScale)
{
    auto editor = open();
    for (float scale : {0.8f, 1.0f, 1.5f})
    {
        editor->setSize(juce::roundToInt(1000 * scale), juce::roundToInt(500 * scale));
        for (Page* page : editor->getDesign().uiStack)
        {
            const auto& entries = page->getEntries();
            for (const auto& entry : entries)
            {
                Section& section = *entry.section;
                EXPECT_TRUE(page->getLocalBounds().contains(section.getBounds())) << section.getTitle();
                std::vector<std::pair<int, juce::Rectangle<int>>> placed;
                for (int id : section.getParams())
                {
                    UIContainer* c = editor->getContainer(id);
                    ASSERT_NE(c, nullptr) << identifier(static_cast<Index>(id));
                    // Hidden containers, such as the rate knob swapped out by sync mode, are
                    // skipped.
                    if (!c->isVisible())
                        continue;
                    EXPECT_EQ(c->getParentComponent(), &section);
                    // One pixel of rounding is allowed at the section's edges.
                    EXPECT_TRUE(section.getLocalBounds().expanded(1).contains(c->getBounds()))
                        << identifier(static_cast<Index>(id)) << " at scale " << scale;
                    // Overlap with any earlier control is allowed up to max(width, height) square
                    // pixels. A 40 x 60 control may share 60, which is a one-pixel strip along its
                    // longer side.
                    for (const auto& [other, bounds] : placed)
                        EXPECT_LE(c->getBounds().getIntersection(bounds).getWidth() *
                                      c->getBounds().getIntersection(bounds).getHeight(),
                                  std::max(c->getWidth(), c->getHeight()))
                            << identifier(static_cast<Index>(id)) << " overlaps "
                            << identifier(static_cast<Index>(other));
                    placed.emplace_back(id, c->getBounds());
                }
            }
        }
    }
}

TEST_F(EditorFixture, CaptionsFitAndSectionsShowTheirColoursAtEveryScale)
{
    auto editor = open();
    for (float scale : {0.8f, 1.0f, 1.5f})
    {
        editor->setSize(juce::roundToInt(1000 * scale), juce::roundToInt(500 * scale));
        auto& pages = editor->getDesign().uiStack;
        for (size_t p = 0; p < pages.size(); ++p)
        {
            // Each page is selected before the snapshot, so the snapshot shows that page's
            // sections.
            editor->getPageSelector().getButton(p).setToggleState(true, juce::sendNotificationSync);
            const juce::Image picture = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
            for (const auto& entry : pages[p]->getEntries())
            {
                Section& section = *entry.section;
                // The section's own gradient starts from its colour at 21 % over the window's background.
                const auto corner = editor->getLocalPoint(&section, juce::Point<int>(3, 3));
                // The pixel three in from the section's corner must be within 6 per channel of the
                // background mixed 21% toward the section's colour.
                const juce::Colour expected = Quarne::background.interpolatedWith(section.getColour(), 0.21f);
                const juce::Colour seen = picture.getPixelAt(corner.x, corner.y);
                EXPECT_NEAR(seen.getRed(), expected.getRed(), 6) << section.getTitle() << " at " << scale;
                EXPECT_NEAR(seen.getGreen(), expected.getGreen(), 6) << section.getTitle() << " at " << scale;
                EXPECT_NEAR(seen.getBlue(), expected.getBlue(), 6) << section.getTitle() << " at " << scale;

                // The captions are the section's own labels plus the labels of its visible
                // controls. Each non-empty visible caption's text width must fit its label, with
                // half a pixel allowed.
                std::vector<juce::Label*> captions = childrenOf<juce::Label>(section);
                for (int id : section.getParams())
                    if (auto* c = editor->getContainer(id); c != nullptr && c->isVisible())
                        for (auto* label : childrenOf<juce::Label>(*c))
                            captions.push_back(label);
                for (auto* label : captions)
                    if (label->isVisible() && label->getText().isNotEmpty())
                        EXPECT_LE(label->getFont().getStringWidthFloat(label->getText()),
                                  static_cast<float>(label->getWidth()) + 0.5f)
                            << "\"" << label->getText() << "\" in " << section.getTitle() << " at " << scale;
            }
        }
    }
}
