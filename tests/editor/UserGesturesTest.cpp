// The product editor in a window on the display, driven by pointer and key events through its peer as
// the system sends a user's: a preset load undone and redone from the header, SAVE AS asking before it
// replaces a user preset and leaving the saved preset current, names refused that would stand beside
// a factory name, the modified mark after undo and across a restart, the keyframe being drawn heard,
// the table menu opening whole, and the Standalone's notice while no audio device runs.

#include "../plugin/Fixtures.h"
#include "Brantor2Editor.h"
#include "Brantor2ParameterIds.h"
#include "ControlTestSupport.h"
#include "DrawnTableStore.h"
#include "TableEditorOverlay.h"
#include "UI/Controls/DropdownList/DropdownListContainer.h"
#include "UI/Controls/Waveshaper/TableWaveshaperViewContainer.h"
#include "UI/Overlays/Browser/PresetBrowser.h"
#include "UI/PluginHeader.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ParameterId;

namespace
{
template <class T> T* findChild(juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (auto* deeper = findChild<T>(*child))
            return deeper;
    }
    return nullptr;
}

class UserGestures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
        {
            if (std::getenv("TELOMA_REQUIRE_DISPLAY") != nullptr)
                FAIL() << "no display, though TELOMA_REQUIRE_DISPLAY is set";
            GTEST_SKIP() << "no display";
        }
        setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
        setenv("TELOMA_UPDATE_CHECK", "0", 1);
    }

    void TearDown() override { close(); }

    // A new processor (as a host makes one), its editor in a window on the display.
    void open()
    {
        processor = std::make_unique<Brantor2Processor>();
        processor->prepareToPlay(48000.0, 512);
        showEditor();
    }

    void showEditor()
    {
        editor.reset(dynamic_cast<Brantor2Editor*>(processor->createEditor()));
        window = std::make_unique<juce::DocumentWindow>("Teloma", juce::Colours::black, 0, true);
        window->setUsingNativeTitleBar(false);
        window->setTitleBarHeight(0);
        window->setContentNonOwned(editor.get(), true);
        window->setTopLeftPosition(0, 0);
        window->setVisible(true);
        window->toFront(true);
        pump(200);
        ASSERT_NE(window->getPeer(), nullptr);
    }

    void close()
    {
        if (window != nullptr)
            window->setContentNonOwned(nullptr, false);
        window.reset();
        editor.reset();
    }

    static void pump(int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
    }

    void send(juce::Component& c, juce::Point<float> local, juce::ModifierKeys mods)
    {
        auto* peer = window->getPeer();
        peer->handleMouseEvent(
            juce::MouseInputSource::InputSourceType::mouse, peer->getComponent().getLocalPoint(&c, local),
            mods, juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
    }

    // A click in the middle of the component, then the editor's timer runs a few ticks.
    void press(juce::Component& c)
    {
        ASSERT_TRUE(c.isShowing()) << c.getName();
        const auto centre = c.getLocalBounds().getCentre().toFloat();
        send(c, centre, {});
        send(c, centre, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier));
        send(c, centre, {});
        pump(80);
    }

    void drag(juce::Component& c, juce::Point<float> by)
    {
        const auto from = c.getLocalBounds().getCentre().toFloat();
        const auto left = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
        send(c, from, {});
        send(c, from, left);
        for (int step = 1; step <= 4; ++step)
            send(c, from + by * (static_cast<float>(step) / 4.0f), left);
        send(c, from + by, {});
        pump(80);
    }

    // Another test's window on the same display may have taken the keyboard focus: the window is brought
    // back to the front and the component clicked, as a user would.
    void focus(juce::Component& c)
    {
        press(c);
        for (int attempt = 0; attempt < 20 && !c.hasKeyboardFocus(true); ++attempt)
        {
            window->toFront(true);
            press(c);
        }
        ASSERT_TRUE(c.hasKeyboardFocus(true)) << c.getName();
    }

    // Clicks into a field (which selects its text) and types over it, key by key.
    void typeInto(juce::TextEditor& field, const juce::String& text)
    {
        focus(field);
        window->getPeer()->handleKeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
        for (auto c : text)
            window->getPeer()->handleKeyPress(juce::KeyPress(static_cast<int>(c), {}, c));
        pump(30);
    }

    // Return in a field that should still have the keyboard focus; one that lost it to another window is
    // clicked first.
    void pressReturn(juce::TextEditor& field)
    {
        if (!field.hasKeyboardFocus(true))
            focus(field);
        window->getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::returnKey));
        pump(80);
    }

    // The first 4096 samples of a 0.9 sine at 441 Hz through the plug-in, from silence.
    std::vector<float> sineThrough()
    {
        processor->prepareToPlay(48000.0, 512);
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        std::vector<float> out;
        for (int block = 0; block < 8; ++block)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample(c, i,
                                     0.9f * std::sin(2.0f * juce::MathConstants<float>::pi * 441.0f *
                                                     static_cast<float>(block * 512 + i) / 48000.0f));
            processor->processBlock(buffer, midi);
            out.insert(out.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + 512);
        }
        return out;
    }

    PluginHeader& header() { return editor->getHeader(); }
    PresetBrowser& browser() { return header().getPresetBrowser(); }
    PresetManager& library() { return processor->getPresetManager(); }
    juce::String shownName() { return header().getPresetNameButton().getButtonText(); }
    float value(const char* id) { return processor->getTreeState().getRawParameterValue(id)->load(); }
    juce::String table()
    {
        const TableData* t = processor->getProductKernel().currentTable;
        return t != nullptr ? juce::String(t->folder + "/" + t->name) : juce::String();
    }
    DropdownListContainer& tableMenu()
    {
        return *dynamic_cast<DropdownListContainer*>(editor->getContainer(TableId));
    }

    TemporaryFolders folders;
    std::unique_ptr<Brantor2Processor> processor;
    std::unique_ptr<Brantor2Editor> editor;
    std::unique_ptr<juce::DocumentWindow> window;
};

void writeUserPreset(const TemporaryFolders& folders, const juce::String& name, float dryWet)
{
    const juce::File file = folders.user().getChildFile("Presets").getChildFile(name + ".tlprs");
    file.getParentDirectory().createDirectory();
    file.replaceWithText(
        "<plist><dict><key>Wavetable</key><string>Noisy/Grit</string><key>DryWet</key><real>" +
        juce::String(dryWet) + "</real></dict></plist>");
}
} // namespace

// The arrow loads the next preset as one step of undo: undo brings back the sound before it with its
// unsaved edits, its table, its name and its mark; redo loads it again. Undoing an edit back to the
// loaded preset clears the mark.
TEST_F(UserGestures, APresetLoadIsOneUndoStepAndTheMarkFollowsTheSound)
{
    open();
    ASSERT_TRUE(library().setPreset("WARMER", true));
    processor->getUndoManager().clearUndoHistory();
    pump(80);
    ASSERT_EQ(shownName(), "WARMER");
    const float loadedDrive = value("InputGain");

    // Edits of the factory preset: DRIVE turned, another table picked with the menu's arrow.
    drag(*findChild<juce::Slider>(*editor->getContainer(InputGain)), {0.0f, -60.0f});
    const float drive = value("InputGain");
    ASSERT_NE(drive, loadedDrive);
    EXPECT_EQ(shownName(), "*WARMER");
    const juce::String loadedTable = table();
    press(*childrenOf<juce::ArrowButton>(tableMenu())[1]);
    const juce::String edited = table();
    ASSERT_NE(edited, loadedTable);

    press(header().getNextButton());
    ASSERT_EQ(shownName(), "WAVES");
    const float nextDrive = value("InputGain");
    const juce::String nextTable = table();
    ASSERT_TRUE(header().getUndoButton().isEnabled()) << "the load is a step of undo";

    press(header().getUndoButton());
    EXPECT_EQ(value("InputGain"), drive);
    EXPECT_EQ(table(), edited);
    EXPECT_EQ(shownName(), "*WARMER");
    EXPECT_EQ(library().getCurrentPreset()->name, "WARMER");
    EXPECT_EQ(browser().getPresetList().getSelectedRow(),
              browser().getPresetModel().getIndexOfElement(library().getCurrentPreset()));

    press(header().getRedoButton());
    EXPECT_EQ(value("InputGain"), nextDrive);
    EXPECT_EQ(table(), nextTable);
    EXPECT_EQ(shownName(), "WAVES");

    // Back across the load and through the edits: at the loaded preset the mark goes.
    press(header().getUndoButton());
    press(header().getUndoButton()); // the table
    EXPECT_EQ(table(), loadedTable);
    EXPECT_EQ(shownName(), "*WARMER");
    press(header().getUndoButton()); // DRIVE
    EXPECT_EQ(value("InputGain"), loadedDrive);
    EXPECT_EQ(shownName(), "WARMER");
    EXPECT_FALSE(library().modified.load());
}

// SAVE AS over a user preset asks with the browser's overwrite dialog; CANCEL goes back to the name.
// Whatever SAVE AS saves becomes the current preset: SAVE and DELETE act on it at once.
TEST_F(UserGestures, SaveAsAsksBeforeReplacingAndMakesTheSavedPresetCurrent)
{
    writeUserPreset(folders, "Mine", 20.0f);
    open();
    press(header().getPresetNameButton());
    ASSERT_TRUE(browser().isVisible());
    auto& dialog = browser().getSaveAsDialog();
    auto& confirm = browser().getConfirmDialog();
    const juce::File mine = folders.user().getChildFile("Presets").getChildFile("Mine.tlprs");
    const juce::String before = mine.loadFileAsString();

    press(browser().getButton(PresetBrowser::saveAsButton));
    typeInto(dialog.getNameField(), "mine");
    pressReturn(dialog.getNameField());
    ASSERT_TRUE(confirm.isVisible()) << "replacing MINE asks first";
    EXPECT_EQ(confirm.getMessage().getText(), "Are you sure you want to overwrite this preset?");
    EXPECT_EQ(mine.loadFileAsString(), before);
    press(confirm.getCancelButton());
    EXPECT_FALSE(confirm.isVisible());
    ASSERT_TRUE(dialog.isVisible()) << "back to the name, to choose another";
    EXPECT_EQ(dialog.getNameField().getText(), "mine");
    EXPECT_EQ(mine.loadFileAsString(), before);

    pressReturn(dialog.getNameField());
    ASSERT_TRUE(confirm.isVisible());
    press(confirm.getActionButton());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_NE(mine.loadFileAsString(), before) << "replaced once confirmed";
    EXPECT_EQ(shownName(), "MINE");
    EXPECT_TRUE(browser().getButton(PresetBrowser::saveButton).isEnabled());

    // A new name saves at once and is the current preset: DELETE deletes it without another click.
    press(browser().getButton(PresetBrowser::saveAsButton));
    typeInto(dialog.getNameField(), "Fresh");
    press(dialog.getSaveButton());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(confirm.isVisible());
    EXPECT_EQ(shownName(), "FRESH");
    const int row = browser().getPresetModel().getIndexOfElement(library().getCurrentPreset());
    EXPECT_GE(row, 0);
    EXPECT_EQ(browser().getPresetList().getSelectedRow(), row);
    ASSERT_TRUE(browser().getButton(PresetBrowser::deleteButton).isEnabled());
    press(browser().getButton(PresetBrowser::deleteButton));
    press(confirm.getActionButton());
    EXPECT_FALSE(folders.user().getChildFile("Presets").getChildFile("Fresh.tlprs").existsAsFile());
    EXPECT_TRUE(mine.existsAsFile());
}

// A user preset or a drawn table cannot take a name that the browser or the table menu already shows
// in another folder: the dialog stays open and says why.
TEST_F(UserGestures, NamesThatWouldLookLikeAFactoryEntryAreRefused)
{
    open();
    press(header().getPresetNameButton());
    auto& dialog = browser().getSaveAsDialog();
    press(browser().getButton(PresetBrowser::saveAsButton));
    typeInto(dialog.getNameField(), "warmer");
    press(dialog.getSaveButton());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.getProblemLine().getText(), "\"WARMER\" is a factory preset: choose another name.");
    EXPECT_FALSE(folders.user().getChildFile("Presets").getChildFile("warmer.tlprs").existsAsFile());
    press(dialog.getCancelButton());
    press(browser().getButton(PresetBrowser::doneButton));

    auto& view = *dynamic_cast<TableWaveshaperViewContainer*>(editor->getContainer(WaveshaperPosition));
    press(view.getPenButton());
    auto& tables = editor->getTableEditor();
    ASSERT_TRUE(tables.isShowing());
    typeInto(tables.getNameField(), "tanh");
    press(tables.getSaveButton());
    EXPECT_TRUE(tables.isVisible());
    EXPECT_EQ(tables.getMessage(), "\"tanh\" is the name of the table Basics/Tanh: choose another name.");
    EXPECT_FALSE(DrawnTableStore::getTableFile("tanh").existsAsFile());
    typeInto(tables.getNameField(), "My Tanh");
    press(tables.getSaveButton());
    EXPECT_FALSE(tables.isVisible()) << tables.getMessage();
    EXPECT_EQ(table(), "Drawn/My Tanh");
}

// The current user preset deleted, the project saved and opened again: the header shows the name it
// showed, marked as saved nowhere.
TEST_F(UserGestures, ADeletedPresetKeepsItsNameAcrossARestart)
{
    writeUserPreset(folders, "Mine", 20.0f);
    open();
    ASSERT_TRUE(library().setPreset("MINE", true));
    press(header().getPresetNameButton());
    press(browser().getButton(PresetBrowser::deleteButton));
    press(browser().getConfirmDialog().getActionButton());
    EXPECT_EQ(shownName(), "*MINE");

    juce::MemoryBlock project;
    processor->getStateInformation(project);
    close();
    processor.reset();
    open();
    processor->setStateInformation(project.getData(), static_cast<int>(project.getSize()));
    pump(80);
    EXPECT_EQ(shownName(), "*MINE");
    EXPECT_EQ(value("DryWet"), 20.0f);
}

// While a keyframe's tab is selected, that keyframe alone plays, wherever the position sits; CANCEL
// puts back the table that played.
TEST_F(UserGestures, TheKeyframeBeingDrawnIsHeard)
{
    open();
    ASSERT_EQ(value("WaveshaperPosition"), 0.0f);
    const std::vector<float> before = sineThrough();
    auto& view = *dynamic_cast<TableWaveshaperViewContainer*>(editor->getContainer(WaveshaperPosition));
    press(view.getPenButton());
    auto& tables = editor->getTableEditor();
    ASSERT_TRUE(tables.isShowing());
    press(tables.getAddKeyframeButton());
    press(tables.getAddKeyframeButton());
    ASSERT_EQ(tables.getKeyframe(), 2u);
    press(tables.getLineButton()); // the third keyframe straight, the first still the table's curve
    pump(100);                     // the editor's clock plays the drawing
    const std::vector<float> third = sineThrough();
    press(tables.getKeyframeTab(0));
    pump(100);
    const std::vector<float> first = sineThrough();
    EXPECT_NE(third, first) << "the straight keyframe is heard, though the position sits on the first";
    const DrawnTable drawing = tables.getTable();

    press(tables.getCancelButton());
    EXPECT_EQ(sineThrough(), before);

    // What played is each keyframe alone, as a table of its own.
    for (const auto& [keyframe, heard] : {std::pair{size_t{2}, &third}, std::pair{size_t{0}, &first}})
    {
        const juce::String name = "Keyframe " + juce::String(static_cast<int>(keyframe));
        ASSERT_EQ(DrawnTableStore::save(DrawnTable(drawing.getKeyframe(keyframe)), name), "");
        auto& manager = processor->getProductPresetManager();
        processor->selectTable(
            manager.findOrAddUserTable(DrawnTableStore::folderName, DrawnTableStore::getTableFile(name)));
        EXPECT_EQ(sineThrough(), *heard) << name;
    }
}

// With a drawn table selected (the last entries of the menu), the table menu opens whole on the
// screen wherever it fits, also where it cannot open below its box (a window low on the screen, a large
// window): no entry behind a scroll arrow.
TEST_F(UserGestures, TheTableMenuOpensWhole)
{
    DrawnTableStore::save(DrawnTable(), "Mine");
    open();
    processor->selectTable(processor->getProductPresetManager().findTable("Drawn", "Mine").index);
    pump(80);
    ASSERT_EQ(table(), "Drawn/Mine");
    struct Case
    {
        float scale;
        int windowY;
    };
    for (const Case& c : {Case{1.0f, 0}, Case{1.0f, 450}, Case{1.5f, 0}, Case{1.5f, 200}})
    {
        SCOPED_TRACE("scale " + juce::String(c.scale) + ", window at y " + juce::String(c.windowY));
        editor->setSize(juce::roundToInt(1000.0f * c.scale), juce::roundToInt(500.0f * c.scale));
        window->setTopLeftPosition(0, c.windowY);
        pump(150);
        auto& box = tableMenu().getComboBox();
        const auto centre = box.getLocalBounds().getCentre().toFloat();
        // Looked at as soon as it shows: a menu of a process whose window is not in front closes itself, so
        // a window that another test's window covered is brought to the front and clicked again.
        juce::Component* menu = nullptr;
        for (int attempt = 0; attempt < 5 && menu == nullptr; ++attempt)
        {
            if (attempt > 0)
            {
                window->toFront(true);
                pump(100);
            }
            send(box, centre, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier));
            send(box, centre, {});
            for (int wait = 0; wait < 100 && menu == nullptr; ++wait)
            {
                for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
                    if (auto* d = juce::Desktop::getInstance().getComponent(i);
                        d->getName() == "menu" && d->isShowing())
                        menu = d;
                if (menu == nullptr)
                    pump(10);
            }
        }
        ASSERT_NE(menu, nullptr) << "the menu opened";
        const auto screen =
            juce::Desktop::getInstance().getDisplays().getDisplayForRect(menu->getScreenBounds())->userArea;
        EXPECT_TRUE(screen.contains(menu->getScreenBounds())) << menu->getScreenBounds().toString();
        int items = 0;
        for (auto* item : menu->getChildren())
        {
            ++items;
            EXPECT_TRUE(menu->getLocalBounds().contains(item->getBounds()))
                << "an entry outside the menu's window: " << item->getBounds().toString() << " in "
                << menu->getLocalBounds().toString();
        }
        EXPECT_GE(items, static_cast<int>(processor->getProductKernel().tableList.size()));
        juce::PopupMenu::dismissAllActiveMenus();
        pump(100);
    }
}

// The Standalone with no audio device says where to choose one, until blocks arrive.
TEST_F(UserGestures, TheStandaloneWithoutAnAudioDeviceSaysWhereToChooseOne)
{
    // As the Standalone's wrapper makes its processor.
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Standalone);
    open();
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    ASSERT_EQ(processor->wrapperType, juce::AudioProcessor::wrapperType_Standalone);
    auto& notice = editor->getAudioDeviceNotice();
    pump(1300);
    ASSERT_TRUE(notice.isShowing()) << "no block for a second";
    EXPECT_TRUE(juce::String(AudioDeviceNotice::text).contains("Options > Audio/MIDI Settings"));
    EXPECT_TRUE(editor->getLocalBounds().contains(notice.getBounds()));
    if (const char* shots = std::getenv("TELOMA_SHOTS"))
    {
        juce::FileOutputStream png(juce::File(shots).getChildFile("standalone-no-device.png"));
        png.setPosition(0);
        png.truncate();
        juce::PNGImageFormat().writeImageToStream(
            editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f), png);
    }

    // A device starts: blocks come, the notice goes.
    juce::AudioBuffer<float> block(2, 512);
    juce::MidiBuffer midi;
    for (int i = 0; i < 10; ++i)
    {
        block.clear();
        processor->processBlock(block, midi);
        pump(20);
    }
    EXPECT_FALSE(notice.isVisible());
}
