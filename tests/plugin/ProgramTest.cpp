// The host's programs: "DEFAULT" and the factory presets, named and ordered as the browser lists them;
// a program the host chooses loads as the browser's choice does, and the browser's choice of one is the
// current program that the host hears of.

#include "Brantor2Processor.h"
#include "FactoryPresetDefinitions.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace
{
struct FactoryFolders : TemporaryFolders
{
    FactoryFolders() { setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1); }
};

juce::MemoryBlock stateOf(juce::AudioProcessor& p)
{
    juce::MemoryBlock blob;
    p.getStateInformation(blob);
    return blob;
}

Preset* presetNamed(PresetManager& manager, const juce::String& name)
{
    for (const auto& preset : manager.getPresets())
        if (preset->name == name)
            return preset.get();
    return nullptr;
}

std::vector<juce::String> programNames(juce::AudioProcessor& p)
{
    std::vector<juce::String> names;
    for (int i = 0; i < p.getNumPrograms(); ++i)
        names.push_back(p.getProgramName(i));
    return names;
}

int programNamed(juce::AudioProcessor& p, const juce::String& name)
{
    const auto names = programNames(p);
    const auto it = std::find(names.begin(), names.end(), name);
    return it != names.end() ? static_cast<int>(it - names.begin()) : -1;
}

// Counts what the processor tells its host about programs.
class ProgramChanges : public juce::AudioProcessorListener
{
public:
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override
    {
        count += details.programChanged ? 1 : 0;
    }
    int count = 0;
};
} // namespace

TEST(Programs, AreDefaultThenTheFactoryPresetsAsTheBrowserListsThemAndNoUserPreset)
{
    TemporaryFolders folders;
    ASSERT_EQ(Brantor2Processor().getPresetManager().trySavePresetAs("Aaa mine", {}), "");
    Brantor2Processor p;
    PresetManager& manager = p.getPresetManager();
    ASSERT_NE(presetNamed(manager, "AAA MINE"), nullptr);

    // The factory's own list, every name in capitals, in character-code order after "DEFAULT".
    std::vector<juce::String> expected;
    for (const auto& definition : factoryPresetDefinitions())
        expected.push_back(juce::String(definition.name).toUpperCase());
    std::sort(expected.begin(), expected.end(),
              [](const auto& a, const auto& b) { return a.compare(b) < 0; });
    expected.insert(expected.begin(), "DEFAULT");
    ASSERT_EQ(expected.size(), 38u);
    EXPECT_EQ(programNames(p), expected);

    // The browser's FACTORY list holds the same presets in the same order.
    std::vector<juce::String> browser{"DEFAULT"};
    for (const auto& directory : manager.getDirectories())
        if (directory->name == "FACTORY")
            manager.selectedDirectory = directory.get();
    for (const Preset* preset : manager.filterPresets())
        browser.push_back(preset->name);
    EXPECT_EQ(browser, expected);

    EXPECT_EQ(p.getProgramName(-1), "");
    EXPECT_EQ(p.getProgramName(38), "");
}

TEST(Programs, AChosenProgramLoadsThePresetAsTheBrowserDoes)
{
    FactoryFolders folders;
    Brantor2Processor chosen, browsed;
    ProgramChanges heard;
    chosen.addListener(&heard);
    auto& kernel = chosen.getProductKernel();
    PresetManager& manager = chosen.getPresetManager();

    // From the last to the first, so that every choice is a change (a fresh instance holds DEFAULT).
    for (int program = chosen.getNumPrograms() - 1; program >= 0; --program)
    {
        const juce::String name = chosen.getProgramName(program);
        SCOPED_TRACE(name.toStdString());
        manager.presetChanged = false;
        chosen.setCurrentProgram(program);
        ASSERT_TRUE(browsed.loadPreset(presetNamed(browsed.getPresetManager(), name)));

        ASSERT_NE(manager.getCurrentPreset(), nullptr);
        EXPECT_EQ(manager.getCurrentPreset()->name, name);
        EXPECT_FALSE(manager.modified.load());
        EXPECT_TRUE(manager.presetChanged.load()) << "the header shows the new name";
        EXPECT_EQ(chosen.getCurrentProgram(), program);
        // Its table: the one the factory definition names, DEFAULT's own for DEFAULT.
        std::string table = "Basics/Soft Clip 1";
        for (const auto& definition : factoryPresetDefinitions())
            if (juce::String(definition.name).toUpperCase() == name)
                table = definition.table;
        ASSERT_NE(kernel.currentTable, nullptr);
        EXPECT_EQ(kernel.currentTable->folder + "/" + kernel.currentTable->name, table);
        // Every value, the table, the name and the modified mark, as after the browser's load.
        EXPECT_TRUE(stateOf(chosen) == stateOf(browsed));
    }
    EXPECT_EQ(heard.count, 0) << "the host is not told back the program it chose";
    chosen.removeListener(&heard);
}

TEST(Programs, TheBrowsersChoiceIsTheCurrentProgramThatTheHostHearsOf)
{
    FactoryFolders folders;
    Brantor2Processor p;
    ProgramChanges heard;
    p.addListener(&heard);
    PresetManager& manager = p.getPresetManager();
    EXPECT_EQ(p.getCurrentProgram(), 0) << "a fresh instance plays DEFAULT";

    ASSERT_TRUE(p.loadPreset(presetNamed(manager, "FOLD")));
    EXPECT_EQ(p.getCurrentProgram(), programNamed(p, "FOLD"));
    EXPECT_EQ(heard.count, 1);

    // A user preset is no program: the current program stays the one loaded last.
    ASSERT_EQ(manager.trySavePresetAs("Mine", {}), "");
    ASSERT_TRUE(p.loadPreset(presetNamed(manager, "HARD")));
    ASSERT_TRUE(p.loadPreset(presetNamed(manager, "MINE")));
    EXPECT_EQ(p.getCurrentProgram(), programNamed(p, "HARD"));

    // Choosing the program of the current preset reloads nothing, as in the browser: the edit stays.
    ASSERT_TRUE(p.loadPreset(presetNamed(manager, "WAVES")));
    auto* drive = p.getTreeState().getParameter("InputGain");
    drive->setValueNotifyingHost(0.9f);
    const float edited = drive->getValue();
    ASSERT_TRUE(manager.modified.load());
    p.setCurrentProgram(programNamed(p, "WAVES"));
    EXPECT_TRUE(manager.modified.load());
    EXPECT_EQ(drive->getValue(), edited);

    // A restored project whose preset is a factory one has that program current.
    Brantor2Processor restored;
    const juce::MemoryBlock state = stateOf(p);
    restored.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    EXPECT_EQ(restored.getCurrentProgram(), programNamed(restored, "WAVES"));

    // Out of range: nothing changes.
    p.setCurrentProgram(-1);
    p.setCurrentProgram(p.getNumPrograms());
    EXPECT_EQ(manager.getCurrentPreset()->name, "WAVES");
    p.removeListener(&heard);
}

// A host may choose a program on a thread of its own (JUCE's VST3 wrapper calls setCurrentProgram on the
// thread that sets its program parameter): the load holds the message thread, which owns the parameter
// tree and the undo history, and happens before the call returns.
TEST(Programs, AProgramChosenOffTheMessageThreadLoadsBeforeTheCallReturns)
{
    FactoryFolders folders;
    Brantor2Processor p;
    const int hard = programNamed(p, "HARD");
    ASSERT_GT(hard, 0);
    std::atomic<bool> chosen{false};
    std::thread host(
        [&]
        {
            p.setCurrentProgram(hard);
            chosen = true;
        });
    // The message thread goes on with its work meanwhile.
    for (int tick = 0; tick < 200 && !chosen; ++tick)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    host.join();
    EXPECT_EQ(p.getCurrentProgram(), hard);
    EXPECT_EQ(p.getPresetManager().getCurrentPreset()->name, "HARD");
}
