/*
 * Writes a user table file in each of eight shapes, from whole and partial frames to oversized,
 * non-finite, missing, foreign and truncated files. It reads each one with a single reader and
 * checks the description or refusal text and the kept length, and that every kept sample is
 * finite.
 */
#include "TableFileReader.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

TEST(TableFileReader, KeepsWhatTheShaperCanUseAndSaysWhyItRefusesTheRest)
{
    TemporaryFolders folders;
    const juce::File file = folders.userTable("T");
    // Any sample at or above 1 becomes NaN, which the reader must replace; the expected text
    // counts one such sample.
    const auto nan = [](float x, size_t) { return x >= 1.0f ? std::numeric_limits<float>::quiet_NaN() : x; };
    struct Case
    {
        std::function<void()> make;
        const char* text; // the description of a table read, or the reason of a refusal
        size_t length;
    };
    // The expected texts imply 2048 samples a frame: 4096 samples give 2 frames, 524288 give 256,
    // and 3000 keep one frame with 952 samples spare.
    const Case cases[] = {
        {[&] { writeTable(file, 4096, softClip); }, "2 frames", 4096},
        {[&] { writeTable(file, 1000, softClip); }, "1 frame (1000 samples padded with zeros)", 2048},
        {[&] { writeTable(file, 3000, softClip); }, "1 frame (the last 952 samples unused)", 3000},
        {[&] { writeTable(file, 524288 + 4096, softClip); }, "256 frames (cut from 528384 samples)", 524288},
        {[&] { writeTable(file, 2048, nan); }, "1 frame (1 samples not finite, set to 0)", 2048},
        {[&] { file.deleteFile(); }, "file not found", 0},
        {[&] { file.replaceWithText("not a wave file"); }, "not a WAV file", 0},
        {[&]
         {
             writeTable(file, 8192, softClip);
             juce::MemoryBlock bytes;
             file.loadFileAsData(bytes);
             // Keeping only the first half of the bytes leaves a header that promises more samples
             // than the file holds.
             file.replaceWithData(bytes.getData(), bytes.getSize() / 2);
         },
         "truncated, shorter than the 8192 samples its header promises", 0},
    };
    TableFileReader reader;
    for (const auto& c : cases)
    {
        c.make();
        const TableFileReader::Table table = reader.read(file);
        EXPECT_EQ(table.isRead() ? table.describe() : table.refusal, c.text);
        EXPECT_EQ(table.length, c.length) << c.text;
        if (table.isRead())
            for (size_t i = 0; i < table.length; ++i)
                ASSERT_TRUE(std::isfinite(table.samples[i])) << c.text;
    }
}
