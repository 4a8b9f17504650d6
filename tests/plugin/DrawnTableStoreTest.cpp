// Drawn tables on disk: saved beside their points, read back the same, listed and loaded by the
// library, the processor's state and the command-line tool like any user table.

#include "DrawnTableStore.h"
#include "Brantor2Processor.h"
#include "OfflineRender.h"
#include "RendererRig.h"
#include "TableFileReader.h"

#include <gtest/gtest.h>

using namespace RendererRig;

namespace
{
// Builds a table of two keyframes: the second starts as a copy of the first, then gets one point
// moved and one tension changed. A save that dropped a keyframe, swapped them or lost a point's
// tension would then fail to reopen as an equal table.
DrawnTable asymmetricTable()
{
    DrawnTable table(DrawnCurve(
        {{-1.0f, -0.4f, 0.5f}, {-0.3f, 0.1f, -0.8f}, {0.4f, 0.9f, 0.2f}, {1.0f, 0.6f, 0.0f}}, false));
    table.duplicateKeyframe(0);
    // Only keyframe 1 is changed, so the two keyframes differ in exactly one point and one
    // tension.
    table.getKeyframe(1).movePoint(2, 0.1f, -0.7f);
    table.getKeyframe(1).setTension(0, -0.37f);
    return table;
}
} // namespace

// Checks that a save writes the wave and its points file side by side under the user folder's
// Tables/Drawn, and that the wave holds the table's own render. Reopening must give an equal
// table, and saving that table again must give the same bytes in both files.
TEST(DrawnTableStore, SaveReopenSaveGivesTheSamePointsAndSamplesBitForBit)
{
    TemporaryFolders folders;
    const DrawnTable table = asymmetricTable();
    // save returns an empty string on success and a reason otherwise; the tests below rely on
    // that.
    ASSERT_EQ(DrawnTableStore::save(table, "Bent"), "");
    const juce::File wav = folders.user().getChildFile("Tables/Drawn/Bent.wav");
    ASSERT_TRUE(wav.existsAsFile());
    ASSERT_TRUE(wav.withFileExtension("curve").existsAsFile());

    TableFileReader reader;
    const TableFileReader::Table read = reader.read(wav);
    ASSERT_TRUE(read.isRead()) << read.refusal;
    const std::vector<float> frames = table.render();
    ASSERT_EQ(read.length, frames.size());
    // The render of this table is 17 frames of 2048 samples, the same 17 frames the library and
    // the command-line tool report below.
    EXPECT_EQ(read.length, 17u * 2048u);
    EXPECT_TRUE(std::equal(frames.begin(), frames.end(), read.samples));

    const DrawnTableStore::Opened opened = DrawnTableStore::open(wav);
    ASSERT_TRUE(opened.table.has_value()) << opened.message;
    EXPECT_TRUE(*opened.table == table);
    // Keeps the first save's bytes so that the second save, made from the reopened table, can be
    // checked byte for byte. Any rounding in writing or reading the points would show as a changed
    // file.
    const juce::MemoryBlock firstWav = bytesOf(wav), firstPoints = bytesOf(wav.withFileExtension("curve"));
    ASSERT_EQ(DrawnTableStore::save(*opened.table, "Bent"), "");
    EXPECT_TRUE(bytesOf(wav) == firstWav);
    EXPECT_TRUE(bytesOf(wav.withFileExtension("curve")) == firstPoints);
}

// Each name here is refused: empty, blank, with a path separator or colon, a reserved device name,
// "default" or "..". The reason must be non-empty and on one line, and no file may appear.
TEST(DrawnTableStore, RefusesNamesAsPresetsDoWithAReasonAndWritesNothing)
{
    TemporaryFolders folders;
    for (const char* name : {"", "   ", "a/b", "x:y", "CON", "default", ".."})
    {
        const juce::String reason = DrawnTableStore::save(DrawnTable(), name);
        EXPECT_TRUE(reason.isNotEmpty()) << name;
        EXPECT_FALSE(reason.containsChar('\n')) << reason;
    }
    const juce::File drawn = folders.user().getChildFile("Tables/Drawn");
    // The folder may be absent altogether, since a refused save should not even create it.
    EXPECT_TRUE(!drawn.exists() || drawn.getNumberOfChildFiles(juce::File::findFiles) == 0);
    // exists() is false before the first save and true after it; that is what the editor checks
    // before overwriting.
    EXPECT_FALSE(DrawnTableStore::exists("Fresh"));
    ASSERT_EQ(DrawnTableStore::save(DrawnTable(), "Fresh"), "");
    EXPECT_TRUE(DrawnTableStore::exists("Fresh")) << "the editor asks before overwriting it";
}

// open() gives no table, only a message, in three cases: a wave with no points file beside it, a
// wave whose samples no longer match its points, and a points file that cannot be parsed.
TEST(DrawnTableStore, ATableWithoutMatchingPointsOpensAsSamplesWithAMessage)
{
    TemporaryFolders folders;
    const juce::File handMade = folders.user().getChildFile("Tables/Drawn/Hand.wav");
    writeTable(handMade, 2048, [](float x, size_t) { return x * x * x; });
    const DrawnTableStore::Opened bare = DrawnTableStore::open(handMade);
    EXPECT_FALSE(bare.table.has_value());
    EXPECT_TRUE(bare.message.contains("no drawn points")) << bare.message;

    ASSERT_EQ(DrawnTableStore::save(asymmetricTable(), "Edited"), "");
    const juce::File edited = folders.user().getChildFile("Tables/Drawn/Edited.wav");
    // Rewrites the saved wave with other samples but the same 17 frames, keeping its points file,
    // so the two disagree.
    writeTable(edited, 2048 * 17, [](float x, size_t) { return 0.5f * x; }); // rewritten elsewhere
    const DrawnTableStore::Opened stale = DrawnTableStore::open(edited);
    EXPECT_FALSE(stale.table.has_value());
    EXPECT_TRUE(stale.message.contains("do not match")) << stale.message;

    // The points file is now text that cannot be parsed, while the wave is still the rewritten
    // one.
    edited.withFileExtension("curve").replaceWithText("something else");
    const DrawnTableStore::Opened unreadable = DrawnTableStore::open(edited);
    EXPECT_FALSE(unreadable.table.has_value());
    EXPECT_TRUE(unreadable.message.contains("cannot be read")) << unreadable.message;
}

// Checks that a drawn table comes after the factory tables and before user tables in the list. It
// must load by folder and name, survive a state save and restore in a new processor, and be listed
// and used by the command-line tool.
TEST(DrawnTableStore, DrawnTablesAreListedAndLoadedLikeUserTables)
{
    TemporaryFolders folders;
    setenv("TELOMA_FACTORY_FOLDER", TELOMA_GENERATED_RESOURCES, 1);
    ASSERT_EQ(DrawnTableStore::save(asymmetricTable(), "Bent"), "");
    writeTable(folders.userTable("Plain"), 2048, [](float x, size_t) { return x; });

    // The state is taken inside the block, so the first processor is gone before the restore; the
    // restored processor must find Drawn/Bent on disk by itself.
    juce::MemoryBlock state;
    {
        Brantor2Processor processor;
        auto& kernel = processor.getProductKernel();
        ASSERT_GE(kernel.tableList.size(), 3u);
        // The second-to-last entry is the drawn table and the last is the user table Plain, so
        // drawn tables sit between factory and user tables.
        EXPECT_EQ(kernel.tableList[kernel.tableList.size() - 2]->folder, "Drawn") << "after factory tables";
        EXPECT_EQ(kernel.tableList.back()->name, "Plain");
        processor.getProductPresetManager().loadTableNamed("Bent", "Drawn");
        ASSERT_NE(kernel.currentTable, nullptr);
        EXPECT_EQ(kernel.currentTable->folder + "/" + kernel.currentTable->name, "Drawn/Bent");
        EXPECT_EQ(kernel.getTableFrameCount(), 17);
        processor.getStateInformation(state);
    }
    Brantor2Processor restored;
    restored.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    ASSERT_NE(restored.getProductKernel().currentTable, nullptr);
    EXPECT_EQ(restored.getProductKernel().currentTable->name, "Bent");
    EXPECT_EQ(restored.getProductKernel().getTableFrameCount(), 17);

    // A new drawn table joins the list at once, at its end: no table that the undo history names by
    // position moves.
    std::vector<std::string> names;
    // Records the list's names before the new save, to show that adding a table leaves every
    // earlier position as it was.
    for (const auto& t : restored.getProductKernel().tableList)
        names.push_back(t->name);
    ASSERT_EQ(DrawnTableStore::save(DrawnTable(), "Another"), "");
    auto& manager = restored.getProductPresetManager();
    // The returned index equals the old list size: the table is appended. Asking again for the
    // same file gives the same index rather than a second entry.
    const int added = manager.findOrAddUserTable("Drawn", DrawnTableStore::getTableFile("Another"));
    ASSERT_EQ(added, static_cast<int>(names.size()));
    EXPECT_EQ(restored.getProductKernel().tableList.back()->name, "Another");
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(restored.getProductKernel().tableList[i]->name, names[i]);
    EXPECT_EQ(manager.findOrAddUserTable("Drawn", DrawnTableStore::getTableFile("Another")), added);

    const CliRun tables = teloma({"tables"});
    ASSERT_EQ(tables.exitCode, 0) << tables.output;
    EXPECT_TRUE(tables.output.contains("Drawn/Bent")) << tables.output;
    EXPECT_TRUE(tables.output.contains("17 frames")) << tables.output;
    const juce::File in = folders.root.getChildFile("in.wav"), out = folders.root.getChildFile("out.wav");
    // A 0.8-peak sine of 4800 samples, a tenth of a second at 48 kHz, as input for the tool's
    // render with the drawn table.
    juce::AudioBuffer<float> sine(1, 4800);
    for (int i = 0; i < sine.getNumSamples(); ++i)
        sine.setSample(0, i, 0.8f * std::sin(0.05f * static_cast<float>(i)));
    writeWav(in, sine, 48000.0);
    const CliRun render =
        teloma({"render", in.getFullPathName(), out.getFullPathName(), "--table", "Drawn/Bent"});
    ASSERT_EQ(render.exitCode, 0) << render.output;
    EXPECT_TRUE(out.existsAsFile());
}
