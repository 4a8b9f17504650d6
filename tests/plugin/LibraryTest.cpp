/*
 * Tests the plug-in's library of tables and presets through a whole processor. They cover how
 * tables on disk are ordered, found and refused, how table choices, randomising and preset loads
 * fit into undo and redo, and how state and user presets are saved and restored. They also cover
 * filters and favourites, and what a fresh instance starts with. The fixture writes four factory
 * tables and one user table into temporary folders before any processor is built, so each
 * processor's scan at construction finds them. The helpers read and set parameters in their own
 * units, and copy parameter values into the tree on demand; the undo tests depend on when that
 * copy happens.
 */
#include "Brantor2Processor.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

namespace
{
// Reads a parameter in its own units by converting the normalised value back, so tests compare
// against the numbers a user sees, such as DryWet 77.
float hostValue(PluginProcessor& p, const char* id)
{
    auto* parameter = p.getTreeState().getParameter(id);
    return parameter->convertFrom0to1(parameter->getValue());
}

// Sets a parameter the way a host's automation does: converted to 0..1 and announced to the host.
void setHost(PluginProcessor& p, const char* id, float value)
{
    auto* parameter = p.getTreeState().getParameter(id);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

// The default and user presets among a list (the factory ones are FactoryContent's concern).
std::vector<juce::String> names(const std::vector<Preset*>& presets)
{
    // Keeps only user presets and DEFAULT, in the order the manager returns them.
    std::vector<juce::String> result;
    for (auto* p : presets)
        if (p->isUser() || p->isDefault())
            result.push_back(p->name);
    return result;
}

// Copies the parameter values into the processor's tree now, as its timer would: that is when
// changes become undoable steps.
void settle(PluginProcessor& p)
{
    // Called only for its side effect; the returned tree is discarded.
    p.getCurrentTreeState();
}

class Library : public ::testing::Test
{
protected:
    Library()
    {
        // The three Basics names are chosen so that byte order puts "Soft Clip 10" before "Soft
        // Clip 2", which the ordering test checks.
        for (const auto& [folder, name] : {std::pair{"Basics", "Soft Clip 1"},
                                           {"Basics", "Soft Clip 2"},
                                           {"Basics", "Soft Clip 10"},
                                           {"Noisy", "Grit"}})
            writeTable(folders.factoryTable(folder, name), 2048, softClip);
        // A user table named like a factory one but 4096 samples long with the shape inverted, so
        // lookups that fall back to it can be told apart by length.
        writeTable(folders.userTable("Soft Clip 2"), 4096, [](float x, size_t) { return -x; });
    }

    std::vector<std::string> tableOrder(Brantor2Processor& p)
    {
        std::vector<std::string> order;
        for (const auto& t : p.getProductKernel().tableList)
            order.push_back(t->folder + "/" + t->name);
        return order;
    }

    std::string current(Brantor2Processor& p)
    {
        // An empty string stands for no current table.
        const TableData* t = p.getProductKernel().currentTable;
        return t != nullptr ? t->folder + "/" + t->name : "";
    }

    TemporaryFolders folders;
};
} // namespace

TEST_F(Library, TablesSortByKindFolderAndBytes)
{
    Brantor2Processor p;
    // Factory folders come first, each sorted by bytes ("10" before "2"), and the user folder
    // comes last.
    EXPECT_EQ(tableOrder(p),
              (std::vector<std::string>{"Basics/Soft Clip 1", "Basics/Soft Clip 10", "Basics/Soft Clip 2",
                                        "Noisy/Grit", "User/Soft Clip 2"}));
    EXPECT_EQ(current(p), "Basics/Soft Clip 1"); // DEFAULT's table
}

TEST_F(Library, TablesAreFoundByFolderAndNameWithFallbacks)
{
    Brantor2Processor p;
    auto& manager = p.getProductPresetManager();
    manager.loadTableNamed("Soft Clip 2", "Basics");
    EXPECT_EQ(current(p), "Basics/Soft Clip 2");
    // With an unknown folder, the lookup takes the last table of that name in the list, here the
    // user one; its length of 4096 confirms it.
    manager.loadTableNamed("Soft Clip 2", "Emulation"); // no such folder: the last same-named table
    EXPECT_EQ(current(p), "User/Soft Clip 2");
    EXPECT_EQ(p.getProductKernel().getTableLength(), 4096u);
    // An empty folder gives the Basics table of that name.
    manager.loadTableNamed("Soft Clip 2", "");
    EXPECT_EQ(current(p), "Basics/Soft Clip 2");
    // An unknown name leaves the current table as it was.
    manager.loadTableNamed("Nothing", "Basics");
    EXPECT_EQ(current(p), "Basics/Soft Clip 2");
}

TEST_F(Library, DamagedOrOddTableFilesAreHandled)
{
    // Odd is written before the processor exists, so it is in the list; its index stays valid
    // while the file is changed on disk.
    const juce::File odd = folders.factoryTable("Basics", "Odd");
    writeTable(odd, 2048, softClip);
    Brantor2Processor p;
    auto& manager = p.getProductPresetManager();
    auto& kernel = p.getProductKernel();
    const int index = [&]
    {
        for (size_t i = 0; i < kernel.tableList.size(); ++i)
            if (kernel.tableList[i]->name == "Odd")
                return static_cast<int>(i);
        return -1;
    }();
    ASSERT_GE(index, 0);

    // Each case first switches to Soft Clip 1, so a refused load shows as staying there. It then
    // changes the file and loads by index, which reads the file anew.
    auto loads = [&](const std::function<void()>& make)
    {
        manager.loadTableNamed("Soft Clip 1", "Basics");
        make();
        manager.loadTable(index);
        return current(p) == "Basics/Odd";
    };
    // A deleted file, text in place of a wave, and a wave cut in half are each refused.
    EXPECT_FALSE(loads([&] { odd.deleteFile(); }));
    EXPECT_FALSE(loads([&] { odd.replaceWithText("not a wave file"); }));
    EXPECT_FALSE(loads(
        [&]
        {
            writeTable(odd, 8192, softClip);
            juce::MemoryBlock bytes;
            odd.loadFileAsData(bytes);
            odd.replaceWithData(bytes.getData(), bytes.getSize() / 2);
        }));
    // Each sample format must read as 4096 samples, that is two frames of 2048.
    for (auto format : {SampleFormat::Int16, SampleFormat::Int24, SampleFormat::Int32, SampleFormat::Float32})
    {
        EXPECT_TRUE(loads(
            [&]
            {
                writeTable(
                    odd, 4096, [](float x, size_t) { return 0.5f * x; }, format, 2);
            }));
        EXPECT_EQ(kernel.getTableLength(), 4096u);
        EXPECT_EQ(kernel.getTableFrameCount(), 2);
        kernel.refreshTableDisplay({0});
        // Display point 399 of the first frame is expected to be 0.5·(−1 + 2·0.9975·2048/2047) ≈
        // 0.498, within 1e-3. Integer and float formats must therefore scale to the same values.
        EXPECT_NEAR(kernel.getTableDisplay(399), 0.5f * (-1.0f + 2.0f * 0.9975f * 2048.0f / 2047.0f), 1e-3f);
    }
    // 1000 samples are padded up to one frame of 2048; 524288 + 4096 samples are cut to 256 frames
    // of 2048.
    EXPECT_TRUE(loads([&] { writeTable(odd, 1000, softClip); }));
    EXPECT_EQ(kernel.getTableLength(), 2048u); // padded to one frame
    EXPECT_TRUE(loads([&] { writeTable(odd, 524288 + 4096, softClip); }));
    EXPECT_EQ(kernel.getTableLength(), 524288u); // cut to 256 frames
}

TEST_F(Library, TableChoicesUndoAndRedo)
{
    Brantor2Processor p;
    // Index 3 is Noisy/Grit in the order checked above; undo returns to DEFAULT's table.
    p.selectTable(3);
    EXPECT_EQ(current(p), "Noisy/Grit");
    p.undo();
    EXPECT_EQ(current(p), "Basics/Soft Clip 1");
    p.redo();
    EXPECT_EQ(current(p), "Noisy/Grit");
}

TEST_F(Library, RandomisationIsOneUndoStep)
{
    Brantor2Processor p;
    setHost(p, "DryWet", 77);
    // The DryWet edit is copied into the tree before the history is cleared, so it is not part of
    // the step that undo takes back.
    settle(p);
    p.getUndoManager().clearUndoHistory();
    // A fixed seed makes the randomised values, and so the test, the same on every run.
    std::srand(3);
    p.randomize();
    settle(p);
    EXPECT_NE(hostValue(p, "DryWet"), 77.0f);
    // After randomising, the test expects DCBlockerState still at 1.
    EXPECT_EQ(hostValue(p, "DCBlockerState"), 1.0f);
    p.undo();
    settle(p);
    EXPECT_NEAR(hostValue(p, "DryWet"), 77.0f, 0.01f);
    EXPECT_EQ(current(p), "Basics/Soft Clip 1");
    // No step is left after the one undo, so the whole randomisation, table included, was a single
    // step.
    EXPECT_FALSE(p.getUndoManager().canUndo());
}

// A load the parameters already hold (the same values from another preset or the same state again)
// followed by randomise, undo and redo: the history is the user's, with the tree's timer copying
// the parameters between every step, or only after an undo clicked before it ran.
TEST_F(Library, RandomiseUndoRedoAfterALoadIsTheHistoryTheUserMade)
{
    // Builds a state blob from parameter XML under PresetName Default, in the form the processor's
    // own state uses.
    auto stateWith = [](const char* values)
    {
        juce::MemoryBlock blob;
        juce::AudioProcessor::copyXmlToBinary(
            *juce::parseXML(juce::String("<Parameters PresetName=\"Default\">") + values + "</Parameters>"),
            blob);
        return blob;
    };
    // Values a parameter holds only approximately: text of a curved knob, an integer between steps.
    const juce::MemoryBlock odd = stateWith("<PARAM id=\"Filter1Freq\" value=\"39.9052\"/>"
                                            "<PARAM id=\"Lfo1FreeRate\" value=\"1.00093\"/>"
                                            "<PARAM id=\"Lfo1SyncRate\" value=\"7.4\"/>"
                                            "<PARAM id=\"DryWet\" value=\"33.3333333\"/>");
    // Each case names what is loaded first and what is loaded second with the same values. When
    // undoBeforeTheTimer is set, settle is skipped after randomising, so the undo comes before the
    // tree has copied the random values.
    struct Case
    {
        const char* before; // a preset holding the same values, or nullptr: the state loaded twice
        const char* preset;
        bool undoBeforeTheTimer;
    };
    for (const Case& c : {Case{"HARD", "HARMONICS WARMER", false}, Case{"HARD", "INTERFERENCES", false},
                          Case{"HARD", "LIGHT BITCRUSH", false}, Case{nullptr, nullptr, false},
                          Case{"HARD", "HARMONICS WARMER", true}, Case{nullptr, nullptr, true}})
    {
        SCOPED_TRACE(std::string(c.preset != nullptr ? c.preset : "a restored state") +
                     (c.undoBeforeTheTimer ? ", undo before the timer" : ""));
        Brantor2Processor p;
        auto& undo = p.getUndoManager();
        auto load = [&]
        {
            if (c.preset != nullptr)
                return p.getPresetManager().setPreset(c.preset, true);
            p.setStateInformation(odd.getData(), static_cast<int>(odd.getSize()));
            return true;
        };
        // The first load puts the values in place, so the second load changes no parameter; the
        // history must still be right.
        if (c.before != nullptr)
            ASSERT_TRUE(p.getPresetManager().setPreset(c.before, true));
        else
            ASSERT_TRUE(load());
        settle(p);
        ASSERT_TRUE(load());
        settle(p);
        // A preset load is one step of the history, a restored state starts a new one; the tree's
        // timer adds no step after either.
        const juce::String loadStep = c.preset != nullptr ? juce::String("Load ") + c.preset : juce::String();
        // After a preset load the top step is "Load <preset>". After a restored state there is no
        // step and nothing to undo.
        EXPECT_EQ(undo.getUndoDescription(), loadStep);
        EXPECT_EQ(undo.canUndo(), c.preset != nullptr);
        // The tree holds exactly what every parameter holds.
        for (const auto& child : p.getTreeState().state)
        {
            // Each child of the tree must hold exactly the value its parameter holds, including
            // the values stored only approximately.
            const juce::String id = child.getProperty("id").toString();
            EXPECT_EQ(static_cast<double>(child.getProperty("value")),
                      static_cast<double>(p.getTreeState().getRawParameterValue(id)->load()))
                << id;
        }
        // A sound is every processing parameter in its own units plus the current table's index;
        // comparing these shows whether undo and redo brought back the same sound.
        auto sound = [&]
        {
            std::vector<float> values;
            for (const Parameter* parameter : p.getKernel().getParameters()->getProcessingParameters())
                values.push_back(hostValue(p, parameter->name.c_str()));
            values.push_back(static_cast<float>(p.getProductPresetManager().getCurrentTableIndex()));
            return values;
        };
        const auto loaded = sound();

        // A fixed seed so that the randomised sound is repeatable and differs from the loaded one.
        std::srand(5);
        p.randomize();
        if (!c.undoBeforeTheTimer)
            settle(p);
        const auto random = sound();
        ASSERT_NE(random, loaded);
        // Undo must return to the loaded values and leave the load step on top, with a redo
        // available.
        p.undo();
        settle(p);
        EXPECT_EQ(sound(), loaded);
        EXPECT_EQ(undo.getUndoDescription(), loadStep);
        EXPECT_EQ(undo.canUndo(), c.preset != nullptr);
        EXPECT_TRUE(undo.canRedo());
        p.redo();
        settle(p);
        EXPECT_EQ(sound(), random);
        EXPECT_TRUE(undo.canUndo());
        EXPECT_FALSE(undo.canRedo());
    }
}

// Saves a state with edited parameters and the Grit table, then restores it in a new processor.
// Filter1Freq comes back within 15 of 1234, the rest exactly, with the preset still DEFAULT but
// marked modified. Saving again gives the same bytes.
TEST_F(Library, StateRoundTripRestoresParametersTableAndModifiedMark)
{
    juce::MemoryBlock blob;
    {
        Brantor2Processor p;
        setHost(p, "Filter1Freq", 1234.0f);
        setHost(p, "Lfo1SyncRate", 17);
        setHost(p, "DCBlockerState", 0);
        p.getProductPresetManager().loadTableNamed("Grit", "Noisy");
        p.getStateInformation(blob);
    }
    Brantor2Processor q;
    q.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
    EXPECT_NEAR(hostValue(q, "Filter1Freq"), 1234.0f, 15.0f);
    EXPECT_EQ(hostValue(q, "Lfo1SyncRate"), 17.0f);
    EXPECT_EQ(hostValue(q, "DCBlockerState"), 0.0f);
    EXPECT_EQ(current(q), "Noisy/Grit");
    EXPECT_TRUE(q.getPresetManager().modified.load());
    EXPECT_EQ(q.getPresetManager().getCurrentPreset()->name, "DEFAULT");

    juce::MemoryBlock again;
    q.getStateInformation(again);
    EXPECT_EQ(again, blob);
}

// Three states that fail to parse or have another root element leave DryWet and the table
// unchanged.
TEST_F(Library, BrokenStatesChangeNothing)
{
    Brantor2Processor p;
    setHost(p, "DryWet", 40);
    juce::MemoryBlock good;
    p.getStateInformation(good);
    auto unchanged = [&](const juce::MemoryBlock& blob)
    {
        p.setStateInformation(blob.getData(), static_cast<int>(blob.getSize()));
        return hostValue(p, "DryWet") == 40.0f && current(p) == "Basics/Soft Clip 1";
    };
    EXPECT_TRUE(unchanged(juce::MemoryBlock("not xml at all", 14)));
    EXPECT_TRUE(unchanged(juce::MemoryBlock(good.getData(), good.getSize() / 2)));
    juce::MemoryBlock otherRoot;
    p.copyXmlToBinary(juce::XmlElement("Something"), otherRoot);
    EXPECT_TRUE(unchanged(otherRoot));

    // A valid state naming an unknown table and missing a parameter: the table stays, the
    // parameter takes its default, huge and non-numeric values stay inside their ranges.
    auto xml =
        juce::parseXML("<Parameters Wavetable=\"Gone/Missing\" PresetName=\"Deleted\">"
                       "<PARAM id=\"OutputGain\" value=\"1e999\"/><PARAM id=\"InputGain\" value=\"abc\"/>"
                       "<PARAM id=\"Filter1Res\" value=\"900\"/></Parameters>");
    juce::MemoryBlock odd;
    p.copyXmlToBinary(*xml, odd);
    // The expected results of the odd state: the unknown table leaves Soft Clip 1, the missing
    // DryWet takes its default of 100, OutputGain and InputGain end at 0, and Filter1Res at 24.
    p.setStateInformation(odd.getData(), static_cast<int>(odd.getSize()));
    EXPECT_EQ(current(p), "Basics/Soft Clip 1");
    EXPECT_EQ(hostValue(p, "DryWet"), 100.0f);
    EXPECT_EQ(hostValue(p, "OutputGain"), 0.0f);
    EXPECT_EQ(hostValue(p, "InputGain"), 0.0f);
    EXPECT_EQ(hostValue(p, "Filter1Res"), 24.0f);
    // A name no preset has (a deleted user preset) stays shown, marked as saved nowhere.
    EXPECT_EQ(p.getPresetManager().getCurrentPreset(), nullptr);
    // The unknown name is kept, upper-cased, with no preset behind it and the modified mark set.
    EXPECT_EQ(p.getPresetManager().getCurrentName(), "DELETED");
    EXPECT_TRUE(p.getPresetManager().modified.load());
}

// The load that the browser, its arrows and a host's program change share: one step of undo that
// brings back the settings before it (edits, table, preset, mark) and redoes the load; the mark is
// measured against the preset, so undoing back to it clears it. A host's state starts a new history.
TEST_F(Library, APresetLoadIsOneUndoStepAndAStateRestoreStartsANewHistory)
{
    // Builds a history of two user steps before the load. Saving "mine" captures DryWet 55 and
    // Soft Clip 2. Then DEFAULT is loaded, and DryWet 40 and Grit are set as separate steps,
    // leaving DEFAULT modified.
    Brantor2Processor p;
    auto& manager = p.getPresetManager();
    auto& tables = p.getProductPresetManager();
    auto& undo = p.getUndoManager();
    p.selectTable(tables.findTable("Basics", "Soft Clip 2").index);
    setHost(p, "DryWet", 55);
    ASSERT_TRUE(manager.savePresetAs("mine", {}));
    ASSERT_TRUE(manager.setPreset("DEFAULT", true));
    settle(p);
    undo.beginNewTransaction();
    setHost(p, "DryWet", 40);
    settle(p);
    p.selectTable(tables.findTable("Noisy", "Grit").index);
    manager.refreshModified();
    ASSERT_TRUE(manager.modified.load());

    // The load of MINE is the third step on top of the two edits.
    ASSERT_TRUE(manager.setPreset("MINE", true));
    settle(p);
    EXPECT_EQ(undo.getUndoDescription(), "Load MINE");
    EXPECT_EQ(hostValue(p, "DryWet"), 55.0f);
    EXPECT_EQ(current(p), "Basics/Soft Clip 2");
    // One undo brings back everything from before the load: values, table, DEFAULT's name and its
    // modified mark.
    p.undo();
    EXPECT_EQ(hostValue(p, "DryWet"), 40.0f);
    EXPECT_EQ(current(p), "Noisy/Grit");
    EXPECT_EQ(manager.getCurrentName(), "DEFAULT");
    EXPECT_TRUE(manager.modified.load());
    // Two more undos reach DEFAULT as loaded; refreshModified then clears the mark because the
    // values match the preset again.
    p.undo(); // the table
    p.undo(); // DryWet
    manager.refreshModified();
    EXPECT_EQ(hostValue(p, "DryWet"), 100.0f);
    EXPECT_EQ(current(p), "Basics/Soft Clip 1");
    EXPECT_FALSE(manager.modified.load()) << "back at DEFAULT as loaded";
    // Three redos replay DryWet, the table and the load, ending on MINE unmodified.
    for (int i = 0; i < 3; ++i)
        p.redo();
    EXPECT_EQ(manager.getCurrentName(), "MINE");
    EXPECT_EQ(hostValue(p, "DryWet"), 55.0f);
    EXPECT_EQ(current(p), "Basics/Soft Clip 2");
    EXPECT_FALSE(manager.modified.load());

    juce::MemoryBlock state;
    p.getStateInformation(state);
    // Restoring a state, even the processor's own, clears both undo and redo.
    p.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    EXPECT_FALSE(undo.canUndo());
    EXPECT_FALSE(undo.canRedo());
}

TEST_F(Library, UserPresetsSaveLoadAndDelete)
{
    Brantor2Processor p;
    auto& manager = p.getPresetManager();
    setHost(p, "DCBlockerState", 0);
    setHost(p, "DryWet", 55);
    // The category is stored lower-cased in the preset file, with CRLF line ends. Names are listed
    // upper-cased, and the saved preset becomes the current one, unmodified.
    EXPECT_TRUE(manager.savePresetAs("my preset", {"Soft"}));
    const juce::File file = folders.user().getChildFile("Presets").getChildFile("my preset.tlprs");
    ASSERT_TRUE(file.existsAsFile());
    EXPECT_TRUE(file.loadFileAsString().contains("<string>soft</string>\r\n"));
    EXPECT_EQ(names(manager.filterPresets()), (std::vector<juce::String>{"DEFAULT", "MY PRESET"}));

    EXPECT_EQ(manager.getCurrentName(), "MY PRESET"); // the saved preset is the current one
    EXPECT_FALSE(manager.modified.load());
    EXPECT_TRUE(manager.setPreset("DEFAULT", true));
    setHost(p, "DryWet", 10);
    EXPECT_TRUE(manager.setPreset("my preset", true));
    EXPECT_EQ(hostValue(p, "DryWet"), 55.0f);
    EXPECT_FALSE(manager.modified.load());
    EXPECT_TRUE(manager.setPreset("DEFAULT", true));
    EXPECT_EQ(hostValue(p, "DryWet"), 100.0f);
    EXPECT_TRUE(manager.setPreset("my preset", true));
    // setPreset on the current preset returns false and reloads nothing.
    EXPECT_FALSE(manager.setPreset(manager.getCurrentPreset())); // already current: nothing reloads

    // A preset without some parameters loads them at their defaults.
    file.replaceWithText("<plist><dict><key>DryWet</key><real>20</real></dict></plist>");
    // The preset file now holds only DryWet, so loading it after DCBlockerState is set to 0 must
    // bring DCBlockerState back to its default of 1.
    manager.setPreset("DEFAULT", true);
    setHost(p, "DCBlockerState", 0);
    manager.setPreset("MY PRESET", true);
    EXPECT_EQ(hostValue(p, "DCBlockerState"), 1.0f);
    EXPECT_EQ(hostValue(p, "DryWet"), 20.0f);

    // Each of these names is refused: empty, blank, dots, either path separator, or a tab.
    for (const char* bad : {"", "  ", ".", "..", "a/b", "a\\b", "tab\there"})
        EXPECT_FALSE(manager.savePresetAs(bad, {})) << bad;

    // Deleting the current preset removes its file and leaves no current preset.
    ASSERT_TRUE(manager.deletePreset(manager.getCurrentPreset()));
    EXPECT_FALSE(file.existsAsFile());
    EXPECT_EQ(manager.getCurrentPreset(), nullptr);
    EXPECT_EQ(names(manager.filterPresets()), std::vector<juce::String>{"DEFAULT"});
}

TEST_F(Library, LegacyFolderAndCaseInsensitiveNames)
{
    const juce::File presets = folders.user().getChildFile("Presets");
    presets.createDirectory();
    // Presets directly in the user folder are still listed. "Twice" exists both there and in
    // Presets under another case, yet is listed once.
    folders.user().getChildFile("Old.tlprs").replaceWithText("<plist><dict/></plist>");
    folders.user().getChildFile("Twice.tlprs").replaceWithText("<plist><dict/></plist>");
    presets.getChildFile("twice.tlprs").replaceWithText("<plist><dict/></plist>");
    Brantor2Processor p;
    auto& manager = p.getPresetManager();
    EXPECT_EQ(names(manager.filterPresets()), (std::vector<juce::String>{"DEFAULT", "OLD", "TWICE"}));
    // Saving Old writes it into Presets and removes the copy in the user folder. Saving TWICE
    // overwrites the existing lower-case file instead of adding a second one.
    EXPECT_TRUE(manager.savePresetAs("Old", {}));
    EXPECT_FALSE(folders.user().getChildFile("Old.tlprs").existsAsFile());
    EXPECT_TRUE(manager.savePresetAs("TWICE", {}));
    EXPECT_TRUE(presets.getChildFile("twice.tlprs").existsAsFile()); // overwritten, not doubled
    EXPECT_FALSE(presets.getChildFile("TWICE.tlprs").existsAsFile());
}

TEST_F(Library, FiltersAndFavourites)
{
    const juce::File presets = folders.user().getChildFile("Presets");
    presets.createDirectory();
    for (const auto& [name, category] :
         {std::pair{"Warmer", "soft"}, {"Waves", "hard"}, {"Crush", "hard"}, {"Pad", "textured"}})
        presets.getChildFile(juce::String(name) + ".tlprs")
            .replaceWithText(juce::String("<plist><dict><key>Categories</key><array><string>") + category +
                             "</string></array></dict></plist>");
    {
        Brantor2Processor p;
        auto& manager = p.getPresetManager();
        // With categories soft and hard selected, only the three presets in them are listed. The
        // search text "wa" then narrows them case-insensitively.
        manager.selectedCategories = {"soft", "hard"};
        EXPECT_EQ(names(manager.filterPresets()), (std::vector<juce::String>{"CRUSH", "WARMER", "WAVES"}));
        manager.searchText = "wa";
        EXPECT_EQ(names(manager.filterPresets()), (std::vector<juce::String>{"WARMER", "WAVES"}));

        // Of these favourite entries only PAD and WAVES turn up in the FAVOURITES directory.
        manager.retrieveFavoritePresets("USER/PAD\nUSER/WAVES\nWARMER\nUSER/NONE/X\n");
        manager.saveFavoritePresets();
        manager.selectedCategories.clear();
        manager.searchText = {};
        for (const auto& d : manager.getDirectories())
            if (d->name == "FAVOURITES")
                manager.selectedDirectory = d.get();
        EXPECT_EQ(names(manager.filterPresets()), (std::vector<juce::String>{"PAD", "WAVES"}));
    }
    // Favourites live in the settings file, shared by every instance.
    Brantor2Processor second;
    auto& manager = second.getPresetManager();
    for (const auto& d : manager.getDirectories())
        if (d->name == "FAVOURITES")
            manager.selectedDirectory = d.get();
    // A second instance sees the same favourites, read from the shared settings file.
    EXPECT_EQ(names(manager.filterPresets()), (std::vector<juce::String>{"PAD", "WAVES"}));
    EXPECT_TRUE(folders.settings().getChildFile("QUARNE Teloma.settings").existsAsFile());
}

TEST_F(Library, AFreshInstanceStartsAtDefaultWithTheResortStillPending)
{
    Brantor2Processor p;
    auto& manager = p.getPresetManager();
    EXPECT_EQ(manager.getCurrentPreset()->name, "DEFAULT");
    EXPECT_FALSE(manager.modified.load());
    // A fresh instance starts on DEFAULT, unmodified, with a re-sort requested. processBlock
    // clears the request without changing the list, and handlePendingWork does the re-sort,
    // setting listChanged.
    EXPECT_TRUE(manager.sortRequested.load());
    p.prepareToPlay(48000, 64);
    juce::AudioBuffer<float> buffer(2, 64);
    juce::MidiBuffer midi;
    p.processBlock(buffer, midi); // the audio thread only flags the re-sort
    EXPECT_FALSE(manager.sortRequested.load());
    EXPECT_FALSE(manager.listChanged.load());
    manager.handlePendingWork();
    EXPECT_TRUE(manager.listChanged.load());

    juce::MemoryBlock blob;
    p.getStateInformation(blob);
    const auto xml = juce::AudioProcessor::getXmlFromBinary(blob.getData(), static_cast<int>(blob.getSize()));
    // The state of a fresh instance names DEFAULT, its table Basics/Soft Clip 1, and the
    // unmodified mark "0".
    EXPECT_EQ(xml->getStringAttribute("PresetName"), "DEFAULT");
    EXPECT_EQ(xml->getStringAttribute("Wavetable"), "Basics/Soft Clip 1");
    EXPECT_EQ(xml->getStringAttribute("HasPresetBeenModified"), "0");
}
