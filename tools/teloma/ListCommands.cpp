// teloma presets [--category C] [--search TEXT], teloma tables, teloma params

#include "AudioFiles.h"
#include "Commands.h"
#include "Session.h"

#include "Preset/SafeText.h"
#include "Processors/ParameterText.h"
#include "TableFileReader.h"

#include <iostream>

namespace Commands
{
namespace
{
// A state this plug-in saved (not a VST3 host state, which only a host writes).
bool isSavedState(const juce::File& file)
{
    // Files over 1 MiB (1,048,576 bytes) are not loaded and count as not a saved state.
    constexpr juce::int64 largestState = 1 << 20;
    juce::MemoryBlock blob;
    if (file.getSize() > largestState || !file.loadFileAsData(blob))
        return false;
    const auto xml = SafeText::xmlFromBinary(blob.getData(), static_cast<int>(blob.getSize()));
    // A saved state's XML has "Parameters" as its root tag.
    return xml != nullptr && xml->hasTagName("Parameters");
}

juce::String formatValue(float v)
{
    // Six decimals, then trailing zeros and a bare point are removed. 0.5 gives "0.5", and 10.0
    // gives "10" because the zeros stop at the point.
    return juce::String(v, 6).trimCharactersAtEnd("0").trimCharactersAtEnd(".");
}
} // namespace

void presets(const juce::StringArray& words)
{
    const Arguments arguments(words, {"category", "search"});
    // Categories compare in lower case, so --category Bass matches "bass".
    const juce::String category = arguments.value("category").toLowerCase();
    const juce::String search = arguments.value("search");
    Brantor2Processor processor;
    auto& manager = processor.getPresetManager();
    juce::StringArray lines, known;
    for (const auto& p : manager.getPresets())
    {
        // User categories are otherwise read in the background: read them here.
        const std::vector<juce::String> categories =
            p->isUser() ? p->readCategories(manager.getParser()) : p->categories;
        juce::StringArray lower;
        for (const auto& c : categories)
            lower.add(c.toLowerCase());
        // Every preset's categories are collected before filtering, so the error below lists all
        // of them, each once.
        known.mergeArray(lower);
        if (category.isNotEmpty() && !lower.contains(category))
            continue;
        if (search.isNotEmpty() && !p->name.containsIgnoreCase(search))
            continue;
        // A preset in a directory is shown as directory/name.
        const juce::String where = p->directory != nullptr ? p->directory->name + "/" : juce::String();
        lines.add((where + p->name).paddedRight(' ', 32) + "  " + lower.joinIntoString(", "));
    }
    // Checked only after the loop, since a category is unknown only when no preset has it; nothing
    // is printed in that case.
    if (category.isNotEmpty() && !known.contains(category))
    {
        known.sort(false);
        throw CommandError("unknown category \"" + arguments.value("category") +
                               "\" (the categories are: " + known.joinIntoString(", ") + ")",
                           2);
    }
    for (const auto& line : lines)
        std::cout << line << "\n";
}

void tables(const juce::StringArray& words)
{
    const Arguments arguments(words, {});
    Brantor2Processor processor;
    // An empty list is an error that names where tables are looked for, rather than empty output.
    if (processor.getProductKernel().tableList.empty())
        throw CommandError("no waveshaper tables found; " + Session::tableFolders());
    TableFileReader reader;
    for (const auto& t : processor.getProductKernel().tableList)
    {
        // Each table is read as the plug-in reads it. A refused table is listed with its reason
        // and does not stop the list.
        const TableFileReader::Table table = reader.read(juce::File(t->path));
        std::cout << juce::String(t->folder + "/" + t->name).paddedRight(' ', 32) << "  "
                  << (table.isRead() ? table.describe() : "refused: " + table.refusal) << "\n";
    }
}

void params(const juce::StringArray& words)
{
    const Arguments arguments(words, {});
    Brantor2Processor processor;
    auto& tree = processor.getTreeState();
    for (const Parameter* p : processor.getProductKernel().getParameters()->getProcessingParameters())
    {
        const juce::RangedAudioParameter* hosted = tree.getParameter(p->name);
        // Processing parameters that the tree state does not hold are left out.
        if (hosted == nullptr)
            continue;
        // The default as a host holds it: on the host's steps of a curved knob.
        const float defaultValue = hosted->convertFrom0to1(hosted->getDefaultValue());
        const juce::StringArray choices = ParameterText::choices(*p);
        juce::String line = juce::String(p->name).paddedRight(' ', 30);
        if (choices.isEmpty())
            line << (formatValue(p->minimum) + " .. " + formatValue(p->maximum) + " " +
                     ParameterText::unitName(*p))
                        .trimEnd()
                        .paddedRight(' ', 24)
                 << "default " << PresetParser::formatReal(defaultValue);
        else
        {
            // The choice index is the default less the minimum, except with a destination group,
            // which counts from 0. A minimum of 1 and a default of 3 give index 2.
            const int index =
                static_cast<int>(defaultValue - (p->destinationGroup != nullptr ? 0.0f : p->minimum));
            line << juce::String("choice").paddedRight(' ', 24) << "default " << choices[index] << "   ("
                 << choices.joinIntoString(", ") << ")";
        }
        std::cout << line << "\n";
    }
}

void state(const juce::StringArray& words)
{
    const Arguments arguments(words, Session::settingOptions(), {"force"});
    // Exactly two positionals are accepted: "save" and the file.
    if (arguments.positional(0, "\"save\"") != "save" || arguments.positional().size() != 2)
        throw CommandError("usage: teloma state save FILE [--preset NAME] [--table FOLDER/NAME] "
                           "[--set ID=VALUE] [--quality off|2x|4x|8x|16x] "
                           "[--render-quality same|2x|4x|8x|16x] [--force]",
                           2);
    const OutputTarget target(arguments.positional(1, "file"));
    // Overwriting an existing file that is not a saved state needs --force.
    if (target.replacesFile() && !arguments.has("force") && !isSavedState(target.getFile()))
        throw CommandError(target.describe() + " exists and is not a saved state: give --force to replace it",
                           1);
    // The output may not be the file named by --state.
    if (arguments.has("state"))
        target.refuseSameFileAs(
            juce::File::getCurrentWorkingDirectory().getChildFile(arguments.value("state")), "state file");
    Brantor2Processor processor;
    // The options are applied to a fresh processor, then its state is serialised into the block.
    Session::apply(processor, arguments);
    juce::MemoryBlock blob;
    processor.getStateInformation(blob);
    // When the state goes to standard output, its confirmation goes to standard error, so standard
    // output holds nothing but the state.
    AudioFiles::writeData(target, blob);
    (target.isStandardOutput() ? std::cerr : std::cout) << "state saved to " << target.describe() << "\n";
}
} // namespace Commands
