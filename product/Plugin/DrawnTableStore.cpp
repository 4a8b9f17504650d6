/*
 * Saves a drawn table as a mono WAV file with a points text file beside it, and opens one back.
 * The points are used only when they still reproduce the file's samples. `save` checks the name,
 * creates the folder, and writes the WAV before the points. `open` reads the points, renders them
 * and compares the result with the samples that `TableFileReader` reads from the WAV. Every
 * failure comes back as text: `save` returns it, `open` puts it in `Opened::message`.
 */
#include "DrawnTableStore.h"

#include "Preset/PresetManager.h"
#include "Preset/ResourcesManager.h"
#include "TableFileReader.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>

namespace DrawnTableStore
{
juce::File getFolder()
{
    const juce::File tables = ResourcesManager::getUserDirectory("Tables");
    // Without a user "Tables" directory the result is an empty File, and `save` tests for that
    // before writing.
    return tables == juce::File() ? juce::File() : tables.getChildFile(folderName);
}

juce::File getTableFile(const juce::String& name)
{
    // The name is trimmed, so " Saw " and "Saw" lead to the same file.
    return getFolder().getChildFile(name.trim() + ".wav");
}

juce::String nameProblem(const juce::String& name)
{
    return PresetManager::presetNameProblem(name);
}

bool exists(const juce::String& name)
{
    // A name the preset rules refuse never counts as existing, even when a file of that path is
    // there.
    return nameProblem(name).isEmpty() && getTableFile(name).existsAsFile();
}

namespace
{
bool writeWav(const juce::File& file, const std::vector<float>& samples)
{
    // The old file is deleted first because a juce::FileOutputStream on an existing file writes at
    // its end, which would add the new table after the old one.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
        return false;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), 48000.0, 1, 32, {}, 0));
    if (writer == nullptr)
        return false;
    // If the writer cannot be made, the unique_ptr still owns the stream and deletes it on return.
    stream.release(); // the writer owns it now
    const float* channels[] = {samples.data()};
    return writer->writeFromFloatArrays(channels, 1, static_cast<int>(samples.size())) && writer->flush();
}
} // namespace

juce::String save(const DrawnTable& table, const juce::String& name)
{
    if (const juce::String problem = nameProblem(name); problem.isNotEmpty())
        return problem;
    const juce::File folder = getFolder();
    if (folder == juce::File() || !folder.createDirectory())
        return "The table folder cannot be created.";
    const juce::File file = getTableFile(name);
    // The WAV is written before the points. If the points then fail, the new WAV stays with no
    // points beside it, and `open` starts the editor from its samples.
    if (!writeWav(file, table.render()))
        return "The table file cannot be written.";
    if (!file.withFileExtension(pointsExtension).replaceWithText(table.toText(), false, false, "\n"))
        return "The table's points cannot be written.";
    return {};
}

Opened open(const juce::File& tableFile)
{
    Opened opened;
    const juce::File points = tableFile.withFileExtension(pointsExtension);
    if (!points.existsAsFile())
    {
        opened.message = "This table has no drawn points: the editor starts from its samples.";
        return opened;
    }
    std::string error;
    auto table = DrawnTable::fromText(points.loadFileAsString().toStdString(), error);
    if (!table)
    {
        opened.message = "The points beside this table cannot be read (" + juce::String(error) +
                         "): the editor starts from its samples.";
        return opened;
    }
    // Points that no longer describe the file (edited elsewhere) give way to its samples.
    TableFileReader reader;
    const TableFileReader::Table file = reader.read(tableFile);
    const std::vector<float> frames = table->render();
    // The rendered frames must equal the file's samples exactly in length and in value. For
    // example, points that render 4096 samples beside a file of 6144 fall back to the samples.
    if (!file.isRead() || file.length != frames.size() ||
        !std::equal(frames.begin(), frames.end(), file.samples))
    {
        opened.message = "The points beside this table do not match its samples: the editor starts from "
                         "its samples.";
        return opened;
    }
    // Only this path fills `table`, and `message` stays empty here.
    opened.table = std::move(table);
    return opened;
}
} // namespace DrawnTableStore
